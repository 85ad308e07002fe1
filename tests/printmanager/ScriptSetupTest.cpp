// The calibration window and the sheet editor of the print manager: keys, the grid and
// the sketch, saving the script (byte for byte, or as the user's copy when the program
// folder is read-only), failed saves, and the shift reaching the printed page.

#include "tests/formsdb/FakeForm.h"

#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "print/manager/TfrmEditArkusz.h"
#include "print/manager/TfrmPrintManager.h"
#include "print/manager/TfrmUstawXY.h"
#include "print/printer/ScriptPrinter.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include "tests/support/WindowLook.h"

#include <QScrollBar>
#include <QTest>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <optional>

namespace quarn::test {

namespace {

using dialogs::Answer;
using dialogs::Kind;

// Turns a UTF-8 literal into code page 1250 bytes, the encoding the scripts are read and written
// in, so that expected file contents with Polish letters can be compared byte for byte.
QByteArray cp1250(const char* utf8)
{
    return encode(QString::fromUtf8(utf8), CodePage::Cp1250);
}

// Sends a single key press, with no release, straight to the window; sendEvent is synchronous, so
// the window's handlers have run by the time this returns and the test can check their effect at
// once.
void press(QWidget& window, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// Each test works in its own temporary folder. The script lives under program/, and the user's
// copy lives under config/, because XDG_CONFIG_HOME is pointed there. answers records every dialog
// the code under test asks.
class ScriptSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Points the configuration home into the temporary folder, so a fallback save lands at
        // userCopy() and nothing is written into the real user's settings.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        script = dir.filePath(QStringLiteral("program/pit-99.scr"));
    }
    // savedConfig was read when the fixture was built, before SetUp changed the variable.
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig); }

    QString cell(const TfrmUstawXY& window, int row, int column) const
    {
        const QTableWidgetItem* item = window.GridNumbers->item(row, column);
        // A cell with no item reads as an empty string, so checks on missing cells fail as values
        // instead of crashing.
        return item ? item->text() : QString();
    }
    QString userCopy() const { return dir.filePath(QStringLiteral("config/zefo2000/skrypty/pit-99.scr")); }

    // Loads the script into window, makes the program folder read-only, shifts the
    // first page right and presses F2 in the shown window.
    std::unique_ptr<ReadOnlyFolder> shiftInReadOnlyFolder(TfrmUstawXY& window)
    {
        // The script is loaded while the folder is still writable, and only then made read-only.
        // One Right moves page 1 by 0,5 mm, so F2 has a change to save. The folder object is
        // returned so the caller can read the original file through current().
        window.SetFile(script);
        auto folder = std::make_unique<ReadOnlyFolder>(dir.filePath(QStringLiteral("program")));
        press(window, Qt::Key_Right);
        window.show();
        press(window, Qt::Key_F2);
        return folder;
    }

    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    QString script;
    dialogs::ScriptedAnswers answers;
};

// Three pages: page 1 is at 10,20. The third PAGE line carries two extra fields, which the grid
// ignores. The leading comment line and the NAME line must survive a save unchanged.
const QByteArray kThreePages = cp1250("; wydruk próbny\r\nNAME=Deklaracja roczna\r\nPAGE 10,20\r\nT=10,10|żółw\r\n"
                                      "PAGE 0,0\r\nPAGE 5.5,7,1,1\r\nT=1,1|koniec\r\n");

// The print manager, the calibration window and the sheet editor whole at the size
// they open at: no label or button cut, none outside its window. The pictures are kept
// with ZEFO_RENDER_DIR.
TEST_F(ScriptSetup, WindowsAreWholeAtTheSizeTheyOpenAt)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    TfrmPrintManager manager;
    manager.SetFormFileName(script);
    TfrmUstawXY calibration;
    ASSERT_TRUE(calibration.SetFile(script));
    TfrmEditArkusz editor;
    editor.SetFileName(script);
    // Each name labels both the failure message and the saved picture.
    const std::pair<QWidget*, const char*> windows[] = {
        {&manager, "printmanager"}, {&calibration, "calibration"}, {&editor, "sheet-editor"}};
    for (const auto& [window, name] : windows) {
        window->show();
        // Lets layout and pending show events finish before the window is measured.
        QCoreApplication::processEvents();
        const QStringList problems = windowProblems(window);
        EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.join(u'\n').toStdString();
        saveLook(window, QString::fromLatin1(name));
        // Hidden again so that only one window is on screen while the next one is checked.
        window->hide();
    }
}

