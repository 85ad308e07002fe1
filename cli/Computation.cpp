/*
 * Reads a values file into a CR LF Values text, then drives one declaration's form component
 * together with the tax calculator. open creates both, links them, and records which box numbers
 * the form has and which of them it computes. compute keeps only the input lines that name a known
 * box, lays them over optional defaults, recalculates, attaches the attachments and reads the
 * result back. check and compareWays ask optional interfaces of the same component about the form
 * as compute left it, so open must succeed before compute, and compute must run before them.
 */
#include "Computation.h"

#include "calc/TaxScaleCheck.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDrukBoxes.h"
#include "interfaces/IQuarnDrukCheck.h"
#include "interfaces/IQuarnDrukWays.h"
#include "platform/CodePage.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComRegistry.h"

#include <QHash>
#include <QStringDecoder>
#include <QSet>

#include <optional>

namespace quarn::cli {
namespace {

QStringList lines(const QString& text)
{
    // CR LF and LF texts give the same lines, because the CR left before each LF is chopped.
    QStringList out = text.split(QLatin1Char('\n'));
    for (QString& l : out)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A text ending in a line break leaves an empty last piece, which is dropped: "1=a\r\n" gives
    // one line and an empty text gives none.
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

// The box numbers a Values text names, as the form wrote them.
QSet<QString> boxNames(const QString& values)
{
    QSet<QString> out;
    for (const QString& l : lines(values))
        out.insert(l.section(QLatin1Char('='), 0, 0));
    return out;
}

QString hex(HRESULT hr)
{
    // Prints the HRESULT as eight zero-padded hex digits; the unsigned cast keeps failure codes
    // from showing a minus sign, so E_FAIL reads 0x80004005.
    return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

} // namespace

std::optional<QString> readValuesText(const QByteArray& bytes, bool cp1250, QString* error)
{
    QByteArrayView view(bytes);
    // A leading byte-order mark is cut and switches decoding to UTF-8 even when cp1250 was asked
    // for.
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
        cp1250 = false;
    }
    // Checked line by line, so the message can say where the file goes wrong.
    const QList<QByteArray> raw = view.toByteArray().split('\n');
    QStringList out;
    bool anyBox = false;
    bool anyText = false;
    // Line numbers in messages are i + 1 over the raw pieces, so blank lines count and the numbers
    // match the file.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArrayView line(raw.at(i));
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\0')) {
            *error = QString::fromUtf8("wiersz %1: znak NUL; to nie jest plik tekstowy wartości formularza").arg(i + 1);
            return std::nullopt;
        }
        QString text;
        if (cp1250) {
            text = decode(line, CodePage::Cp1250);
        } else {
            // A fresh stateless decoder for each line makes hasError speak for this line alone.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = utf8.decode(line);
            if (utf8.hasError()) {
                *error = QString::fromUtf8("wiersz %1: tekst nie jest zapisany w UTF-8 (plik w kodzie 1250 czyta "
                                           "opcja --input-encoding cp1250)")
                             .arg(i + 1);
                return std::nullopt;
            }
        }
        // Only the empty piece after a final LF is dropped; a last line of spaces is kept.
        if (i + 1 == raw.size() && text.isEmpty())
            break; // the end of the last line
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            anyText = true;
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            bool number = false;
            // A line counts as a box line when the text before its first '=' trims to an integer:
            // " 12 = 5" counts, "=5" never does, because eq must be above zero.
            if (eq > 0)
                trimmed.left(eq).trimmed().toInt(&number);
            anyBox = anyBox || number;
        }
        // Blank and non-box lines are kept in the output; only the file as a whole needs one box
        // line.
        out << text;
    }
    // A file with text but not one "N=value" line is something else taken by mistake.
    if (anyText && !anyBox) {
        *error = QString::fromUtf8("to nie jest tekst wartości formularza: żaden wiersz nie ma postaci \"N=wartość\"");
        return std::nullopt;
    }
    // An empty result stays empty instead of becoming a lone CR LF.
    return out.join(QStringLiteral("\r\n")) + (out.isEmpty() ? QString() : QStringLiteral("\r\n"));
}

