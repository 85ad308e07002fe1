// The adder, the comment editor, the choice dialog, the information window and the
// text file viewer: by script and as real windows driven with keys.

#include "QtPrinters.h"
#include "forms/model/AdderList.h"
#include "forms/window/TfrmSumator.h"
#include "forms/window/SmallDialogs.h"
#include "forms/window/TfrmSprawdzenie.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using namespace quarn::forms;
using namespace quarn::dialogs;

// Runs f on the modal window once it is active (the call that opens it blocks).
void whenModal(std::function<void(QWidget*)> f)
{
    // A zero-delay timer fires only once an event loop runs again, here the modal dialog's own
    // loop, so this must be called before the blocking call that opens the window; it queues one
    // shot only, so each modal call needs its own whenModal.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        // Without an active modal window the failure is recorded and any window found is rejected,
        // so the blocking call returns instead of hanging the test.
        if (!w || !QTest::qWaitForWindowActive(w)) {
            ADD_FAILURE() << "no modal window";
            if (w)
                static_cast<QDialog*>(w)->reject();
            return;
        }
        f(w);
        // f is expected to close the window with its own keys or clicks; a window still shown
        // counts as a failure and is rejected so the opening call can return.
        if (w->isVisible()) {
            ADD_FAILURE() << "the modal window stayed open";
            static_cast<QDialog*>(w)->reject();
        }
    });
}

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The key goes to whichever widget holds focus at the moment of the call, so a run of key()
    // calls follows the focus as the dialog moves it.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
}