// The arrow keys move the page wherever the focus is inside the window, the sketch's
// scroll area (which scrolls with them on its own) and a button included; they are
// sent to the focused widget as a user's key strokes are.
TEST_F(ScriptSetup, ArrowKeysMoveThePageWhereverTheFocusIsInTheWindow)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    TfrmUstawXY window;
    ASSERT_TRUE(window.SetFile(script));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // dx and dy are page 1's running shift after each key, at 0,5 per key. Right gives 0,5/0,0;
    // Down gives 0,5/0,5; Left brings dx back to 0,0; Up brings dy back to 0,0.
    const struct {
        QWidget* focus;
        int key;
        const char* dx;
        const char* dy;
    } cases[] = {{window.Panel3, Qt::Key_Right, "0,5", "0,0"},
                 {window.Panel3, Qt::Key_Down, "0,5", "0,5"},
                 {window.Panel3->viewport(), Qt::Key_Left, "0,0", "0,5"},
                 {window.btnMoveUp, Qt::Key_Up, "0,0", "0,0"}};
    for (const auto& c : cases) {
        // Widgets that cannot take focus, such as the scroll area's viewport, get StrongFocus so
        // setFocus() below really moves the focus there. Other widgets keep their policy.
        c.focus->setFocusPolicy(c.focus->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus : c.focus->focusPolicy());
        c.focus->setFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused == &window || window.isAncestorOf(focused));
        // keyClick sends a press and a release to the focused widget, so each key first reaches
        // whatever has the focus.
        QTest::keyClick(focused, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(cell(window, 0, 3), QString::fromUtf8(c.dx)) << c.key;
        EXPECT_EQ(cell(window, 0, 4), QString::fromUtf8(c.dy)) << c.key;
    }
    // A scroll position of 0 shows that the scroll area did not consume Left and Right itself.
    EXPECT_EQ(window.Panel3->horizontalScrollBar()->value(), 0);
}

