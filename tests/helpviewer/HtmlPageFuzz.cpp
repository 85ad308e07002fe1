// Help pages come from disk and may hold anything: decoding never crashes, whatever
// character set a page names, and always yields text.

#include "forms/help/HtmlPage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = quarn::forms::decodeHtml(bytes);
    if (!bytes.isEmpty() && text.isEmpty() && !bytes.startsWith("\xEF\xBB\xBF"))
        __builtin_trap(); // every byte of a page stands for some text
    (void)quarn::forms::declaredCharset(bytes);
    return 0;
}