// Types each character into whatever has the focus at that moment (a grid opens a
// cell editor on the first one).
void typeKeys(const QString& text)
{
    // Each character is sent as its Latin-1 value; the texts typed in these tests are plain ASCII.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// ----- adder -------------------------------------------------------------------

TEST(Adder, ListRowsAndSum)
{
    struct Case {
        double amount;
        const char* list;   // list text it opens with
        double sum;
        const char* stored; // list text kept when accepted unchanged
    };
    // Worked cases: amount 150 with an empty list becomes the row "150,00" and sum 150; with a
    // list already stored, the amount 999 is ignored and the rows give 100 + 50 = 150; in "12.5 -
    // a - b" only the first separator splits, so the description keeps "a - b"; "xyz" counts as 0;
    // and a list left unchanged is stored exactly as it came, "12.5" included.
    const Case cases[] = {
        {150, "", 150, "150,00"},                          // the box's value is row 1
        {150, "150,00", 150, "150,00"},                    // reopened: the stored line comes back
        {0, "", 0, ""},
        {-5, "", 0, ""},                                   // only an amount above 0 is taken
        {999, "100,00 - czynsz\r\n50,00", 150, "100,00 - czynsz\r\n50,00"}, // the list wins
        {0, "12.5 - a - b\r\nxyz", 12.5, "12.5 - a - b\r\nxyz"},     // first " - " splits
        {0, "   ", 0, ""},
    };
    // A fresh AdderList for each case, so no row from an earlier case reaches the sum.
    for (const Case& c : cases) {
        AdderList list;
        list.load(c.amount, QString::fromUtf8(c.list));
        EXPECT_EQ(list.sum(), c.sum) << c.list;
        EXPECT_EQ(list.listText(), QString::fromUtf8(c.stored)) << c.list;
    }
}

TEST(Adder, TypedAmountsAreRewrittenWithTwoDecimals)
{
    struct Case {
        const char* typed;
        const char* cell;
        double counts;
    };
    // Text that reads as a number is rewritten with a comma and two decimals, whether typed with a
    // point or a comma, and the space in "1 000" is dropped; unreadable text stays in the cell as
    // typed and counts as 0.
    const Case cases[] = {
        {"12.5", "12,50", 12.5}, {"12,5", "12,50", 12.5}, {"1 000", "1000,00", 1000},
        {"abc", "abc", 0},       {"", "", 0},             {"-3", "-3,00", -3},
    };
    for (const Case& c : cases) {
        AdderList list;
        list.setAmount(0, QString::fromUtf8(c.typed));
        EXPECT_EQ(list.row(0).amount, QString::fromUtf8(c.cell)) << c.typed;
        EXPECT_EQ(list.sum(), c.counts) << c.typed;
    }
    // cellAmount reads a cell's text: surrounding spaces are ignored and "1.2.3" counts as 0.
    EXPECT_EQ(AdderList::cellAmount(QStringLiteral(" 7.25 ")), 7.25);
    EXPECT_EQ(AdderList::cellAmount(QStringLiteral("1.2.3")), 0.0);
}

TEST(Adder, ScriptedRunsAcceptOrAbandon)
{
    {
        // With ScriptedAnswers alive, runAdder takes the queued replies in order without a window;
        // each block makes its own so no reply carries over.
        ScriptedAnswers answers;
        Reply rows;
        rows.lines = QStringList{QStringLiteral("100 - opis"), QStringLiteral("50")};
        answers.then(rows);
        double amount = 0;
        QString list;
        // Accepting gives the sum 100 + 50 = 150 as the amount and stores the rows with two
        // decimals, joined by CR LF.
        EXPECT_TRUE(runAdder(amount, list));
        EXPECT_EQ(amount, 150.0);
        EXPECT_EQ(list, QStringLiteral("100,00 - opis\r\n50,00"));
    }
    {
        ScriptedAnswers answers;
        // A cancelled run leaves both the amount and the stored list as they were.
        answers.thenAnswer(Answer::Cancel);
        double amount = 7;
        QString list = QStringLiteral("7,00");
        EXPECT_FALSE(runAdder(amount, list));
        EXPECT_EQ(amount, 7.0);
        EXPECT_EQ(list, QStringLiteral("7,00"));
    }
}

TEST(Adder, WindowAcceptsWithInsertAndAbandonsWithEsc)
{
    double amount = 150;
    QString list;
    QString sumShown;
    // The box's amount 150 fills row 1, so the sum label reads "150,00" before any typing.
    whenModal([&](QWidget* w) {
        auto* adder = static_cast<TfrmSumator*>(w);
        sumShown = adder->sumLabel()->text();
        // Row 1 holds the amount, so the cursor is on its description.
        EXPECT_EQ(adder->grid()->currentRow(), 0);
        EXPECT_EQ(adder->grid()->currentColumn(), 1);
        typeKeys(QStringLiteral("czynsz"));
        key(Qt::Key_Return);
        // Row 2, amount column: the new amount 12.5 makes the sum 150 + 12.5 = 162.5.
        adder->grid()->setCurrentCell(1, 0);
        typeKeys(QStringLiteral("12.5"));
        key(Qt::Key_Insert); // accepts, committing the cell being typed
    });
    EXPECT_TRUE(runAdder(amount, list));
    EXPECT_EQ(sumShown, QStringLiteral("150,00"));
    EXPECT_EQ(amount, 162.5);
    EXPECT_EQ(list, QStringLiteral("150,00 - czynsz\r\n12,50"));

    // The second run reopens with the list accepted above; Esc abandons it, so the typed "x" is
    // lost and the amount stays 162.5.
    whenModal([&](QWidget*) {
        key(Qt::Key_Delete); // the cursor is on the description: nothing to delete there
        typeKeys(QStringLiteral("x"));
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(runAdder(amount, list));
    EXPECT_EQ(amount, 162.5);
}

TEST(Adder, DeleteEmptiesTheAmountOfTheRow)
{
    double amount = 0;
    // Amount 0 with a stored list: the window opens with the list's rows, 100 + 50.
    QString list = QStringLiteral("100,00\r\n50,00 - b");
    QString sumAfterDelete;
    whenModal([&](QWidget* w) {
        auto* adder = static_cast<TfrmSumator*>(w);
        adder->grid()->setCurrentCell(0, 0);
        // Delete on an amount cell empties it, dropping the sum to 50 at once.
        key(Qt::Key_Delete);
        sumAfterDelete = adder->sumLabel()->text();
        // F2 accepts; the row whose amount was emptied has no description and is absent from the
        // stored list.
        key(Qt::Key_F2);
    });
    EXPECT_TRUE(runAdder(amount, list));
    EXPECT_EQ(sumAfterDelete, QStringLiteral("50,00"));
    EXPECT_EQ(amount, 50.0);
    EXPECT_EQ(list, QStringLiteral("50,00 - b"));
}

// ----- comment editor ------------------------------------------------------------

TEST(CommentEditor, SavedWithF2AbandonedWithEsc)
{
    whenModal([](QWidget*) {
        // The expected result shows the typed text added after the existing comment.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("druga"));
        key(Qt::Key_F2);
    });
    EXPECT_EQ(runCommentEditor(QStringLiteral("pierwsza&#&$")), QStringLiteral("pierwsza&#&$druga"));

    QString shown;
    whenModal([&](QWidget* w) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zmiana"));
        key(Qt::Key_Escape);
    });
    // Esc returns the original text even though "zmiana" was typed.
    EXPECT_EQ(runCommentEditor(QStringLiteral("a&#&$b")), QStringLiteral("a&#&$b"));
    // The editor shows each "&#&$" of the stored text as a line break.
    EXPECT_EQ(shown, QStringLiteral("a\nb"));
}

TEST(CommentEditor, Scripted)
{
    ScriptedAnswers answers;
    Reply r;
    r.text = QStringLiteral("x\r\ny");
    answers.then(r).thenAnswer(Answer::Cancel);
    // The scripted text's CR LF comes back as "&#&$"; the following Cancel returns the text passed
    // in.
    EXPECT_EQ(runCommentEditor(QStringLiteral("old")), QStringLiteral("x&#&$y"));
    EXPECT_EQ(runCommentEditor(QStringLiteral("old")), QStringLiteral("old"));
    // asked() records each request in order, so the caption of the first one can be checked.
    EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Uwagi"));
}

// ----- placement of the reused windows ------------------------------------------------

TEST(ReusedWindows, StayWhereTheUserMovedThem)
{
    // The adder and the comment editor are made once and shown again for every box: a
    // position stored by an earlier run is taken when they first open, and where the
    // user moves them is where they open next.
    struct Case {
        const char* file;
        const char* section;
        std::function<void()> run;
        int closeKey;
    };
    const Case cases[] = {
        {"quarn_sumator.ini", "mainform",
         [] {
             double amount = 1;
             QString list;
             runAdder(amount, list);
         },
         Qt::Key_Escape},
        {"druki.ini", "commentwindow", [] { runCommentEditor(QString()); }, Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        // Each case first writes a stored placement at (300, 200), so the first opening has an
        // earlier position to take; the test then checks that the user's move outlasts it.
        quarn::FormStorage stored(QString::fromUtf8(c.file), QString::fromUtf8(c.section));
        QWidget earlier;
        earlier.setGeometry(300, 200, 200, 220);
        ASSERT_TRUE(stored.savePlacement(&earlier));
        QPoint second;
        // First run: the window is moved to (37, 41) and closed with Esc, so the position is
        // expected to be kept even when the window is abandoned.
        whenModal([&](QWidget* w) {
            w->move(37, 41);
            key(c.closeKey);
        });
        c.run();
        // Second run: the position read here is where the window opened, before anything moves it.
        whenModal([&](QWidget* w) {
            second = w->pos();
            key(c.closeKey);
        });
        c.run();
        EXPECT_EQ(second, QPoint(37, 41)) << c.file;
    }
}

// ----- choice dialog -------------------------------------------------------------

TEST(ChoiceDialog, KeysAndDoubleClick)
{
    const QStringList three{QStringLiteral("Całość"), QStringLiteral("Podatnik"), QStringLiteral("Małżonek")};
    struct Case {
        int defaultIndex;
        std::function<void(QListWidget*)> act;
        int expected;
    };
    // Esc gives -1; Return and F2 give the current row; the out-of-range default 7 falls back to
    // row 0.
    const Case cases[] = {
        {0, [](QListWidget*) { key(Qt::Key_Escape); }, -1},
        {0, [](QListWidget*) { key(Qt::Key_Return); }, 0},
        {0, [](QListWidget*) { key(Qt::Key_F2); }, 0},
        {0, [](QListWidget*) { key(Qt::Key_Down); key(Qt::Key_Return); }, 1},
        {2, [](QListWidget*) { key(Qt::Key_Return); }, 2},
        {7, [](QListWidget*) { key(Qt::Key_Return); }, 0}, // an invalid default is ignored
        {0,
         [](QListWidget* list) {
             const QRect r = list->visualItemRect(list->item(2));
             // The single click makes item 2 current, and the double click on the same spot
             // accepts it.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
         },
         2},
    };
    for (const Case& c : cases) {
        QString caption;
        whenModal([&](QWidget* w) {
            caption = w->windowTitle();
            c.act(w->findChild<QListWidget*>(QStringLiteral("ListBox")));
        });
        EXPECT_EQ(askChoice(QStringLiteral("PIT-D: Które odliczenia pobrać?"), three, c.defaultIndex), c.expected)
            << c.defaultIndex;
        EXPECT_EQ(caption, QStringLiteral("PIT-D: Które odliczenia pobrać?"));
    }
    QString caption;
    whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        key(Qt::Key_Escape);
    });
    // An empty caption falls back to the default title checked below.
    askChoice(QString(), three, 0);
    EXPECT_EQ(caption, QStringLiteral("Wybierz..."));
}

TEST(ChoiceDialog, NothingToChooseAndScript)
{
    ScriptedAnswers answers;
    // With no choices the call returns -1 without asking at all, so the scripted record of
    // requests stays empty.
    EXPECT_EQ(askChoice(QStringLiteral("x"), {}, 0), -1);
    EXPECT_TRUE(answers.asked().isEmpty());
    Reply pick;
    pick.index = 1;
    // The first call then takes index 1 and the second is cancelled, giving -1.
    answers.then(pick).thenAnswer(Answer::Cancel);
    EXPECT_EQ(askChoice(QStringLiteral("x"), {QStringLiteral("a"), QStringLiteral("b")}, 0), 1);
    EXPECT_EQ(askChoice(QStringLiteral("x"), {QStringLiteral("a"), QStringLiteral("b")}, 0), -1);
    EXPECT_EQ(answers.asked().at(0).items.size(), 2);
}

TEST(ChoiceDialog, HeightGrowsWithTheChoicesUpTo75PercentOfTheScreen)
{
    struct Case {
        int choices, screen, height;
    };
    // The expected heights fit 18 pixels per choice plus 10 (1 → 28, 3 → 64, 31 → 568), capped at
    // three quarters of the screen: 32 choices would need 586, so a 768 screen gives 576 and a 601
    // screen gives 451.
    for (const Case& c : {Case{3, 768, 64}, Case{1, 768, 28}, Case{31, 768, 568}, Case{32, 768, 576},
                          Case{40, 768, 576}, Case{40, 601, 451}}) {
        EXPECT_EQ(choiceClientHeight(c.choices, c.screen), c.height) << c.choices << " " << c.screen;
    }
}

// ----- information window --------------------------------------------------------

TEST(InfoWindow, ShowsWithoutBlockingAndHides)
{
    // showInfo returns at once, so the window can be checked here without whenModal.
    showInfo(QStringLiteral("Trwa wczytywanie..."));
    QWidget* w = infoWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informacje"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbInfo"))->text(), QStringLiteral("Trwa wczytywanie..."));
    showInfo(QStringLiteral("Drugi"), QStringLiteral("Import"));
    // A second showInfo reuses the same window and takes the new caption.
    EXPECT_EQ(infoWindow(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import"));
    hideInfo();
    EXPECT_FALSE(w->isVisible());
    // Hiding a window that is already hidden is expected to do no harm.
    hideInfo();
}

// ----- text file viewer --------------------------------------------------------------

TEST(TextViewer, ShowsTheFileOrTheReadError)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("comments.txt"));
    ASSERT_TRUE(quarn::test::writeFile(file, "Uwagi do formularza\nzażółć\n"));
    QString shown, missing, caption;
    // Starts true so that the check below fails if the lambda never ran.
    bool saveVisible = true;
    whenModal([&](QWidget* w) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("Contents"))->toPlainText();
        caption = w->windowTitle();
        saveVisible = w->findChild<QWidget*>(QStringLiteral("btnSave"))->isVisible();
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
    });
    // With saving off, the save button is hidden, and closing with Exit reports no save.
    EXPECT_FALSE(showTextFile(file, QStringLiteral("Uwagi"), false));
    EXPECT_EQ(shown, QStringLiteral("Uwagi do formularza\nzażółć\n"));
    EXPECT_EQ(caption, QStringLiteral("Uwagi"));
    EXPECT_FALSE(saveVisible);

    const QString gone = dir.filePath(QStringLiteral("brak.txt"));
    whenModal([&](QWidget* w) {
        missing = w->findChild<QPlainTextEdit*>(QStringLiteral("Contents"))->toPlainText();
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
    });
    // A file that cannot be read still opens the viewer, which shows the read error with the path.
    EXPECT_FALSE(showTextFile(gone, QStringLiteral("x"), true));
    EXPECT_EQ(missing, QStringLiteral("Błąd wczytywania pliku ") + gone);
}