TEST_F(ScriptSetup, CalibrationMovesTheSelectedPageAndSavesIt)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    TfrmUstawXY window;
    ASSERT_TRUE(window.SetFile(script));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Ustawienia współrzędnych"));
    EXPECT_EQ(window.lbForm->text(), QStringLiteral("Deklaracja roczna"));
    // One row per PAGE line. The columns are page, x, y, dx and dy, each in millimetres with a
    // decimal comma and one decimal.
    ASSERT_EQ(window.GridNumbers->rowCount(), 3);
    const QStringList row3 = {QStringLiteral("3"), QStringLiteral("5,5"), QStringLiteral("7,0"), QStringLiteral("0,0"),
                              QStringLiteral("0,0")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(cell(window, 2, c), row3[c]) << c;
    // Loading selects page 1.
    EXPECT_EQ(window.Pages().CurrentPage(), 1);

    // Right, Right, Up: dx = 0,5 + 0,5 = 1,0 and dy = -0,5.
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
        press(window, key);
    EXPECT_EQ(cell(window, 0, 3), QStringLiteral("1,0"));
    EXPECT_EQ(cell(window, 0, 4), QStringLiteral("-0,5"));
    EXPECT_EQ(window.lbMove->text(), QStringLiteral("dx:1,0 dy:-0,5"));
    // The shift converted to pixels at the window's logical DPI. At 96 dpi, 1 mm is 3.78 px and
    // rounds to 4; -0,5 mm is -1.89 px and rounds to -2.
    const int dx = static_cast<int>(std::lround(1.0 * window.logicalDpiX() / 25.4));
    const int dy = static_cast<int>(std::lround(-0.5 * window.logicalDpiY() / 25.4));
    const QPoint base = window.BaseImage->pos();
    // The page image, the shapes and the texts all sit at fixed offsets from the base image and
    // all move by the same shift.
    EXPECT_EQ(window.PageImage->pos(), base + QPoint(dx + 1, dy + 1));
    EXPECT_EQ(window.Shape[3]->pos(), base + QPoint(dx + 150, dy + 230));
    EXPECT_EQ(window.Tekst[0]->pos(), base + QPoint(dx + 80, dy + 52));
    // The shift label follows the page image, 16 px above it.
    EXPECT_EQ(window.lbMove->pos(), QPoint(window.PageImage->x(), window.PageImage->y() - 16));

    // A page that does not exist selects none, and the arrows then do nothing.
    press(window, Qt::Key_7);
    // Digit keys select a page by its number. Page 7 is past the last of the three pages.
    EXPECT_EQ(window.Pages().CurrentPage(), 0);
    EXPECT_TRUE(window.GridNumbers->selectedItems().isEmpty());
    // With no page selected, this Down changes nothing: page 1 keeps dy -0,5.
    press(window, Qt::Key_Down);
    // Selects page 3, so the button moves page 3 down by 0,5 mm.
    press(window, Qt::Key_3);
    window.btnMoveDown->click();
    EXPECT_EQ(cell(window, 2, 4), QStringLiteral("0,5"));
    EXPECT_EQ(cell(window, 0, 4), QStringLiteral("-0,5"));

    // Clicking a row selects its page.
    emit window.GridNumbers->cellClicked(1, 2);
    // Clicking row 1, counting from zero, selects page 2 and all five cells of that row.
    EXPECT_EQ(window.Pages().CurrentPage(), 2);
    EXPECT_EQ(window.GridNumbers->selectedItems().size(), 5);
    EXPECT_EQ(window.GridNumbers->selectedItems().first()->row(), 1);
    press(window, Qt::Key_3);

    // F2 is pressed in the shown window, as a user would press it, and it accepts and hides the
    // window.
    window.show();
    press(window, Qt::Key_F2);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.SavedFile(), script);
    // Every page is written with its own shift, as x+dx and y+dy with a dot and two decimals. Page
    // 1 becomes 10+1=11.00 and 20-0,5=19.50; page 3 becomes 5.50 and 7+0,5=7.50, and its two extra
    // fields are not written back. All other lines keep their bytes.
    EXPECT_EQ(readFile(script), cp1250("; wydruk próbny\r\nNAME=Deklaracja roczna\r\nPAGE 11.00,19.50\r\nT=10,10|żółw\r\n"
                                       "PAGE 0.00,0.00\r\nPAGE 5.50,7.50\r\nT=1,1|koniec\r\n"));
    // A successful save into a writable folder asks nothing.
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(ScriptSetup, CalibrationEscapeAndMissingScriptWriteNothing)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    {
        TfrmUstawXY window;
        window.SetFile(script);
        window.show();
        press(window, Qt::Key_Right);
        press(window, Qt::Key_Escape);
        // Esc rejects the window and keeps the file as it was, even though the page was shifted.
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_EQ(readFile(script), kThreePages);
    }
    TfrmUstawXY window;
    // For a missing script the window shows its default label and one empty row. F2 still accepts,
    // yet no file is created.
    EXPECT_FALSE(window.SetFile(dir.filePath(QStringLiteral("program/none.scr"))));
    EXPECT_EQ(window.lbForm->text(), QStringLiteral("Formularz"));
    EXPECT_EQ(window.GridNumbers->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, 0), QString());
    press(window, Qt::Key_Right);
    window.show();
    press(window, Qt::Key_F2);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("program/none.scr"))));
}

TEST_F(ScriptSetup, CalibrationInAReadOnlyProgramFolderSavesTheUsersCopy)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    TfrmUstawXY window;
    const auto folder = shiftInReadOnlyFolder(window);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.SavedFile(), userCopy());
    // current() reads the original in the read-only folder, which is left as it was. The shift
    // went into the user's copy, where page 1 is now at 10.50,20.00.
    EXPECT_EQ(readFile(folder->current(QStringLiteral("pit-99.scr"))), kThreePages);
    EXPECT_TRUE(readFile(userCopy()).contains("\r\nPAGE 10.50,20.00\r\nT=10,10|"));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].kind, Kind::Information);
    // A single information message tells the user where the copy was put.
    EXPECT_TRUE(answers.asked()[0].text.contains(userCopy()));
}

