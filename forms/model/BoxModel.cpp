/*
 * Owns the form's boxes in a vector and indexes them by number in hashes filled in addBox: the
 * first box per number, the first check box, the first radio button, and the radio indexes per
 * group. Getters and setters that take a number go through find or findBool. Radio checks go
 * through setChecked, which keeps only one button checked per group. values writes every box as a
 * line. setValues gives each box the first line naming its number and records the amounts that
 * numeric boxes refused.
 */
#include "BoxModel.h"

#include "TextLines.h"

namespace quarn::forms {

BoxModel::BoxModel(const FormLayout& layout)
{
    std::size_t n = 0;
    // Counting first lets boxes_ be sized once, so adding the boxes does not reallocate them.
    layout.forEachBox([&](const BoxDef&) { ++n; });
    boxes_.reserve(n);
    layout.forEachBox([&](const BoxDef& def) { addBox(def); });
}

void BoxModel::addBox(BoxDef def)
{
    const int index = count();
    boxes_.emplace_back(std::move(def));
    // Every box shares the model's onChanged_. The model cannot be copied, so this pointer keeps
    // naming the same object.
    boxes_.back().setWatcher(&onChanged_);
    const Box& b = boxes_.back();
    // An existing index is kept: with box 44 at index 3 and again at 9, first_[44] stays 3.
    first_.insert(b.number(), first_.value(b.number(), index));
    if (b.kind() == BoxKind::Check && !firstCheck_.contains(b.number()))
        firstCheck_.insert(b.number(), index);
    if (b.kind() == BoxKind::Radio) {
        if (!firstRadio_.contains(b.number()))
            firstRadio_.insert(b.number(), index);
        groups_[b.def().group].push_back(index);
    }
}

Box* BoxModel::find(int number)
{
    const auto it = first_.constFind(number);
    return it == first_.cend() ? nullptr : &at(*it);
}

const Box* BoxModel::find(int number) const
{
    const auto it = first_.constFind(number);
    return it == first_.cend() ? nullptr : &at(*it);
}

double BoxModel::value(int number) const
{
    const Box* b = find(number);
    return b && b->kind() == BoxKind::Numeric ? b->value() : 0.0;
}

bool BoxModel::setValue(int number, double value)
{
    Box* b = find(number);
    return b && b->kind() == BoxKind::Numeric && b->setInput(value);
}

QString BoxModel::stringValue(int number) const
{
    const Box* b = find(number);
    return b && b->isEdit() ? b->shownText() : QString();
}

bool BoxModel::setStringValue(int number, const QString& text)
{
    Box* b = find(number);
    // A missing box, or a kind without text, counts as accepted, so only a box that kept its
    // content gives false.
    return !b || !b->isEdit() || b->setText(text);
}

bool BoxModel::fitsWhole(int number, const QString& text) const
{
    const Box* b = find(number);
    if (!b || b->kind() != BoxKind::Masked)
        return true;
    bool whole = true;
    (void)b->mask().apply(text, &whole);
    return whole;
}

const Box* BoxModel::findBool(int number) const
{
    auto it = firstCheck_.constFind(number);
    if (it == firstCheck_.cend()) {
        it = firstRadio_.constFind(number);
        if (it == firstRadio_.cend())
            return nullptr;
    }
    return &at(*it);
}

bool BoxModel::boolValue(int number) const
{
    const Box* b = findBool(number);
    return b && b->isChecked();
}

void BoxModel::setBoolValue(int number, bool checked)
{
    // findBool returns a const pointer. The box belongs to this non-const model, and the cast lets
    // setChecked reach it.
    if (const Box* b = findBool(number))
        setChecked(const_cast<Box&>(*b), checked);
}

void BoxModel::setChecked(Box& box, bool checked)
{
    if (box.kind() == BoxKind::Radio && checked) {
        // The other buttons of the group are unchecked before this one is checked, so no
        // notification sees two checked buttons.
        for (int i : groups_.value(box.def().group)) {
            if (&at(i) != &box)
                at(i).setChecked(false);
        }
    }
    box.setChecked(checked);
}

void BoxModel::setSpouseEnabled(bool enabled)
{
    // A computed box stays disabled: what is typed there the next recalculation overwrites.
    for (Box& b : boxes_)
        if (b.isSpouse())
            b.setEnabled(enabled && b.role() != BoxRole::Computed);
}

QString BoxModel::values() const
{
    QString out;
    out.reserve(static_cast<qsizetype>(boxes_.size()) * 16);
    for (const Box& b : boxes_) {
        out += QString::number(b.number());
        out += QLatin1Char('=');
        out += b.valueText();
        out += QLatin1String("\r\n");
    }
    return out;
}

void BoxModel::putValueText(Box& box, const QString& text)
{
    switch (box.kind()) {
    case BoxKind::Text:
    case BoxKind::Masked:
    case BoxKind::Numeric: box.setText(text); break;
    case BoxKind::Check:
    // Anything other than exactly "X" unchecks, including an empty or missing line.
    case BoxKind::Radio: setChecked(box, text == QLatin1String("X")); break;
    case BoxKind::List:
    case BoxKind::DropDown: box.selectText(text); break;
    }
}

void BoxModel::setValues(const QString& text)
{
    refused_.clear();
    // In TEST mode each box gets its number as text. Numeric boxes show their number, and a list
    // selects an item equal to it if there is one. Check boxes end up unchecked, since the number
    // is not "X".
    if (text == kValuesTestMode) {
        for (Box& b : boxes_) {
            try {
                putValueText(b, QString::number(b.number()));
            } catch (...) {
            }
        }
        return;
    }
    QHash<int, QStringView> lines;
    lines.reserve(count());
    forEachLine(text, [&](QStringView line) {
        // Only the first line per number is kept. Every box sharing that number takes the same
        // value, and a line naming no box is never read.
        if (const std::optional<int> n = boxNumberOfName(lineName(line)); n && !lines.contains(*n))
            lines.insert(*n, lineValue(line));
    });
    for (Box& b : boxes_) {
        try {
            // A box with no line gets an empty string, so it is emptied like any other box.
            const QString value = lines.value(b.number()).toString();
            // A whole-form load replaces every box: an amount the text gives that the
            // box cannot take (not a number here, a sign or size the box refuses) leaves
            // it empty, never holding what the form held before, which may be another
            // taxpayer's return loaded into the same form.
            if (b.kind() == BoxKind::Numeric && !b.setText(value)) {
                b.setValue(0);
                // Blank text is not listed. A box listed just before with the same number is not
                // listed again: two boxes numbered 44 refusing "abc" give one entry.
                if (!value.trimmed().isEmpty() && (refused_.empty() || refused_.back().box != b.number()))
                    refused_.push_back({b.number(), value.trimmed()});
            }
            else if (b.kind() != BoxKind::Numeric)
                putValueText(b, value);
        } catch (...) {
            // One box that cannot take its value does not stop the others.
        }
    }
}

void BoxModel::clear()
{
    // Empty text gives every box an empty line. refused_ ends up empty, because blank values are
    // never recorded.
    setValues(QString());
}

} // namespace quarn::forms