TEST(TextViewer, SaveWritesTheTextAndCopyFillsTheClipboard)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(quarn::test::writeFile(file, "stare"));
    whenModal([&](QWidget* w) {
        auto* contents = w->findChild<QPlainTextEdit*>(QStringLiteral("Contents"));
        contents->setPlainText(QStringLiteral("nowe"));
        contents->actions().at(0)->trigger(); // "Kopiuj do schowka"
        // Save writes the edited text rather than the file's old contents, and closes the window
        // as whenModal requires.
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
    });
    EXPECT_TRUE(showTextFile(file, QStringLiteral("x"), true));
    EXPECT_EQ(quarn::test::readFile(file), QByteArray("nowe"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("nowe"));
}

TEST(TextViewer, PrintsWithTheCaptionAsTitle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(quarn::test::writeFile(file, "do druku"));
    whenModal([&](QWidget* w) {
        // Made here, inside the modal window, so only the print request is answered, with the PDF
        // path as the reply text.
        ScriptedAnswers answers;
        answers.thenText(pdf);
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()); // printing leaves the viewer open
        ASSERT_EQ(answers.asked().size(), 1);
        EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
        EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Uwagi do formularza podatkowego"));
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
    });
    showTextFile(file, QStringLiteral("Uwagi do formularza podatkowego"), false);
    // The output starts with the PDF header, which shows that printing wrote the file.
    EXPECT_TRUE(quarn::test::readFile(pdf).startsWith("%PDF"));
}