TEST_F(ScriptSetup, AFailedSaveKeepsTheWindowOpenWithTheChanges)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    // A plain file where the copies' folder should be means that folder cannot be created, so the
    // fallback save fails as well.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("config/zefo2000/skrypty")), "blocks the copies"));
    {
        TfrmUstawXY window;
        const auto folder = shiftInReadOnlyFolder(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(cell(window, 0, 3), QStringLiteral("0,5"));
        ASSERT_EQ(answers.asked().size(), 1);
        EXPECT_EQ(answers.asked()[0].kind, Kind::Error);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Błąd!!!"));
        EXPECT_TRUE(answers.asked()[0].text.startsWith(QString::fromUtf8("Błąd zapisu formularza!\n")));
        // The length check asks for more than the fixed first line: a reason must follow it.
        EXPECT_GT(answers.asked()[0].text.size(), 26) << "says why";
        EXPECT_EQ(readFile(folder->current(QStringLiteral("pit-99.scr"))), kThreePages);
        window.close();
    }
    // The sheet editor fails the same way but with its own English texts, and it keeps the user's
    // edit in place.
    TfrmEditArkusz editor;
    editor.SetFileName(script);
    editor.show();
    // Made read-only after the editor has already loaded the script on show.
    ReadOnlyFolder folder(dir.filePath(QStringLiteral("program")));
    editor.Edytor->appendPlainText(QStringLiteral("T=5,5|nowy"));
    press(editor, Qt::Key_F2);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.Edytor->toPlainText().endsWith(QStringLiteral("T=5,5|nowy")));
    ASSERT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Error!"));
    EXPECT_TRUE(answers.asked()[1].text.startsWith(QStringLiteral("Save error!\n")));
    EXPECT_EQ(readFile(folder.current(QStringLiteral("pit-99.scr"))), kThreePages);
    editor.close();
}

TEST_F(ScriptSetup, SheetEditorLoadsAndSavesTheScript)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* append; // nullptr: no change
        int key;
        QByteArray saved;
    };
    const Case cases[] = {
        {"F2 without changes writes the same bytes", kThreePages, nullptr, Qt::Key_F2, kThreePages},
        {"F2 normalises line ends", "PAGE\nT=1,1|a\rEND", nullptr, Qt::Key_F2, "PAGE\r\nT=1,1|a\r\nEND\r\n"},
        {"an added line in Polish", kThreePages, "T=2,2|źdźbło", Qt::Key_F2,
         kThreePages + cp1250("T=2,2|źdźbło\r\n")},
        {"Esc after changes leaves the file", kThreePages, "T=2,2|x", Qt::Key_Escape, kThreePages},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(script, c.file));
        TfrmEditArkusz editor;
        editor.SetFileName(script);
        editor.show();
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edycja formularza")) << c.what;
        EXPECT_TRUE(editor.Edytor->toPlainText().contains(u'\n')) << c.what;
        if (c.append)
            editor.Edytor->appendPlainText(QString::fromUtf8(c.append));
        // The key goes to the text box, where the user types.
        press(*editor.Edytor, c.key);
        EXPECT_FALSE(editor.isVisible()) << c.what;
        EXPECT_EQ(editor.result(), c.key == Qt::Key_F2 ? QDialog::Accepted : QDialog::Rejected) << c.what;
        // The text is cleared when the editor closes, whether it saved or not.
        EXPECT_TRUE(editor.Edytor->toPlainText().isEmpty()) << c.what;
        EXPECT_EQ(readFile(script), c.saved) << c.what;
    }
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(ScriptSetup, SheetEditorOnAMissingFileSaysSoAndCreatesIt)
{
    TfrmEditArkusz editor;
    editor.SetFileName(script);
    editor.show();
    ASSERT_EQ(answers.asked().size(), 1);
    // The load error is raised when the editor is shown, not by SetFileName.
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Load error!"));
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Error!"));
    EXPECT_EQ(answers.asked()[0].kind, Kind::Error);
    EXPECT_TRUE(editor.Edytor->toPlainText().isEmpty());
    editor.Edytor->setPlainText(QStringLiteral("PAGE\nT=1,1|nowy"));
    // The program folder only now exists, so F2 can create the missing file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("program"))));
    press(editor, Qt::Key_F2);
    EXPECT_EQ(readFile(script), "PAGE\r\nT=1,1|nowy\r\n");
}

