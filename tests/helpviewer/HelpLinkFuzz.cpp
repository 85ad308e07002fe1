// Any link in any help page: resolving it never crashes; a link to a file gives a clean
// absolute path, and a relative link stays relative to the page's own folder tree only
// through its own "..".
// Input: the shown page's path, a line break, the link.

#include "forms/help/HelpLink.h"
#include "tests/support/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(quarn::test::fuzzBytes(data, size));
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    const QString page = split >= 0 ? input.left(split) : QString();
    const QString linkText = split >= 0 ? input.mid(split + 1) : input;
    for (const QUrl& link : {QUrl(linkText), QUrl(linkText, QUrl::StrictMode)}) {
        const quarn::forms::HelpLink target = quarn::forms::resolveHelpLink(page, link);
        if (target.external) {
            if (!target.path.isEmpty() || target.url != link)
                std::abort();
            continue;
        }
        if (!target.path.isEmpty() &&
            (!target.path.startsWith(QLatin1Char('/')) || QDir::cleanPath(target.path) != target.path))
            std::abort();
        // A relative link without ".." (and without a host, "//host/...") from a page
        // (shown pages have clean absolute paths; "/../x" counts as clean to QDir but is
        // no page's path) leads into the page's folder tree.
        if (link.isRelative() && link.authority().isEmpty() && page.startsWith(QLatin1Char('/')) &&
            QDir::cleanPath(page) == page && !page.split(QLatin1Char('/')).contains(QLatin1String("..")) &&
            !link.path().contains(QLatin1String("..")) &&
            !link.path().startsWith(QLatin1Char('/')) && !target.path.isEmpty()) {
            const QString folder = QFileInfo(page).absolutePath();
            if (!(target.path + QLatin1Char('/')).startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')))
                std::abort();
        }
    }
    return 0;
}
