/*
 * Checks a form's boxes against a table of CheckDef rows and turns each problem into a
 * CheckFinding of a box number and a message. runChecks first takes the amounts refused when the
 * form was loaded (refusedFindings) and then goes through the table in order, giving each check at
 * most one finding. The NIP, PESEL and REGON checks all go through idProblem, so runChecks and
 * numberProblem report one number with the same message. The boxes are only read through a const
 * BoxModel.
 */
#include "FormChecks.h"

#include "IdNumbers.h"
#include "NumberText.h"

#include <QLocale>

#include <cmath>

namespace quarn::forms {
namespace {

QString what(const CheckDef& c)
{
    return QString::fromUtf8(c.what);
}

// An empty result means no problem, and every caller takes an empty message as no finding.
QString idMessage(const CheckDef& c, IdProblem p)
{
    switch (p) {
    case IdProblem::None: return {};
    case IdProblem::Length: return what(c) + QString::fromUtf8(" ma złą liczbę cyfr");
    case IdProblem::NotDigits: return what(c) + QString::fromUtf8(" zawiera znaki inne niż cyfry");
    case IdProblem::CheckDigit: return what(c) + QString::fromUtf8(" ma błędną cyfrę kontrolną");
    case IdProblem::BirthDate: return what(c) + QString::fromUtf8(" zawiera nieistniejącą datę urodzenia");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// What counts as filled depends on the kind. A numeric box holding 0 is empty, so a typed 0 fails
// Required. A list or drop-down is filled by a selection or by typed text.
bool filled(const Box& b)
{
    switch (b.kind()) {
    case BoxKind::Numeric: return b.value() != 0;
    case BoxKind::Check:
    case BoxKind::Radio: return b.isChecked();
    case BoxKind::List:
    case BoxKind::DropDown: return b.selectedIndex() >= 0 || !b.text().trimmed().isEmpty();
    case BoxKind::Masked: {
        // Only what the user typed counts, not the mask's own literals: "20" of "20__".
        const QString typed = b.valueText();
        const QString empty = b.mask().valueText(b.mask().emptyText());
        return typed.trimmed() != empty.trimmed();
    }
    case BoxKind::Text: return !b.text().trimmed().isEmpty();
    }
    return false;
}

// A box missing from the model gives no problem. Masked boxes are read through valueText(), all
// others through text().
QString idProblem(const BoxModel& boxes, const CheckDef& c)
{
    const Box* b = boxes.find(c.box);
    if (!b)
        return {};
    const QString text = b->kind() == BoxKind::Masked ? b->valueText() : b->text();
    switch (c.kind) {
    case CheckKind::Nip: return idMessage(c, checkNip(text));
    case CheckKind::Regon: return idMessage(c, checkRegon(text));
    case CheckKind::Pesel: {
        QDate birth;
        if (const IdProblem p = checkPesel(text, &birth); p != IdProblem::None)
            return idMessage(c, p);
        // The birth date is compared only once the PESEL passes its own checks. A date that does
        // not parse as dd.MM.yyyy is ignored rather than reported.
        const Box* born = c.other ? boxes.find(c.other) : nullptr;
        // An empty PESEL passes checkPesel without setting `birth`, so this test keeps the
        // comparison from using an unset date.
        if (born && !idDigits(text).isEmpty() && filled(*born)) {
            const QDate typed = QDate::fromString(born->valueText().trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (typed.isValid() && typed != birth)
                return what(c) + QString::fromUtf8(" nie zgadza się z datą urodzenia w poz. %1").arg(c.other);
        }
        return {};
    }
    default: return {};
    }
}

} // namespace

QString CheckFinding::line() const
{
    return QStringLiteral("poz. %1: %2").arg(box).arg(message);
}

// A refused amount is skipped when its box is gone or now holds a nonzero value. The reason is
// picked in this order: not a number, a refused minus sign, above the maximum, anything else. With
// "150" and maximum 100 the third message is chosen, and the maximum is shown in Polish notation
// with up to 15 significant digits.
std::vector<CheckFinding> refusedFindings(const BoxModel& boxes)
{
    std::vector<CheckFinding> out;
    for (const BoxModel::Refused& r : boxes.refusedOnLoad()) {
        const Box* b = boxes.find(r.box);
        // Typed over since: nothing is missing any more.
        if (!b || b->value() != 0)
            continue;
        const std::optional<double> n = parseBoxNumber(r.text);
        QString message;
        if (!n)
            message = QString::fromUtf8("„%1” to nie jest kwota - pole zostało puste").arg(r.text);
        else if (*n < 0 && b->refusesNegative())
            message = QString::fromUtf8("kwota ujemna „%1” nie została przyjęta - pole zostało puste").arg(r.text);
        else if (b->refusesAbove(*n))
            message = QString::fromUtf8("wartość „%1” większa niż %2 nie została przyjęta - pole zostało puste")
                          .arg(r.text, QLocale(QLocale::Polish).toString(b->def().maximum, 'g', 15));
        else
            message = QString::fromUtf8("wartość „%1” nie została przyjęta - pole zostało puste").arg(r.text);
        out.push_back({r.box, message});
    }
    return out;
}

// A check whose box is not in the model is skipped without a finding. Findings keep the order
// refused amounts first, then table order.
std::vector<CheckFinding> runChecks(const BoxModel& boxes, const std::vector<CheckDef>& checks)
{
    std::vector<CheckFinding> out = refusedFindings(boxes);
    for (const CheckDef& c : checks) {
        const Box* b = boxes.find(c.box);
        if (!b)
            continue;
        QString message;
        switch (c.kind) {
        case CheckKind::Nip:
        case CheckKind::Pesel:
        case CheckKind::Regon: message = idProblem(boxes, c); break;
        case CheckKind::Required:
            if (!filled(*b))
                message = what(c) + QString::fromUtf8(" - pole wymagane nie jest wypełnione");
            break;
        case CheckKind::RequiredWith:
            if (boxes.boolValue(c.other) && !filled(*b))
                message = what(c) + QString::fromUtf8(" - pole wymagane przy zaznaczonej poz. %1").arg(c.other);
            break;
        case CheckKind::RequiredWithText:
            if (!boxes.stringValue(c.other).trimmed().isEmpty() && !filled(*b))
                message = what(c) + QString::fromUtf8(" - pole wymagane przy wypełnionej poz. %1").arg(c.other);
            break;
        // Example: other 1000, places 4, stride 1 looks at boxes 1000 to 1003. A count of 3 with
        // two of them non-blank reports both numbers. A count of 0 is never a finding.
        case CheckKind::CountedNeeds: {
            int present = 0;
            for (int i = 0; i < c.places; ++i)
                present += boxes.stringValue(c.other + i * c.stride).trimmed().isEmpty() ? 0 : 1;
            const double counted = boxes.value(c.box);
            if (counted > 0 && present == 0)
                message = what(c) + QString::fromUtf8(" - załącznik policzony, ale nie wypełniony");
            else if (counted > present)
                message = what(c) + QString::fromUtf8(" - policzone załączniki: %1, wypełnione: %2")
                                        .arg(QString::number(counted, 'f', 0))
                                        .arg(present);
            break;
        }
        // A plain double comparison, with no rounding to grosze.
        case CheckKind::NotAbove:
            if (boxes.value(c.box) > boxes.value(c.other))
                message = what(c) + QString::fromUtf8(" (poz. %1 wyższa niż poz. %2)").arg(c.box).arg(c.other);
            break;
        case CheckKind::PairNotAbove: {
            // Whole grosze, so that parts adding up exactly to the whole are not found;
            // a part above the whole alone is its own finding.
            const auto grosze = [&](int n) { return std::llround(boxes.value(n) * 100); };
            // Example: whole 100.00, parts 60.00 and 40.00 give 6000 + 4000 = 10000, which is not
            // above 10000. Parts of 60.01 and 40.00 give 10001, which is a finding.
            const qint64 whole = grosze(c.other), first = grosze(c.box), second = grosze(c.box + 1);
            if (first <= whole && second <= whole && first + second > whole)
                message = what(c) + QString::fromUtf8(" (poz. %1 i %2 razem wyższe niż poz. %3)")
                                        .arg(c.box)
                                        .arg(c.box + 1)
                                        .arg(c.other);
            break;
        }
        }
        if (!message.isEmpty())
            out.push_back({c.box, message});
    }
    return out;
}

// Returns the first non-empty problem among the ID checks on that box, in table order. Checks of
// other kinds are not run.
QString numberProblem(const BoxModel& boxes, const std::vector<CheckDef>& checks, int box)
{
    for (const CheckDef& c : checks) {
        if (c.box != box)
            continue;
        if (c.kind == CheckKind::Nip || c.kind == CheckKind::Pesel || c.kind == CheckKind::Regon) {
            const QString p = idProblem(boxes, c);
            if (!p.isEmpty())
                return p;
        }
    }
    return {};
}

} // namespace quarn::forms
