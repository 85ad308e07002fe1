#pragma once
// Reading a help page from disk. Our pages are UTF-8; older pages and law texts may be
// in the Central European code page 1250 or name another character set in their
// <meta> tag, which is honoured when the system knows it.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quarn::forms {

// The character set a page declares in its head ("charset=..."), lower-cased; empty
// when it declares none.
QString declaredCharset(QByteArrayView bytes);

// The page's text: a byte order mark or the declared character set decides; an
// undeclared page is UTF-8 when it is valid UTF-8 and code page 1250 otherwise.
QString decodeHtml(QByteArrayView bytes);

// The decoded text of the file; nothing when it cannot be read.
std::optional<QString> readHtmlFile(const QString& fileName);

} // namespace quarn::forms