TEST_F(ScriptSetup, PrintManagerUsesTheUsersCopyFromThenOn)
{
    ASSERT_TRUE(writeFile(script, kThreePages));
    TfrmPrintManager manager;
    manager.SetFormFileName(script);
    {
        // The program folder turns read-only while the calibration window is open; the
        // window is confirmed at once, and the sheet editor is given a new text.
        std::optional<ReadOnlyFolder> folder;
        QList<dialogs::Request> asked;
        // The script hook answers every request in place of a real dialog. The calibration request
        // makes the folder read-only while that window is open, and the sheet editor request is
        // answered with a new text.
        dialogs::setScript([&](const dialogs::Request& request) {
            asked << request;
            dialogs::Reply reply;
            if (request.type == u"ustawxy")
                folder.emplace(dir.filePath(QStringLiteral("program")));
            if (request.type == u"editarkusz")
                reply.lines = QStringList{QStringLiteral("PAGE 3,4")};
            return reply;
        });
        // F5 opens the calibration window. Because its save falls back to the user's copy, the
        // manager and its printer switch to that copy.
        press(manager, Qt::Key_F5);
        EXPECT_EQ(manager.FormFileName(), userCopy());
        EXPECT_EQ(manager.ScriptPrinter().ScriptFile, userCopy());
        // F6 opens the sheet editor on the user's copy, the path asked[2] carries, so the new text
        // is written there.
        press(manager, Qt::Key_F6);
        // Clears the hook so that later dialogs go back to answers.
        dialogs::setScript({});
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked[0].type, QStringLiteral("ustawxy"));
        EXPECT_EQ(asked[1].kind, Kind::Information);
        EXPECT_EQ(asked[2].type, QStringLiteral("editarkusz"));
        EXPECT_EQ(asked[2].text, userCopy());
        EXPECT_EQ(readFile(userCopy()), "PAGE 3,4\r\n");
        ASSERT_TRUE(folder);
        EXPECT_EQ(readFile(folder->current(QStringLiteral("pit-99.scr"))), kThreePages);
    }
    // A new print run, where the form names the shipped script: the user's copy is used.
    TfrmPrintManager next;
    ComPtr<FakeForm> form(new FakeForm);
    form->scriptFile = script;
    next.SetFormObject(form.get());
    QString shown, printed;
    // Runs once Execute's event loop has started: it reads the names the manager chose, then
    // closes the run with Confirm.
    QTimer::singleShot(0, &next, [&] {
        shown = next.FormFileName();
        printed = next.ScriptPrinter().ScriptFile;
        next.Confirm();
    });
    int result = 0;
    ASSERT_TRUE(next.Execute(&result));
    // The form named the shipped script, but the user's copy found under config/ is used instead.
    EXPECT_EQ(shown, userCopy());
    EXPECT_EQ(printed, userCopy());
}

TEST_F(ScriptSetup, SheetEditorOfAMissingScriptDoesNothing)
{
    TfrmPrintManager manager;
    manager.SetFormFileName(dir.filePath(QStringLiteral("program/none.scr")));
    press(manager, Qt::Key_F6);
    // With no script file, F6 opens no editor and shows no message.
    EXPECT_TRUE(answers.asked().isEmpty());
}

// Where the word lies on the first page of a PDF, in points, by pdftotext -bbox.
QPointF wordPlace(const QString& pdf, const QString& word)
{
    QString html;
    EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &html), 0);
    // The word is placed into the pattern as it is, so it must hold no regular expression
    // characters. With no match, the captures are empty and the point is 0,0.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(word));
    const QRegularExpressionMatch m = re.match(html);
    EXPECT_TRUE(m.hasMatch()) << html.toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

TEST_F(ScriptSetup, TheShiftMovesThePrintedText)
{
    // MEASURE=MM puts the coordinates in millimetres.
    ASSERT_TRUE(writeFile(script, "MEASURE=MM\r\nPAGE 0,0\r\nT=40,50|Przesuniecie|Arial,12\r\n"));
    TScriptPrinter printer;
    printer.ScriptFile = script;
    printer.PdfFile = dir.filePath(QStringLiteral("before.pdf"));
    ASSERT_TRUE(printer.Print());
    const QPointF before = wordPlace(printer.PdfFile, QStringLiteral("Przesuniecie"));

    TfrmUstawXY window;
    window.SetFile(script);
    // Five Rights and five Downs at 0,5 mm each give a shift of 2,5 mm on each axis.
    for (int i = 0; i < 5; ++i) {
        press(window, Qt::Key_Right);
        press(window, Qt::Key_Down);
    }
    // Confirm saves without the window ever being shown.
    window.Confirm();
    ASSERT_EQ(readFile(script), "MEASURE=MM\r\nPAGE 2.50,2.50\r\nT=40,50|Przesuniecie|Arial,12\r\n");

    printer.PdfFile = dir.filePath(QStringLiteral("after.pdf"));
    ASSERT_TRUE(printer.Print());
    const QPointF after = wordPlace(printer.PdfFile, QStringLiteral("Przesuniecie"));
    // 2.5 mm in PDF points: 2.5 × 72 / 25.4 ≈ 7.09 pt. pdftotext's y grows downward, so a shift
    // down shows as a positive difference.
    const double mm25 = 2.5 * 72 / 25.4;
    EXPECT_NEAR(after.x() - before.x(), mm25, 0.05);
    EXPECT_NEAR(after.y() - before.y(), mm25, 0.05);
}

} // namespace

} // namespace quarn::test