bool Computation::open(const Declaration& form, QString* error)
{
    // Set first, so that every later message can name the form.
    shortName_ = form.shortName;
    if (!form.registered) {
        *error = QString::fromUtf8("%1: składnik formularza nie jest zarejestrowany (regsvr zefo_2000.so)").arg(form.shortName);
        return false;
    }
    // hr holds the first failing step, either the creation or the query, and the message shows it.
    HRESULT hr = com::createInstance(form.clsid, component_);
    if (SUCCEEDED(hr))
        hr = component_->QueryInterface(IID_IQuarnDruk, form_.putVoid());
    if (FAILED(hr)) {
        *error = QString::fromUtf8("%1: nie można utworzyć formularza (%2)").arg(form.shortName, hex(hr));
        return false;
    }
    if (FAILED(com::createInstance(CLSID_PodatekDochodowy, calculator_)) || FAILED(calculator_->put_Rok(2000))) {
        *error = QString::fromUtf8("nie można utworzyć kalkulatora podatkowego (regsvr quarn_obliczenia.so)");
        return false;
    }
    // A scale the calculator would read as empty taxes everything at 0,00: no result then.
    if (const std::optional<com::RegisteredClass> calc = com::lookupClass(CLSID_PodatekDochodowy)) {
        if (const QString problem = calc::taxScaleProblem(calc::taxScaleFileBeside(calc->libraryPath), 2000);
            !problem.isEmpty()) {
            *error = problem;
            return false;
        }
    }
    if (FAILED(form_->put_TaxCalculator(calculator_.get()))) {
        *error = QString::fromUtf8("%1: formularz nie przyjął kalkulatora podatkowego").arg(form.shortName);
        return false;
    }
    // The boxes the form has: every box writes a line of an emptied form's Values.
    QString empty;
    // Writing an empty Values text and reading it back gives one line per box, and those line
    // names become boxes_.
    if (FAILED(form_->put_Values(QString())) || FAILED(form_->get_Values(&empty))) {
        *error = QString::fromUtf8("%1: nie można wyczyścić formularza").arg(shortName_);
        return false;
    }
    boxes_ = boxNames(empty);
    ComPtr<IQuarnDrukBoxes> described;
    QString computed;
    // The computed boxes come as a comma-separated list; without that interface computed_ stays
    // empty, and onlyComputed then yields an empty output.
    if (SUCCEEDED(component_->QueryInterface(IID_IQuarnDrukBoxes, described.putVoid()))
        && SUCCEEDED(described->get_ComputedBoxes(&computed))) {
        const QStringList numbers = computed.split(QLatin1Char(','), Qt::SkipEmptyParts);
        computed_ = QSet<QString>(numbers.begin(), numbers.end());
    }
    return true;
}

bool Computation::compute(const QString& input, const ComputeOptions& options, QString* output, QString* error,
                          QStringList* warnings)
{
    // Only lines that name a box of the form go in; the others are reported.
    QString accepted;
    const QStringList in = lines(input);
    for (int i = 0; i < in.size(); ++i) {
        const QString& l = in.at(i);
        // Blank input lines are skipped with no warning.
        if (l.trimmed().isEmpty())
            continue;
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        bool number = false;
        // Both the box check and the rebuilt line use QString::number(n), so " 07 = 1500" is
        // matched as box "7" and goes in as "7= 1500".
        const int n = eq > 0 ? l.left(eq).trimmed().toInt(&number) : 0;
        QString problem;
        if (!number)
            problem = QString::fromUtf8("wiersz %1: to nie jest wiersz pola \"N=wartość\"").arg(i + 1);
        else if (!boxes_.contains(QString::number(n)))
            problem = QString::fromUtf8("wiersz %1: %2 nie ma pola %3").arg(i + 1).arg(shortName_).arg(n);
        if (!problem.isEmpty()) {
            // With strict the first problem line ends the computation; otherwise every such line
            // is warned about and left out.
            if (options.strict) {
                *error = problem;
                return false;
            }
            warnings->append(problem);
            continue;
        }
        // mid(eq) keeps the '=' and the value exactly as written, spaces included.
        accepted += QString::number(n) + l.mid(eq) + QStringLiteral("\r\n");
    }

    QString base;
    // Clearing the form before SetDefaultValues keeps values from a previous compute out of base.
    if (options.defaults) {
        // The defaults of a fresh form, not of the return computed before.
        if (FAILED(form_->put_Values(QString())) || FAILED(form_->SetDefaultValues()) || FAILED(form_->get_Values(&base))) {
            *error = QString::fromUtf8("%1: nie można wpisać wartości domyślnych").arg(shortName_);
            return false;
        }
    }
    // The first line naming a box wins: the input's lines, then the defaults for the rest.
    if (FAILED(form_->put_Values(accepted + base))) {
        *error = QString::fromUtf8("%1: formularz nie przyjął wartości").arg(shortName_);
        return false;
    }
    // An amount a box refuses (a share above 100 %, a negative where none is taken)
    // leaves the box empty: said, and with --strict no result.
    ComPtr<IQuarnDrukBoxes> described;
    QString refused;
    // Refusals are read after the values are written and before Recalc; each line of the CR LF
    // text is one refusal.
    if (SUCCEEDED(component_->QueryInterface(IID_IQuarnDrukBoxes, described.putVoid()))
        && SUCCEEDED(described->get_RefusedValues(&refused))) {
        for (const QString& line : refused.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (options.strict) {
                *error = line;
                return false;
            }
            warnings->append(line);
        }
    }
    // Recalc failing gives no output at all.
    if (FAILED(form_->Recalc())) {
        *error = QString::fromUtf8("%1: obliczenie formularza nie powiodło się (kwota poza zakresem?)").arg(shortName_);
        return false;
    }
    // Attachments are attached after the recalculation and before the values are read, so the
    // output reflects them.
    if (!options.attachments.isEmpty() && !attach(options.attachments, error))
        return false;
    if (FAILED(form_->get_Values(output))) {
        *error = QString::fromUtf8("%1: nie można odczytać wartości").arg(shortName_);
        return false;
    }
    // Lines are kept by the name before '=' and rebuilt with CR LF ends.
    if (options.onlyComputed) {
        QString kept;
        for (const QString& l : lines(*output))
            if (computed_.contains(l.section(QLatin1Char('='), 0, 0)))
                kept += l + QStringLiteral("\r\n");
        *output = kept;
    }
    return true;
}

