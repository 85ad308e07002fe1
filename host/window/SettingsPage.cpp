/*
 * A scrolling settings page built from stacked group boxes: the MOVAX program's folder and letter
 * encoding, the database folder, the register storage group, default address data, the ZEFO'99
 * folder and two form options. showSettings fills the widgets from a Settings value and
 * readSettings copies them back; the register storage group handles its own part of both. Edits to
 * the three folder fields and clicks on the letter encoding call importerChanged_. The two form
 * checkboxes are saved as soon as they change, not through readSettings. fitToScreen lowers the
 * minimum height to fit a small screen, and handleKey makes Enter move to the next field.
 */
#include "SettingsPage.h"

#include "RegisterStorageGroup.h"

#include "host/Settings.h"
#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace quarn::host {
namespace {

QLineEdit* addField(QFormLayout* form, const QString& objectName, const QString& label)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    form->addRow(label, edit);
    return edit;
}

} // namespace

// importerChanged runs on each edit of a folder field and on each click of a letter-encoding
// button.
SettingsPage::SettingsPage(const QString& writeDir, const QString& programDir, std::function<void()> importerChanged)
    : importerChanged_(std::move(importerChanged))
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* movax = new QGroupBox(QStringLiteral(" Program księgowy MOVAX "), page);
    auto* movaxForm = new QFormLayout(movax);
    EditKPRPath_ = addField(movaxForm, QStringLiteral("EditKPRPath"), QStringLiteral("Lokalizacja:"));
    auto* letters = new QHBoxLayout;
    rbKPRPL_Mazovia_ = new QRadioButton(QStringLiteral("Mazovia"), movax);
    rbKPRPL_Mazovia_->setObjectName(QStringLiteral("rbKPRPL_Mazovia"));
    rbKPRPL_CP852_ = new QRadioButton(QStringLiteral("CP 852"), movax);
    rbKPRPL_CP852_->setObjectName(QStringLiteral("rbKPRPL_CP852"));
    letters->addWidget(rbKPRPL_Mazovia_);
    letters->addWidget(rbKPRPL_CP852_);
    letters->addStretch();
    movaxForm->addRow(QStringLiteral("Polskie litery"), letters);

    auto* database = new QGroupBox(QStringLiteral(" Lokalizacja bazy danych "), page);
    auto* databaseForm = new QFormLayout(database);
    EditDatabasePath_ = addField(databaseForm, QStringLiteral("EditDatabasePath"), QStringLiteral("Lokalizacja:"));

    auto* defaults = new QGroupBox(QStringLiteral(" Domyślne dane "), page);
    auto* defaultsForm = new QFormLayout(defaults);
    Default_Kraj_ = addField(defaultsForm, QStringLiteral("Default_Kraj"), QStringLiteral("Kraj"));
    Default_Wojewodztwo_ = addField(defaultsForm, QStringLiteral("Default_Wojewodztwo"), QStringLiteral("Województwo"));
    Default_Powiat_ = addField(defaultsForm, QStringLiteral("Default_Powiat"), QStringLiteral("Powiat"));
    Default_Gmina_ = addField(defaultsForm, QStringLiteral("Default_Gmina"), QStringLiteral("Gmina"));
    Default_Miasto_ = addField(defaultsForm, QStringLiteral("Default_Miasto"), QStringLiteral("Miejscowość"));
    auto* post = new QHBoxLayout;
    Default_Kod_ = new QLineEdit(defaults);
    Default_Kod_->setObjectName(QStringLiteral("Default_Kod"));
    // Two digits, the dash, three digits; unfilled places are kept as blanks ("  -   ").
    Default_Kod_->setInputMask(QStringLiteral("00-000; "));
    Default_Kod_->setFixedWidth(70);
    Default_Poczta_ = new QLineEdit(defaults);
    Default_Poczta_->setObjectName(QStringLiteral("Default_Poczta"));
    post->addWidget(Default_Kod_);
    post->addWidget(Default_Poczta_);
    defaultsForm->addRow(QStringLiteral("Poczta"), post);

    auto* zefo99 = new QGroupBox(QStringLiteral(" Lokalizacja programu ZEFO'99 "), page);
    auto* zefo99Form = new QFormLayout(zefo99);
    EditZefo99Path_ = addField(zefo99Form, QStringLiteral("EditZefo99Path"), QStringLiteral("Lokalizacja:"));
    // Three fields read "Lokalizacja:" on the page; a screen reader tells them apart.
    EditKPRPath_->setAccessibleName(QStringLiteral("Lokalizacja programu MOVAX"));
    EditDatabasePath_->setAccessibleName(QStringLiteral("Lokalizacja bazy danych"));
    EditZefo99Path_->setAccessibleName(QStringLiteral("Lokalizacja programu ZEFO'99"));
    Default_Kod_->setAccessibleName(QStringLiteral("Kod pocztowy"));
    Default_Poczta_->setAccessibleName(QStringLiteral("Poczta"));

    // Folder fields: a picker button beside each.
    struct Folder {
        QLineEdit* edit;
        const char* title;
    };
    for (const Folder& f : {Folder{EditKPRPath_, "Wybierz katalog programu MOVAX:"},
                            Folder{EditDatabasePath_, "Wybierz katalog programu MOVAX:"},
                            Folder{EditZefo99Path_, "Wybierz katalog programu ZEFO'99:"}}) {
        // The folder icon sits inside the right end of the field, as an action of the line edit.
        QAction* pick = f.edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        const QString title = QString::fromUtf8(f.title);
        pick->setText(QStringLiteral("Wybierz folder: ") + f.edit->accessibleName());
        pick->setToolTip(pick->text());
        QLineEdit* edit = f.edit;
        connect(pick, &QAction::triggered, this, [this, edit, title] {
            const QString dir = dialogs::chooseFolder(title, QDir::homePath(), window());
            // An empty result, such as a cancelled picker, leaves the field as it was.
            if (!dir.isEmpty())
                edit->setText(withTrailingSlash(dir));
        });
        // textChanged fires on every keystroke and on setText, so showSettings blocks these fields
        // while it fills them.
        connect(edit, &QLineEdit::textChanged, this, [this] { importerChanged_(); });
    }
    // clicked, unlike toggled, fires only when the user acts, so showSettings' setChecked does not
    // reach importerChanged_.
    connect(rbKPRPL_Mazovia_, &QRadioButton::clicked, this, [this] { importerChanged_(); });
    connect(rbKPRPL_CP852_, &QRadioButton::clicked, this, [this] { importerChanged_(); });

    auto* forms = new QGroupBox(QStringLiteral(" Formularze "), page);
    auto* formsLayout = new QVBoxLayout(forms);
    auto* numbers = new QCheckBox(QString::fromUtf8("Numery pól w rogu każdego pola, jak na formularzu papierowym"), forms);
    numbers->setObjectName(QStringLiteral("cbNumeryPol"));
    numbers->setChecked(boxNumbersShown());
    formsLayout->addWidget(numbers);
    auto* checks = new QCheckBox(QString::fromUtf8("Sprawdzanie formularza przed zapisaniem i wydrukiem"), forms);
    checks->setObjectName(QStringLiteral("cbSprawdzaj"));
    checks->setChecked(formChecksShown());
    formsLayout->addWidget(checks);
    // Each setting is saved at once; one that cannot be saved is put back as it was.
    const auto keep = [this](QCheckBox* box, bool (*save)(bool, QString*)) {
        connect(box, &QCheckBox::toggled, this, [box, save](bool on) {
            QString error;
            // On a failed save the box is turned back with its signals blocked, so the reverted
            // state is not itself sent to save.
            if (!save(on, &error)) {
                dialogs::message(dialogs::Kind::Error, QString::fromUtf8("Nie można zapisać ustawienia:\n%1").arg(error));
                const QSignalBlocker block(box);
                box->setChecked(!on);
            }
        });
    };
    keep(numbers, &setBoxNumbersShown);
    keep(checks, &setFormChecksShown);

    v->addWidget(movax);
    v->addWidget(database);
    storage_ = new RegisterStorageGroup(page);
    v->addWidget(storage_);
    v->addWidget(defaults);
    v->addWidget(zefo99);
    v->addWidget(forms);
    // An installed program whose folder is read-only keeps its files elsewhere.
    if (writeDir != withTrailingSlash(programDir)) {
        auto* where = new QLabel(QString::fromUtf8("Ustawienia domyślne, dane i kopie bezpieczeństwa programu "
                                                   "są zapisywane w folderze:\n%1")
                                     .arg(QDir::toNativeSeparators(writeDir)),
                                 page);
        where->setObjectName(QStringLiteral("lbWriteDir"));
        where->setWordWrap(true);
        where->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(where);
    }
    v->addStretch();
    // Shown whole where the screen is tall enough (see fitToScreen); on a smaller screen
    // it scrolls up and down, never sideways.
    setObjectName(QStringLiteral("SettingsScroll"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(page);
    // The minimum is the page's whole preferred size, so the page normally shows with no
    // scrolling; fitToScreen may lower it later.
    setMinimumSize(page->minimumSizeHint());
}

void SettingsPage::fitToScreen(int windowHeight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int frame = 40; // title bar and borders
    // For example, with a screen 768 high available and a window 800 high, over is 800 - (768 -
    // 40) = 72.
    const int over = windowHeight - (screen->availableGeometry().height() - frame);
    if (over <= 0)
        return;
    // In that example, a minimum height of 700 becomes 628, and the width grows by the scroll
    // bar's width because the page will now scroll vertically.
    const QSize page = minimumSize();
    // std::max keeps the height from going negative when the overflow exceeds the page's own
    // minimum.
    setMinimumSize(page.width() + verticalScrollBar()->sizeHint().width(), std::max(0, page.height() - over));
}

bool SettingsPage::handleKey(QKeyEvent* key)
{
    // Other keys return false so the window handles them; both the main Return key and the keypad
    // Enter move the focus.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The window moves the focus, as it does for Tab; QScrollArea's own step would also
    // scroll the page to the field.
    QWidget::focusNextPrevChild(true);
    return true;
}

void SettingsPage::showSettings(const Settings& s)
{
    // Blocked so that filling the folder fields does not look like a user change and call
    // importerChanged_.
    const QSignalBlocker b1(EditKPRPath_), b2(EditDatabasePath_), b3(EditZefo99Path_);
    EditKPRPath_->setText(s.kprPath);
    rbKPRPL_Mazovia_->setChecked(s.kprMazovia);
    rbKPRPL_CP852_->setChecked(!s.kprMazovia);
    EditDatabasePath_->setText(s.databasePath);
    EditZefo99Path_->setText(s.zefo99Path);
    Default_Kraj_->setText(s.kraj);
    Default_Wojewodztwo_->setText(s.wojewodztwo);
    Default_Powiat_->setText(s.powiat);
    Default_Gmina_->setText(s.gmina);
    Default_Miasto_->setText(s.miasto);
    Default_Kod_->setText(s.kod);
    Default_Poczta_->setText(s.poczta);
    storage_->showSettings(s);
}

void SettingsPage::readSettings(Settings& s) const
{
    s.kprPath = EditKPRPath_->text();
    s.kprMazovia = rbKPRPL_Mazovia_->isChecked();
    s.databasePath = EditDatabasePath_->text();
    s.zefo99Path = EditZefo99Path_->text();
    s.kraj = Default_Kraj_->text();
    s.wojewodztwo = Default_Wojewodztwo_->text();
    s.powiat = Default_Powiat_->text();
    s.gmina = Default_Gmina_->text();
    s.miasto = Default_Miasto_->text();
    // displayText, unlike text, keeps the mask's blank characters, so an unfilled or partial
    // postal code is saved at its full width.
    s.kod = Default_Kod_->displayText();
    s.poczta = Default_Poczta_->text();
    storage_->readSettings(s);
}

} // namespace quarn::host