TEST(TextViewer, FailedSaveIsNoSuccess)
{
    // A file in a folder that does not exist cannot be written: the viewer says so and
    // the call does not report a save.
    const QString file = QStringLiteral("/nonexistent-folder-zefo/x.txt");
    QString after;
    whenModal([&](QWidget* w) {
        // The failed save leaves the window open and adds the write error to the end of its text.
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
        after = w->findChild<QPlainTextEdit*>(QStringLiteral("Contents"))->toPlainText();
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
    });
    EXPECT_FALSE(showTextFile(file, QStringLiteral("x"), true));
    EXPECT_TRUE(after.endsWith(QStringLiteral("Błąd zapisu pliku ") + file));

    ScriptedAnswers answers;
    // Even a scripted Ok does not turn the failed write into a reported save.
    answers.thenAnswer(Answer::Ok);
    EXPECT_FALSE(showTextFile(file, QStringLiteral("x"), true));
}

} // namespace

namespace {

// The check window whole with findings of a long and a short text, for confirming and
// for printing: no line or button cut. The pictures are kept with ZEFO_RENDER_DIR.
TEST(CheckWindow, IsWholeWithLongFindings)
{
    // Findings of different lengths: the third is long enough to need wrapping at the window's
    // width.
    const std::vector<quarn::forms::CheckFinding> findings = {
        {1, QString::fromUtf8("NIP podatnika ma błędną cyfrę kontrolną")},
        {12, QString::fromUtf8("Nazwisko podatnika nie jest wypełnione")},
        {44, QString::fromUtf8("Przychód ze stosunku pracy jest mniejszy od kosztów uzyskania przychodu, "
                               "a dochód nie może być ujemny")},
    };
    // Both variants, for confirming and for printing, get the same checks.
    for (bool printing : {false, true}) {
        quarn::forms::TfrmSprawdzenie window(findings, printing);
        window.show();
        // Lets the layout settle after show() before any geometry is read.
        QCoreApplication::processEvents();
        // Every finding whole, the long one on more lines.
        QListWidget* list = window.list();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // No item reaches past the right edge of the viewport.
        for (int row = 0; row < list->count(); ++row)
            EXPECT_LE(list->visualItemRect(list->item(row)).right(), list->viewport()->width()) << row;
        // The long finding's row is more than 1.5 times the height of a one-line row, which shows
        // that it wrapped.
        EXPECT_GT(list->visualItemRect(list->item(2)).height(), list->visualItemRect(list->item(0)).height() * 3 / 2);
        // windowProblems lists what it finds wrong with the window, and on failure the list is
        // printed one entry per line.
        const QStringList problems = quarn::test::windowProblems(&window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        quarn::test::saveLook(&window, printing ? QStringLiteral("check-print") : QStringLiteral("check-save"));
    }
}

} // namespace