bool Computation::attach(const QList<AttachmentInput>& attachments, QString* error)
{
    ComPtr<IQuarnDrukBoxes> form;
    if (FAILED(component_->QueryInterface(IID_IQuarnDrukBoxes, form.putVoid()))) {
        *error = QString::fromUtf8("%1: formularz nie przyjmuje załączników z wiersza poleceń").arg(shortName_);
        return false;
    }
    // Counts attachments per upper-cased name, so inputs a, A, b go to slots (A,0), (A,1) and
    // (B,0); the post-increment passes the count before this attachment, starting at zero.
    QHash<QString, int> ordinals;
    for (const AttachmentInput& a : attachments) {
        const QString name = a.shortName.toUpper();
        const HRESULT hr = form->Attach(name, ordinals[name]++, a.values);
        // E_INVALIDARG is read as a name or slot the form lacks; every other failure is read as a
        // failed computation.
        if (hr == E_INVALIDARG) {
            *error = QString::fromUtf8("%1 nie ma (kolejnego) załącznika %2").arg(shortName_, name);
            return false;
        }
        if (FAILED(hr)) {
            *error = QString::fromUtf8("%1: załącznik %2 nie dał się dołączyć (obliczenie nie powiodło się)").arg(shortName_, name);
            return false;
        }
    }
    return true;
}

bool Computation::check(QStringList* findings, QString* error)
{
    ComPtr<IQuarnDrukCheck> checks;
    QString text;
    if (FAILED(component_->QueryInterface(IID_IQuarnDrukCheck, checks.putVoid())) || FAILED(checks->Check(&text))) {
        *error = QString::fromUtf8("%1: formularz nie umie się sprawdzić").arg(shortName_);
        return false;
    }
    *findings = lines(text);
    return true;
}

bool Computation::compareWays(const QString& format, QString* table, QString* error)
{
    ComPtr<IQuarnDrukWays> ways;
    // A component without the interface is handled the same way as one that answers E_NOTIMPL.
    const HRESULT hr = SUCCEEDED(component_->QueryInterface(IID_IQuarnDrukWays, ways.putVoid()))
                           ? ways->CompareWays(format, table)
                           : E_NOTIMPL;
    if (hr == E_NOTIMPL) {
        *error = QString::fromUtf8("%1 nie ma wyboru sposobu opodatkowania (porównanie jest dla PIT-36 i PIT-37)")
                     .arg(shortName_);
        return false;
    }
    // With E_FAIL the component may leave its reason in table, and that reason is passed on in the
    // message.
    if (hr == E_FAIL && !table->isEmpty()) {
        *error = QString::fromUtf8("%1: nie można porównać sposobów opodatkowania: %2").arg(shortName_, *table);
        return false;
    }
    if (FAILED(hr)) {
        *error = QString::fromUtf8("%1: nie można porównać sposobów opodatkowania").arg(shortName_);
        return false;
    }
    return true;
}

} // namespace quarn::cli
