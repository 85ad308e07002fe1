// The tax table window: closing by "Koniec" and Esc, modal and non-blocking showing,
// and its placement in "quarndruki.ini".

#include "calc/TfrmTabelaPodatkowa.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using quarn::IniFile;
using quarn::calc::TfrmTabelaPodatkowa;

// The window stores its placement in this file, which lives in the configuration directory.
QString placementFile()
{
    return quarn::configDir() + QStringLiteral("quarndruki.ini");
}

// Runs action once the modal loop has started; should it not close the window, the
// fallback does, so a failing test never hangs.
void whenModal(std::function<void()> action)
{
    // A zero-delay timer fires only once an event loop runs. This helper is called just before
    // showModal, which blocks, so the action runs inside the modal loop.
    QTimer::singleShot(0, [action = std::move(action)] {
        action();
        // If the action left a modal window open, the failure is recorded and the window is
        // closed, so showModal returns and the test goes on.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the modal window stayed open";
            modal->close();
        }
    });
}

void pressEscape(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once, without any event loop.
    QApplication::sendEvent(target, &press);
}

class TaxTableWindow : public ::testing::Test {
protected:
    // The file is removed before and after each test, so none starts with a stored placement and
    // none leaves one behind.
    void SetUp() override { QFile::remove(placementFile()); }
    void TearDown() override { QFile::remove(placementFile()); }
};

TEST_F(TaxTableWindow, IsCaptionedSizedAndCentred)
{
    TfrmTabelaPodatkowa window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tabela podatkowa"));
    EXPECT_EQ(window.minimumSize(), QSize(416, 180));
    EXPECT_EQ(window.size(), QSize(416, 180));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is centred on the primary screen. On a 1920×1080 screen that puts it at
    // ((1920−416)/2, (1080−180)/2) = (752, 450).
    EXPECT_EQ(window.pos(), QPoint((screen.width() - 416) / 2, (screen.height() - 180) / 2));
    const auto* koniec = window.findChild<QPushButton*>(QStringLiteral("btnKoniec"));
    ASSERT_TRUE(koniec);
    EXPECT_EQ(koniec->text(), QStringLiteral("Koniec"));
}

TEST_F(TaxTableWindow, ModalWindowClosesConfirmedByKoniecAndByEscapeInTheView)
{
    TfrmTabelaPodatkowa window;
    auto* koniec = window.findChild<QPushButton*>(QStringLiteral("btnKoniec"));
    auto* viewer = window.findChild<QTextBrowser*>(QStringLiteral("HTMLViewer"));
    ASSERT_TRUE(koniec && viewer);

    // Each closer must end the modal loop with kConfirmed. Esc is tried on the view, on its
    // viewport and on the window itself.
    const std::function<void()> closers[] = {
        [&] { koniec->click(); },
        [&] { pressEscape(viewer); },          // the window sees keys before its controls
        [&] { pressEscape(viewer->viewport()); },
        [&] { pressEscape(&window); },
    };
    for (const auto& close : closers) {
        // Modality is sampled inside the timer, because once showModal returns the window is no
        // longer modal.
        bool wasModal = false;
        whenModal([&] {
            wasModal = window.isVisible() && QApplication::activeModalWidget() == &window;
            close();
        });
        // The same window is reused for every closer, so each one is also tried on a window
        // already shown and closed before.
        EXPECT_EQ(window.showModal(), TfrmTabelaPodatkowa::kConfirmed);
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(TaxTableWindow, ShowingAgainOnlyBringsTheVisibleWindowToTheFront)
{
    TfrmTabelaPodatkowa window;
    window.showNonModal();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    window.move(50, 60); // the user moves it; showing again must not put it back
    // Showing a window that is already visible must keep the position the user chose.
    window.showNonModal();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(50, 60));

    // Esc closes the non-blocking window too.
    pressEscape(window.findChild<QTextBrowser*>(QStringLiteral("HTMLViewer")));
    EXPECT_FALSE(window.isVisible());
    // Esc gives the same result as "Koniec".
    EXPECT_EQ(window.result(), TfrmTabelaPodatkowa::kConfirmed);
}

TEST_F(TaxTableWindow, ModalShowingOfTheNonBlockingWindowMakesItModal)
{
    TfrmTabelaPodatkowa window;
    // The window is already visible without blocking, and showModal must turn that same window
    // modal.
    window.showNonModal();
    bool wasModal = false;
    whenModal([&] {
        wasModal = QApplication::activeModalWidget() == &window;
        window.findChild<QPushButton*>(QStringLiteral("btnKoniec"))->click();
    });
    EXPECT_EQ(window.showModal(), TfrmTabelaPodatkowa::kConfirmed);
    EXPECT_TRUE(wasModal);
}

TEST_F(TaxTableWindow, PlacementIsStoredInBothSectionsOnCloseAndRestoredOnFirstShowing)
{
    const QRect placed(30, 40, 500, 300);
    {
        TfrmTabelaPodatkowa window;
        window.showNonModal();
        window.setGeometry(placed);
        // done closes the window, which is when the placement is stored. The window is destroyed
        // at the end of the block.
        window.done(TfrmTabelaPodatkowa::kConfirmed);
    }
    const IniFile ini(placementFile());
    // The same width and height must appear in both sections.
    for (const QString& section : {QStringLiteral("tabelapodatkowa"), QStringLiteral("tabelapodatkowa_form")}) {
        SCOPED_TRACE(section.toStdString());
        EXPECT_EQ(ini.readInteger(section, QStringLiteral("Width"), 0), 500);
        EXPECT_EQ(ini.readInteger(section, QStringLiteral("Height"), 0), 300);
    }

    // A fresh window's first showing must restore the stored geometry, position included.
    TfrmTabelaPodatkowa window;
    window.showNonModal();
    EXPECT_EQ(window.geometry(), placed);
}

TEST_F(TaxTableWindow, DestroyingStoresTheOpenWindowButNotOneNeverShown)
{
    {
        TfrmTabelaPodatkowa window;
        window.showNonModal();
        // The window is still open when the block ends, so its destruction alone must store the
        // placement.
        window.setGeometry(QRect(20, 25, 450, 250));
    }
    EXPECT_EQ(IniFile(placementFile()).readInteger(QStringLiteral("tabelapodatkowa"), QStringLiteral("Width"), 0), 450);

    // A run that never shows the table keeps the placement stored before.
    { TfrmTabelaPodatkowa window; }
    // The width 450 stored by the first window is left unchanged by the window that was never
    // shown.
    EXPECT_EQ(IniFile(placementFile()).readInteger(QStringLiteral("tabelapodatkowa"), QStringLiteral("Width"), 0), 450);
}

TEST_F(TaxTableWindow, LoadsTheLinesAsOneDocument)
{
    TfrmTabelaPodatkowa window;
    window.setTableLines({QStringLiteral("<html><body>"), QStringLiteral("<p>Lp.</p>"), QStringLiteral("</body></html>")});
    // The lines are joined with "\n", with no newline at the end, and the viewer renders only the
    // paragraph text.
    EXPECT_EQ(window.tableHtml(), QStringLiteral("<html><body>\n<p>Lp.</p>\n</body></html>"));
    EXPECT_EQ(window.findChild<QTextBrowser*>(QStringLiteral("HTMLViewer"))->toPlainText(), QStringLiteral("Lp."));
}

} // namespace
