#include "HelpLink.h"

#include <QDir>

namespace quarn::forms {

HelpLink resolveHelpLink(const QString& shownFile, const QUrl& link)
{
    HelpLink result;
    if (!link.isRelative() && !link.isLocalFile()) {
        result.external = true;
        result.url = link;
        return result;
    }
    // The page's path is cleaned first: a leading "//" would make its first folder a
    // host name.
    const QUrl target = link.isRelative() && !shownFile.isEmpty()
                            ? QUrl::fromLocalFile(QDir::cleanPath(shownFile)).resolved(link)
                            : link;
    const QString local = target.toLocalFile();
    // A relative link seen from no page, or one that names no file, leads nowhere; nor
    // does a name of the program's built-in resources (":...").
    if (local.startsWith(QLatin1Char('/')))
        result.path = QDir::cleanPath(local);
    if (target.hasFragment())
        result.fragment = target.fragment();
    return result;
}

} // namespace quarn::forms
