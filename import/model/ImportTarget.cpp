/*
 * Passes box writes and reads to the form object and turns its results into two outcomes.
 * E_INVALIDARG from a write is logged in refused_ with the box number, and the box keeps its
 * value; any other failing HRESULT throws ImportTargetError naming the box.
 */
#include "ImportTarget.h"

#include "platform/com/HResult.h"

#include <QLocale>

namespace quarn::movax {
namespace {

void check(HRESULT hr, int box, const char* what)
{
    // Only failure codes throw; any success code passes.
    if (FAILED(hr))
        throw ImportTargetError(box, QString::fromUtf8(what));
}

QString amountText(double value)
{
    // As the forms show amounts: "41 000,00", the thousands set apart by a plain space.
    QString text = QLocale(QLocale::Polish).toString(value, 'f', 2);
    // The Polish locale may group thousands with a no-break space or a narrow no-break space, and
    // both become a plain space: 41000 gives "41 000,00".
    text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

} // namespace

QString ImportTargetError::message() const
{
    return QStringLiteral("poz. %1: %2").arg(box_).arg(what_);
}

void ImportTarget::putString(int box, const QString& text)
{
    const HRESULT hr = form_->put_StringValue(box, text);
    // Only E_INVALIDARG counts as a refusal; the import goes on with the next box.
    if (hr == E_INVALIDARG) {
        refused_ << QString::fromUtf8("poz. %1: tekst „%2” nie mieści się w polu, pominięty").arg(box).arg(text);
        return;
    }
    check(hr, box, "nie można wpisać tekstu");
}

void ImportTarget::putValue(int box, double value)
{
    const HRESULT hr = form_->put_Value(box, value);
    if (hr == E_INVALIDARG) {
        // A negative amount and an amount the box cannot hold get different messages, both with
        // the amount as the forms show it.
        refused_ << (value < 0 ? QString::fromUtf8("poz. %1: kwota ujemna pominięta (%2)").arg(box).arg(amountText(value))
                               : QString::fromUtf8("poz. %1: kwota %2 poza zakresem pola, pominięta")
                                     .arg(box)
                                     .arg(amountText(value)));
        return;
    }
    check(hr, box, "nie można wpisać kwoty");
}

bool ImportTarget::boolValue(int box)
{
    VARIANT_BOOL b = VARIANT_FALSE;
    check(form_->get_BoolValue(box, &b), box, "nie można odczytać pola");
    return fromVariantBool(b);
}

void ImportTarget::setBool(int box)
{
    check(form_->put_BoolValue(box, VARIANT_TRUE), box, "nie można zaznaczyć pola");
}

} // namespace quarn::movax
