/*
 * Lets the calibration window shift the page origins of a script file without touching anything
 * else. Load keeps each line's bytes and line end, decodes a copy only to find the NAME and PAGE
 * lines, and records each page's line index and origin. Move adds to the shift of the selected
 * page. Saved rebuilds the file from the raw lines and puts the shifted PAGE lines in their
 * places.
 */
#include "print/script/ScriptPages.h"

#include "platform/CodePage.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"

#include <cmath>

namespace quarn {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The first word of a line the way the script reader takes it: "PAGE" alone or
// followed by a blank, so a longer word such as "PAGES" is not a page line.
bool isPageLine(QStringView trimmedUpper)
{
    return trimmedUpper == u"PAGE" || trimmedUpper.startsWith(u"PAGE ");
}

// The field of rest up to the first comma (the rest then follows it); tolerant number.
double tolerantField(QString& rest)
{
    const long double value = script::readTolerant(script::cutField(rest, u','));
    // A field that reads as infinity or NaN counts as 0.
    return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

} // namespace

void TScriptPages::Clear()
{
    bom_.clear();
    lines_.clear();
    pages_.clear();
    formName_ = QStringLiteral("Formularz");
    current_ = 0;
}

void TScriptPages::Load(const QByteArray& bytes)
{
    Clear();
    qsizetype start = 0;
    // The byte order mark decides the decoding and is written back by Saved; files without it are
    // read as code page 1250.
    const bool utf8 = bytes.startsWith(kUtf8Mark);
    if (utf8) {
        bom_ = kUtf8Mark;
        start = kUtf8Mark.size();
    }
    const qsizetype length = bytes.size();
    while (start < length) {
        qsizetype end = start;
        while (end < length && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < length)
            next += (bytes[next] == '\r' && next + 1 < length && bytes[next + 1] == '\n') ? 2 : 1;
        lines_.push_back({bytes.mid(start, end - start), bytes.mid(end, next - end)});
        start = next;
    }

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QString line = utf8 ? QString::fromUtf8(lines_[i].text) : decode(lines_[i].text, CodePage::Cp1250);
        const QString upper = script::upper(script::trimmedView(line));
        if (upper.startsWith(u"NAME")) {
            const qsizetype eq = line.indexOf(u'=');
            // A NAME line without "=" gives an empty name; the text after "=" keeps its case,
            // since it is taken from line and not from upper.
            formName_ = script::trimmed(eq < 0 ? QStringView() : QStringView(line).mid(eq + 1));
        } else if (isPageLine(upper)) {
            // "PAGE 10,5.5" leaves "10,5.5", so X takes 10 and Y takes 5.5.
            QString rest = script::trimmed(QStringView(upper).mid(4));
            TFormPageInfo page;
            page.line = static_cast<int>(i);
            page.X = tolerantField(rest);
            page.Y = tolerantField(rest);
            pages_.push_back(page);
        }
    }
    // The first page is selected when there is one; a script without PAGE lines leaves none
    // selected.
    SelectPage(1);
}

void TScriptPages::SelectPage(int n)
{
    current_ = n >= 1 && n <= static_cast<int>(pages_.size()) ? n : 0;
}

const TFormPageInfo* TScriptPages::Current() const
{
    return current_ > 0 ? &pages_[static_cast<std::size_t>(current_ - 1)] : nullptr;
}

void TScriptPages::Move(double dx, double dy)
{
    if (current_ <= 0)
        return;
    TFormPageInfo& page = pages_[static_cast<std::size_t>(current_ - 1)];
    page.DX += dx;
    page.DY += dy;
}

QByteArray TScriptPages::pageLine(double x, double y)
{
    const QString mask = QStringLiteral("#.##");
    // formatMask writes a point whatever the regional separator is: 1.5 gives "1.50", while 10.25
    // is too wide for the mask and appears as "10.25".
    return "PAGE " + script::formatMask(mask, x).toLatin1() + ',' + script::formatMask(mask, y).toLatin1();
}

QByteArray TScriptPages::Saved() const
{
    std::vector<QByteArray> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_)
        texts.push_back(line.text);
    for (const TFormPageInfo& page : pages_) {
        const double x = page.X + page.DX;
        const double y = page.Y + page.DY;
        if (std::isfinite(x) && std::isfinite(y))
            texts[static_cast<std::size_t>(page.line)] = pageLine(x, y);
    }
    // The mark comes first and each line keeps its own end, so a file with no shifts is written
    // back byte for byte.
    QByteArray out = bom_;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        out += texts[i] + lines_[i].end;
    return out;
}

} // namespace quarn
