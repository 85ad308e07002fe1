#pragma once
// Where a link clicked in a help page leads: a web or mail address for the programs the
// system opens them with, or a file (and a place in it) that the viewer shows itself.

#include <QString>
#include <QUrl>

namespace quarn::forms {

struct HelpLink {
    bool external = false; // handed to the system (web, mail)
    QUrl url;              // the address, for an external link
    QString path;          // a local file: absolute and clean; empty when it names none
    QString fragment;      // the place in the page ("#name"), empty for its top
};

// The link as seen from the page shownFile (an absolute path; empty when no page is
// shown): relative links are resolved against the page.
HelpLink resolveHelpLink(const QString& shownFile, const QUrl& link);

} // namespace quarn::forms
