// What PIT-16A adds to the form window: the import menu, and its own menu under the
// help button.

#include "TfrmPit16A.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/Import.h"

#include "forms/model/Form.h"
#include "forms/window/TfrmDruk.h"
#include "forms/window/WindowPlacement.h"

#include <QMenu>
#include <QToolButton>

namespace quarn::forms {
namespace {

// Object names of the two import entries; command() compares the name it is given with these, so
// they must match the names used in commands().
const QString kImportLedger = QStringLiteral("miPobierz_MOVAX");
const QString kImportPrevious = QStringLiteral("miPobierz_Zefo99");
// help2Menu looks the menu up again under this object name, so a window gets one menu however
// often it is asked.
const QString kHelp2Menu = QStringLiteral("hELP2PopupMenu");

} // namespace

std::vector<FormCommand> TfrmPit16A::commands() const
{
    // One toolbar command on F10 whose two sub-entries are the import sources; running a sub-entry
    // reaches command() with that entry's name.
    return {
        FormCommand{QStringLiteral("btnPobierzKPR"), QStringLiteral("F10 Pobierz z..."), Qt::Key_F10,
                    {FormCommand{kImportLedger, QStringLiteral("Pobierz z MOVAX..."), 0, {}},
                     FormCommand{kImportPrevious, QStringLiteral("Pobierz z ZEFO'99..."), 0, {}}}},
    };
}

void TfrmPit16A::command(FormSite& site, const QString& name)
{
    // Any other name does nothing here.
    if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
    else if (name == kImportPrevious)
        importInto(site.form(), site.formObject(), ImportSource::PreviousEdition);
}

QMenu* TfrmPit16A::help2Menu(FormSite& site)
{
    // Only a TfrmDruk window carries the menu; any other site gets none, and afterShow then leaves
    // the button as it is.
    auto* window = dynamic_cast<TfrmDruk*>(&site);
    if (!window)
        return nullptr;
    // Searching direct children only finds the menu this function parented to the window.
    if (auto* menu = window->findChild<QMenu*>(kHelp2Menu, Qt::FindDirectChildrenOnly))
        return menu;
    // Parented to the window, so it is destroyed with it.
    auto* menu = new QMenu(window);
    menu->setObjectName(kHelp2Menu);
    menu->addAction(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), window, [window] {
        window->repaint();
        window->showHelp(Form::path() + QStringLiteral("updf.html"));
    })->setObjectName(QStringLiteral("miUstawaPDF2"));
    menu->addAction(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), window, [window] {
        window->repaint();
        window->showHelp(Form::path() + QStringLiteral("ur.html"));
    })->setObjectName(QStringLiteral("miUstawaRyczalt2"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Wydrukuj komentarze do pól formularza"), window, &TfrmDruk::showFieldComments)
        ->setObjectName(QStringLiteral("miShowFieldComments2"));
    return menu;
}

void TfrmPit16A::afterShow(FormSite& site)
{
    auto* window = dynamic_cast<TfrmDruk*>(&site);
    QMenu* menu = help2Menu(site);
    QToolButton* info = window ? window->toolButton(QStringLiteral("btnInfo")) : nullptr;
    if (!menu || !info)
        return;
    // The button pops this form's menu up where the window's own help menu would come;
    // the key F1 still pops the window's own menu.
    QObject::disconnect(info, &QToolButton::clicked, nullptr, nullptr);
    // With the menu as the receiver, the connection goes away when the menu is destroyed.
    QObject::connect(info, &QToolButton::clicked, menu, [menu, info] { popupUnder(menu, info, PopupAlign::Right); });
    info->setVisible(true);
}

std::unique_ptr<Declaration> makePit16A()
{
    // Each call gives a new, separate PIT-16A declaration that also carries the window behaviour.
    return std::make_unique<TfrmPit16A>();
}

} // namespace quarn::forms
