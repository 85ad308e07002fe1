/*
 * Holds one form box's content by its kind: text_ for text, masked and typed drop-down entries,
 * value_ for numbers, checked_ for check boxes and radio buttons, and selected_ for lists. Each
 * setter compares with what is held and calls changed() only on a real difference. changed() tells
 * the view and then the model's watcher. valueText builds the Values line text and shownText the
 * on-screen text, both from the same fields.
 */
#include "Box.h"

#include "TextLines.h"

#include <cmath>

namespace quarn::forms {

// Computed boxes start disabled. clear() runs last so that a masked box begins with the empty mask
// text. Its change notice reaches nobody, because no view or watcher is set yet.
Box::Box(BoxDef def) : def_(std::move(def))
{
    if (def_.kind == BoxKind::Masked)
        mask_ = EditMask(def_.mask);
    if (def_.kind == BoxKind::Numeric)
        format_ = DisplayFormat(def_.displayFormat);
    enabled_ = def_.role != BoxRole::Computed;
    clear();
}

bool Box::isEdit() const
{
    return def_.kind == BoxKind::Text || def_.kind == BoxKind::Masked || def_.kind == BoxKind::Numeric;
}

bool Box::isSpouse() const
{
    return def_.userData.compare(kSpouseMark, Qt::CaseInsensitive) == 0;
}

bool Box::refusesNegative() const
{
    return def_.kind == BoxKind::Numeric && !def_.negative
        && (def_.role == BoxRole::Input || def_.role == BoxRole::Corrected);
}

bool Box::refusesAbove(double value) const
{
    return def_.hasMaximum && value > def_.maximum
        && (def_.role == BoxRole::Input || def_.role == BoxRole::Corrected);
}

QString Box::valueText() const
{
    switch (def_.kind) {
    case BoxKind::Text: return text_;
    case BoxKind::Masked: return mask_.valueText(text_);
    case BoxKind::Numeric: return format_.format(value_);
    case BoxKind::Check:
    case BoxKind::Radio: return checked_ ? QStringLiteral("X") : QStringLiteral(" ");
    case BoxKind::List:
        // items.value gives an empty string for an index out of range.
        return selected_ >= 0 ? def_.items.value(selected_) : QString();
    case BoxKind::DropDown:
        if (def_.dropDownList)
            return selected_ >= 0 ? def_.items.value(selected_) : QString();
        return text_;
    }
    return {};
}

QString Box::shownText() const
{
    switch (def_.kind) {
    case BoxKind::Text:
    case BoxKind::Masked: return text_;
    // The number is shown through plainEditText with the box's decimals, not through its display
    // format, which only valueText uses.
    case BoxKind::Numeric: return plainEditText(value_, def_.decimals);
    default: return {};
    }
}

bool Box::setText(const QString& text)
{
    switch (def_.kind) {
    case BoxKind::Text: {
        // A text box holds one line: a line break would split the box's line in a
        // Values text and could be read back as another box.
        const QString line = joinLineBreaks(text, QStringLiteral(" "));
        if (line != text_) {
            text_ = line;
            changed();
        }
        return true;
    }
    case BoxKind::Masked: {
        const QString shown = text.isEmpty() ? mask_.emptyText() : mask_.apply(text);
        if (shown != text_) {
            text_ = shown;
            changed();
        }
        return true;
    }
    case BoxKind::Numeric: {
        // A text that is not a number, or a number that setInput refuses, returns false and leaves
        // value_ as it was.
        const std::optional<double> n = parseBoxNumber(text);
        return n && setInput(*n);
    }
    case BoxKind::DropDown:
        // A list-only drop-down takes no typed text; it can only change through selectText or
        // setSelectedIndex.
        if (!def_.dropDownList) {
            selectText(text);
            return true;
        }
        return false;
    default: return false;
    }
}

bool Box::setValue(double value)
{
    if (def_.kind != BoxKind::Numeric || !std::isfinite(value))
        return false;
    // Because the value is rounded first, a value that differs only past the box's decimals is no
    // change. With 2 decimals, 1.004 on a box holding 1.00 stores nothing and notifies nobody.
    const double v = roundToDecimals(value, def_.decimals);
    // Compare bit patterns so that a NaN never counts as a change forever and -0 as 0.
    if (v != value_ || (v == 0.0 && std::signbit(v) != std::signbit(value_))) {
        value_ = v;
        changed();
    }
    return true;
}

bool Box::setInput(double value)
{
    // Both checks apply only to input and corrected boxes, so a computed box passes straight to
    // setValue.
    if ((value < 0 && refusesNegative()) || refusesAbove(value))
        return false;
    return setValue(value);
}

void Box::setChecked(bool checked)
{
    if ((def_.kind == BoxKind::Check || def_.kind == BoxKind::Radio) && checked != checked_) {
        checked_ = checked;
        changed();
    }
}

void Box::setSelectedIndex(int index)
{
    if (def_.kind != BoxKind::List && def_.kind != BoxKind::DropDown)
        return;
    if (index < -1 || index >= def_.items.size())
        return;
    // Selecting -1 keeps the typed text of a free drop-down. A real index replaces text_ with the
    // item, so text_ matches the selected item.
    const QString typed = index >= 0 ? def_.items.at(index) : text_;
    if (index != selected_ || typed != text_) {
        selected_ = index;
        text_ = typed;
        changed();
    }
}

void Box::selectText(const QString& text)
{
    if (def_.kind != BoxKind::List && def_.kind != BoxKind::DropDown)
        return;
    const int index = static_cast<int>(def_.items.indexOf(text));
    const QString typed = (def_.kind == BoxKind::DropDown && !def_.dropDownList)
        ? joinLineBreaks(text, QStringLiteral(" ")) // typed text is one line, as in a text box
        : QString();
    if (index != selected_ || typed != text_) {
        selected_ = index;
        // For a List or a list-only drop-down, typed is empty, so text_ becomes the matching item
        // or stays empty. A free drop-down keeps its typed line.
        text_ = index >= 0 && typed.isEmpty() ? def_.items.at(index) : typed;
        changed();
    }
}

void Box::clear()
{
    switch (def_.kind) {
    case BoxKind::Text:
    case BoxKind::Masked: setText(QString()); break;
    case BoxKind::Numeric: setValue(0.0); break;
    case BoxKind::Check:
    case BoxKind::Radio: setChecked(false); break;
    case BoxKind::List:
    case BoxKind::DropDown:
        // Lists are emptied here directly rather than through setSelectedIndex(-1), which would
        // keep text_.
        if (selected_ != -1 || !text_.isEmpty()) {
            selected_ = -1;
            text_.clear();
            changed();
        }
        break;
    }
}

void Box::setEnabled(bool enabled)
{
    if (enabled != enabled_) {
        enabled_ = enabled;
        changed();
    }
}

void Box::changed()
{
    if (view_)
        view_->boxChanged();
    // watcher_ points at a std::function that may be empty, so both the pointer and the function
    // are checked before the call.
    if (watcher_ && *watcher_)
        (*watcher_)();
}

} // namespace quarn::forms
