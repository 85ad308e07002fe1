// The main window as a user sees it: the settings tab at the window's smallest size
// with every field at its full height, the box-number setting kept where the form
// windows read it, and a catalogue entry whose module is not installed.

#include "MainWindowFixture.h"

#include "platform/BoxNumbers.h"
#include "tests/support/WindowLook.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

namespace {

using namespace quarn::test;

TEST_F(MainWindowTest, SettingsTabFieldsAreNotSqueezedAtTheSmallestSize)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers; // the help viewer is not there: its message
    TfrmZefo2000& w = start();
    w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), w.minimumSize());
    QWidget* settings = w.tabs()->widget(w.tabs()->count() - 1);
    w.tabs()->setCurrentWidget(settings);
    QCoreApplication::processEvents();
    const QList<QLineEdit*> edits = settings->findChildren<QLineEdit*>();
    ASSERT_GE(edits.size(), 9);
    for (const QLineEdit* e : edits)
        EXPECT_GE(e->height(), e->sizeHint().height()) << e->objectName().toStdString();
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/settings.png"));
}

// Every tab whole at the window's size of a first start: no label or button cut, none
// outside the window. The pictures are kept with ZEFO_RENDER_DIR.
TEST_F(MainWindowTest, EveryTabIsWholeAtTheFirstStartsSize)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers; // the help viewer is not there: its message
    TfrmZefo2000& w = start();
    const char* names[] = {"main-about", "main-new", "main-register", "main-settings"};
    ASSERT_EQ(w.tabs()->count(), 4);
    for (int tab = 0; tab < w.tabs()->count(); ++tab) {
        w.tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QStringList problems = windowProblems(&w);
        EXPECT_TRUE(problems.isEmpty()) << names[tab] << ": " << problems.join(u'\n').toStdString();
        saveLook(&w, QString::fromLatin1(names[tab]));
    }
}

TEST_F(MainWindowTest, BoxNumbersSettingIsKeptForTheFormWindows)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers; // the help viewer is not there: its message
    TfrmZefo2000& w = start();
    auto* numbers = w.findChild<QCheckBox*>(QStringLiteral("cbNumeryPol"));
    ASSERT_TRUE(numbers);
    EXPECT_TRUE(numbers->isChecked()); // on unless switched off
    EXPECT_TRUE(quarn::boxNumbersShown());
    numbers->setChecked(false);
    EXPECT_FALSE(quarn::boxNumbersShown());
    numbers->setChecked(true);
    EXPECT_TRUE(quarn::boxNumbersShown());
    auto* checks = w.findChild<QCheckBox*>(QStringLiteral("cbSprawdzaj"));
    ASSERT_TRUE(checks);
    EXPECT_FALSE(checks->isChecked()); // the fixture switched the checks off
    checks->setChecked(true);
    EXPECT_TRUE(quarn::formChecksShown());
}

TEST_F(MainWindowTest, CatalogueShowsAModuleNotInstalledGreyedAndLeavesNoBlankRows)
{
    ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("zefo_2000.ini"),
                          "[FORMS]\r\n"
                          "1={DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE\r\n"
                          "2={9EF056EC-937F-4F1D-A980-91A80788595C};PIT-C;PIT-C Informacja;\r\n"
                          "3={00000000-1111-2222-3333-444444444444};PIT-X;PIT-X Nowy formularz;VISIBLE\r\n"
                          "4=nie jest to wpis\r\n"
                          "5={36C9480E-FC8E-4D2A-973C-2C5D97C22A4E};PIT-40;PIT-40 Obliczenie;VISIBLE\r\n"));
    registerAll();
    quarn::dialogs::ScriptedAnswers answers; // the help viewer is not there: its message
    TfrmZefo2000& w = start();
    QTableWidget* list = w.listForms();
    ASSERT_EQ(list->rowCount(), 5);
    EXPECT_FALSE(list->isRowHidden(0));
    EXPECT_TRUE(list->isRowHidden(1)); // hidden entry
    EXPECT_FALSE(list->isRowHidden(2));
    EXPECT_TRUE(list->isRowHidden(3)); // unreadable entry
    EXPECT_FALSE(list->isRowHidden(4));
    auto* button = w.findChild<QPushButton*>(QStringLiteral("btnNowyPit"));
    ASSERT_TRUE(button);

    list->setCurrentCell(2, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(w.htmlInfo()->toPlainText().contains(QString::fromUtf8("nie jest zainstalowany")));
    EXPECT_NE(list->item(2, 1)->foreground().color(), list->item(0, 1)->foreground().color());

    list->setCurrentCell(0, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
