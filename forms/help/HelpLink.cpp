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
    const QUrl target =
        link.isRelative() && !shownFile.isEmpty() ? QUrl::fromLocalFile(shownFile).resolved(link) : link;
    const QString local = target.toLocalFile();
    // A relative link seen from no page, or one that names no file, leads nowhere.
    if (QDir::isAbsolutePath(local))
        result.path = QDir::cleanPath(local);
    if (target.hasFragment())
        result.fragment = target.fragment();
    return result;
}

} // namespace quarn::forms
