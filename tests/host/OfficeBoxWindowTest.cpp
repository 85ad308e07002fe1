// PIT-37's tax office box (7) in the real form window, run from the main window: Ins
// there opens the program's tax office directory on the box's text and the office
// chosen goes into the box, answered once through the dialog seam and once in the real
// directory window (typed "mokotow", Enter to the list, Enter on the office); the box's
// right-click menu shows the entry with its key. Ins in another text box does nothing.

#include "MainWindowFixture.h"

#include "platform/CodePage.h"
#include "tests/forms/ModalWindowDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using namespace quarn::test;
using namespace quarn::dialogs;
using quarn::forms::test::focusBox;

// What has the focus in `window`: the application's focus widget when it lies there, else
// the widget the window gives the focus to (on a busy machine the window may be active
// before the focus has come back to it).
QWidget* focusedIn(QWidget* window)
{
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == window)
        return f;
    return window->focusWidget() ? window->focusWidget() : window;
}

// Runs `steps` on the first modal window in front other than `owner`, once it is active;
// the wait never blocks the event loop. A form's first window takes its time (the
// component and its window module load), the more so on a busy machine.
void whenModalOver(QWidget* owner, std::function<void(QWidget*)> steps, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    QTimer::singleShot(20, [owner, steps = std::move(steps), deadline]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != owner && modal->isVisible()) {
            if (!QTest::qWaitForWindowActive(modal))
                ADD_FAILURE() << "the window did not become active";
            QApplication::processEvents();
            steps(modal);
            return;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "no window came up";
            return;
        }
        whenModalOver(owner, std::move(steps), deadline);
    });
}

const char kList[] = "Urząd skarbowy;;;Siedziba;;;\r\n"
                     "WOJEWÓDZTWO MAZOWIECKIE;;;Warszawa;;;\r\n"
                     "1;Urząd Skarbowy Warszawa-Bielany;;Warszawa;;;\r\n"
                     "2;Urząd Skarbowy Warszawa-Mokotów;;Warszawa;;;\r\n"
                     ";ul. Postępu 14;;;;;\r\n"
                     "WOJEWÓDZTWO MAŁOPOLSKIE;;;Kraków;;;\r\n"
                     "1;Urząd Skarbowy Kraków-Podgórze;;Kraków;;;\r\n";

const QString kMokotow = QStringLiteral("Urząd Skarbowy Warszawa-Mokotów");

class OfficeBoxWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("help/urzedy.csv"),
                              quarn::encode(QString::fromUtf8(kList), quarn::CodePage::Cp1250)));
        for (const char* library : {"formsdb.so", "quarn_obliczenia.so", "zefo_2000.so", "quarnprintmanager.so"})
            ASSERT_TRUE(registerLibrary(binDir() + QLatin1String(library))) << library;
    }

    // A new PIT-37 from the catalogue, `steps` done in its window with box `number`
    // focused, then the form abandoned with Esc answered Tak.
    // Questions before the steps are answered by `setup_` (a step that wants the real
    // windows resets it).
    void inNewForm(int number, const std::function<void(QWidget* form, QLineEdit* box)>& steps)
    {
        setup_.emplace();
        start();
        bool ran = false;
        whenModalOver(window_.get(), [&](QWidget* form) {
            auto* box = qobject_cast<QLineEdit*>(focusBox(form, 1, number));
            EXPECT_TRUE(box && QApplication::focusWidget() == box) << number;
            if (box)
                steps(form, box);
            ran = true;
            ScriptedAnswers leave;
            leave.thenAnswer(Answer::Yes);
            form->activateWindow();
            QTest::keyClick(focusedIn(form), Qt::Key_Escape);
            if (form->isVisible())
                static_cast<QDialog*>(form)->done(-1);
        });
        newFormOf(0);
        EXPECT_TRUE(ran);
        setup_.reset();
    }

    std::optional<ScriptedAnswers> setup_;
};

} // namespace

TEST_F(OfficeBoxWindowTest, InsChoosesTheOfficeThroughTheDialogSeam)
{
    QString typedAsked, after, afterOther;
    int asked = 0;
    inNewForm(7, [&](QWidget* form, QLineEdit* box) {
        QTest::keyClicks(box, QStringLiteral("Krakow"));
        {
            ScriptedAnswers answers;
            answers.then({Answer::Ok, kMokotow, -1, {}});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            asked = static_cast<int>(answers.asked().size());
            if (asked == 1 && answers.asked().front().type == QLatin1String("wyborurzedu"))
                typedAsked = answers.asked().front().text;
            after = box->text();
            // Cancelled: the box keeps what it holds.
            answers.thenAnswer(Answer::Cancel);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            EXPECT_EQ(box->text(), kMokotow);
        }
        // Another text box (the surname, 12): Ins is no key there.
        auto* surname = qobject_cast<QLineEdit*>(focusBox(form, 1, 12));
        ASSERT_TRUE(surname);
        ScriptedAnswers none;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        EXPECT_TRUE(none.asked().isEmpty());
        afterOther = surname->text();
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(typedAsked, QStringLiteral("Krakow")) << "the directory opens on the box's text";
    EXPECT_EQ(after, kMokotow);
    EXPECT_TRUE(afterOther.isEmpty());
}

TEST_F(OfficeBoxWindowTest, InsOpensTheRealDirectoryAndEnterChooses)
{
    QString after, title;
    inNewForm(7, [&](QWidget* form, QLineEdit* box) {
        setup_.reset(); // the directory's own window
        whenModalOver(form, [&](QWidget* directory) {
            title = directory->windowTitle();
            // A letter typed in the list goes into the search box; Enter goes back to
            // the list on the office found, and Enter there chooses it.
            QTest::keyClicks(focusedIn(directory), QStringLiteral("mokotow"));
            QTest::keyClick(focusedIn(directory), Qt::Key_Return);
            if (const QByteArray png = qgetenv("ZEFO_OFFICE_CHOICE_PNG"); !png.isEmpty())
                directory->grab().save(QString::fromLocal8Bit(png));
            QTest::keyClick(focusedIn(directory), Qt::Key_Return);
            if (directory->isVisible()) {
                ADD_FAILURE() << "the directory stayed open";
                static_cast<QDialog*>(directory)->reject();
            }
        });
        QTest::keyClick(focusedIn(form), Qt::Key_Insert);
        after = box->text();
    });
    EXPECT_TRUE(title.startsWith(QStringLiteral("Urzędy Skarbowe"))) << title.toStdString();
    EXPECT_EQ(after, kMokotow);
}

// The right-click menu names the directory with its key, and its entry chooses too.
TEST_F(OfficeBoxWindowTest, ContextMenuOffersTheDirectoryWithItsKey)
{
    QStringList entries;
    QString after;
    inNewForm(7, [&](QWidget*, QLineEdit* box) {
        ScriptedAnswers answers;
        answers.then({Answer::Ok, kMokotow, -1, {}});
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* office = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->shortcut().isEmpty())
                continue;
            entries << a->text() + QLatin1Char('|') + a->shortcut().toString();
            if (a->text().startsWith(QStringLiteral("Urzędy skarbowe")))
                office = a;
        }
        ASSERT_NE(office, nullptr);
        if (const QByteArray png = qgetenv("ZEFO_OFFICE_MENU_PNG"); !png.isEmpty())
            menu->grab().save(QString::fromLocal8Bit(png));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(office).center());
        QApplication::processEvents();
        after = box->text();
    });
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Urzędy skarbowe...|Ins"), QStringLiteral("Komentarz do pola...|Ctrl+U")}));
    EXPECT_EQ(after, kMokotow);
}
