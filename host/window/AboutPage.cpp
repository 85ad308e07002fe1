/*
 * Builds the about tab as one centred column of labels: the program's name in large bold type, a
 * subtitle, the version, the maker's details and two link labels whose clicks go to the desktop's
 * URL handler. A stretch after them keeps the column at the top.
 */
#include "AboutPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace quarn::host {

AboutPage::AboutPage()
{
    auto* v = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("ZEFO 2000"));
    QFont big = name->font();
    big.setPointSize(24);
    big.setBold(true);
    name->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Zeznania Podatkowe za rok 2000"));
    // The version is read once, here, so it must be set on the application before the page is
    // built, or the label shows only "v.".
    lbWersja_ = new QLabel(QStringLiteral("v.") + QCoreApplication::applicationVersion());
    lbWersja_->setObjectName(QStringLiteral("lbWersja"));
    auto* maker = new QLabel(QStringLiteral("Pracownia Programów Podatkowych \"Kwadrat\"\n"
                                            "ul. Rachunkowa 12, 00-950 Warszawa\ntel. (0-22) 000 00 00"));
    auto* mail = new QLabel(QStringLiteral("<a href=\"mailto:zefo@kwadrat.example\">zefo@kwadrat.example</a>"));
    auto* web = new QLabel(QStringLiteral("<a href=\"https://kwadrat.example/\">kwadrat.example</a>"));
    for (QLabel* link : {mail, web}) {
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The labels do not open links themselves, so this handler is what opens them.
        connect(link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    }
    // The casts give the braced list one element type.
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(subtitle), static_cast<QWidget*>(lbWersja_),
                       static_cast<QWidget*>(maker), static_cast<QWidget*>(mail), static_cast<QWidget*>(web)})
        v->addWidget(w, 0, Qt::AlignHCenter);
    v->addStretch();
}

} // namespace quarn::host
