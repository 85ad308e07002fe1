/*
 * Turns the raw bytes of a help page into text. A UTF-8 byte order mark wins first, then the
 * charset named within the first 4096 bytes, then a UTF-8 validity test that falls back to code
 * page 1250. The names UTF-8 and 1250 go straight to their decoders. Any other name goes through
 * iconv, and if that fails the page is decoded as if it named nothing. readHtmlFile adds only the
 * file reading.
 */
#include "HtmlPage.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QRegularExpression>

#include <iconv.h>

namespace quarn::forms {
namespace {

// The head of a page is where its <meta> tag lies.
constexpr qsizetype kHeadBytes = 4096;

// Decodes through iconv; nothing when iconv does not know the character set or the
// bytes are not valid in it.
std::optional<QString> decodeWithIconv(QByteArrayView bytes, const QString& charset)
{
    // Converting to UTF-16LE lets the output bytes be taken directly as QChar units at the end,
    // two bytes each.
    iconv_t cd = iconv_open("UTF-16LE", charset.toLatin1().constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Room for two UTF-16 units per input byte plus four spare bytes, so one iconv call can
    // convert the whole page. For example, 1000 bytes get 4004 bytes of room.
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    // A single call is made, so an invalid or incomplete sequence and a full output buffer all
    // come back as (size_t)-1 and count as failure.
    const size_t done = iconv(cd, &in, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    const qsizetype written = out.size() - static_cast<qsizetype>(outLeft);
    // A page that yields no text in its named set is read as if it named none.
    if (done == static_cast<size_t>(-1) || (written == 0 && !bytes.isEmpty()))
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(out.constData()), written / 2);
}

bool isUtf8Name(const QString& charset)
{
    // Compared against lower-case names only, since declaredCharset lower-cases what it finds.
    return charset == QLatin1String("utf-8") || charset == QLatin1String("utf8");
}

bool isCp1250Name(const QString& charset)
{
    return charset == QLatin1String("windows-1250") || charset == QLatin1String("cp1250")
        || charset == QLatin1String("x-cp1250");
}

} // namespace

QString declaredCharset(QByteArrayView bytes)
{
    // Static, so the pattern is compiled once. It captures the name after "charset=", skipping an
    // optional quote and spaces, in either a content attribute or a charset attribute.
    static const QRegularExpression charset(QStringLiteral(R"(charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the ASCII tag is found whatever the page's real
    // encoding. A charset named past the head is not seen.
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), kHeadBytes)));
    const QRegularExpressionMatch m = charset.match(head);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString decodeHtml(QByteArrayView bytes)
{
    // The mark is cut off so it does not appear as a character at the top of the page.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    const QString charset = declaredCharset(bytes);
    if (isUtf8Name(charset))
        return QString::fromUtf8(bytes);
    if (isCp1250Name(charset))
        return decode(bytes, CodePage::Cp1250);
    if (!charset.isEmpty()) {
        if (auto text = decodeWithIconv(bytes, charset))
            return *text;
    }
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decode(bytes, CodePage::Cp1250);
}

std::optional<QString> readHtmlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error after a successful open yields nothing rather than partial text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeHtml(bytes);
}

} // namespace quarn::forms
