/*
 * Builds the help menu's actions, each a lambda on this menu that reaches the shared components
 * only when it is chosen, so a help viewer or tax calculator that was not created makes its item
 * do nothing. Pages are shown through showHelpPage, which hands the viewer a header and a path
 * under programDir_. popupUnder places the menu under a button.
 */
#include "HelpMenu.h"

#include "host/components/SharedComponents.h"
#include "host/offices/TfrmUrzedySkarbowe.h"

#include "platform/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace quarn::host {

HelpMenu::HelpMenu(SharedComponents& components, const QString& programDir, QWidget* window)
    : QMenu(window), components_(components), programDir_(programDir)
{
    setObjectName(QStringLiteral("HelpPopupMenu"));
    addAction(QStringLiteral("Instrukcja obsługi programu"), this,
              [this] { showHelpPage(QStringLiteral("Instrukcja obsługi"), QStringLiteral("help/zefo2000.html")); });
    addSeparator();
    addAction(QStringLiteral("Tabela podatkowa za rok 2000"), this, [this] {
        // The calculator is looked up when the item is chosen; the year is set first and the
        // window shown only if that succeeded, and any exception from either call is swallowed.
        if (IPodatekDochodowy* calc = components_.TaxCalculator.get()) {
            try {
                if (SUCCEEDED(calc->put_Rok(2000)))
                    calc->PokazOkno();
            } catch (...) {
            }
        }
    });
    addAction(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), this, [this] {
        showHelpPage(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), QStringLiteral("druki/updf.html"));
    });
    addAction(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), this, [this] {
        showHelpPage(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), QStringLiteral("druki/ur.html"));
    });
    QAction* offices = addAction(QStringLiteral("Urzędy skarbowe - adresy, numery rachunków"));
    offices->setObjectName(QStringLiteral("miUrzedy"));
    // window is captured by value so the offices window gets the same parent as this menu.
    connect(offices, &QAction::triggered, this, [this, window] { TfrmUrzedySkarbowe::open(programDir_, window); });
    addSeparator();
    addAction(QStringLiteral("Formularze podatkowe w formacie PDF"), this,
              [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(programDir_ + QStringLiteral("pdf"))); });
}

void HelpMenu::popupUnder(QWidget* button)
{
    // Resized first so sizeHint gives the menu's current width.
    adjustSize();
    // x is the button's right edge minus the menu width: a button 120 wide and a menu 200 wide
    // gives x = -80 from the button, so the right edges meet; y is the button's bottom.
    popup(button->mapToGlobal(QPoint(button->width() - sizeHint().width(), button->height())));
}

void HelpMenu::showHelpPage(const QString& header, const QString& relativeFile)
{
    IQuarnHelpViewer* viewer = components_.HelpViewer.get();
    if (!viewer)
        return;
    // Every viewer call is checked; a failure ends the item with an error message.
    VARIANT_BOOL shown = VARIANT_FALSE;
    // The || chain stops at the first failing call, so later calls are skipped; the shown flag is
    // not examined.
    if (FAILED(viewer->put_Header(header)) || FAILED(viewer->put_FileName(programDir_ + relativeFile)) ||
        FAILED(viewer->ShowHelp(&shown)))
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd wywołania okna pomocy."));
}

} // namespace quarn::host
