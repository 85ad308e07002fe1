// The help window: loading pages, caption and header, history with "Wstecz" and
// "Dalej", links, closing, modal and non-blocking showing, and its placement.

#include "forms/help/TfrmViewHTML.h"

#include "HelpTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include <functional>

namespace {

using quarn::dialogs::Kind;
using quarn::dialogs::ScriptedAnswers;
using quarn::forms::TfrmViewHTML;
using quarn::forms::test::page;
using quarn::forms::test::PageDir;
using quarn::forms::test::whenModal;

// The stored window placement lives in this file under the configuration folder.
QString placementFile()
{
    return quarn::configDir() + QStringLiteral("viewhtmlhelp.ini");
}

void pressEscape(QWidget* target)
{
    // sendEvent delivers the key synchronously, so its effect is visible as soon as the call
    // returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

QPushButton* button(const TfrmViewHTML& window, const char* name)
{
    // Returns nullptr when the window has no button of that name.
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the placement file before and after every test keeps a size stored by one test
        // from changing the default size checked in another.
        QFile::remove(placementFile());
        first_ = pages_.write(QStringLiteral("first.html"), page(QStringLiteral("Pierwsza"), QStringLiteral("<p>jeden</p>")));
        second_ = pages_.write(QStringLiteral("second.html"), page(QStringLiteral("Druga"), QStringLiteral("<p>dwa</p>")));
        // The page in "sub" gives a second folder, for the "../second.html" link and for the
        // picture saved beside a page there.
        third_ = pages_.write(QStringLiteral("sub/third.html"), page(QStringLiteral("Trzecia"), QStringLiteral("<p>trzy</p>")));
    }
    void TearDown() override { QFile::remove(placementFile()); }

    QString text() const { return window_.view()->toPlainText(); }

    PageDir pages_;
    QString first_, second_, third_;
    TfrmViewHTML window_;
};

TEST_F(HelpWindow, IsLaidOutAsTheHelpWindow)
{
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Informacje..."));
    // This default size holds only because SetUp removed any stored placement.
    EXPECT_EQ(window_.size(), QSize(647, 430));
    EXPECT_FALSE(window_.isVisible());
    const std::pair<const char*, const char*> buttons[] = {
        {"btnOK", "ESC Zamknij"}, {"btnWstecz", "Wstecz"}, {"btnDalej", "Dalej"}};
    for (const auto& [name, caption] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(button(window_, name));
        EXPECT_EQ(button(window_, name)->text(), QString::fromUtf8(caption));
    }
    // "ESC Zamknij" at the left, "Wstecz" and "Dalej" at the right edge.
    window_.show();
    EXPECT_LT(button(window_, "btnOK")->x(), button(window_, "btnWstecz")->x());
    EXPECT_LT(button(window_, "btnWstecz")->x(), button(window_, "btnDalej")->x());
    // The forward button ends within 20 pixels of the window's right edge.
    EXPECT_GT(button(window_, "btnDalej")->geometry().right(), window_.width() - 20);
    window_.hide();

    const auto* status = window_.findChild<QLabel*>(QStringLiteral("lbStatus"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QStringLiteral(" ESC Koniec   PgUp Wstecz   PgDn  Dalej      "));

    QTextBrowser* view = window_.view();
    EXPECT_EQ(view->objectName(), QStringLiteral("htmlLite"));
    EXPECT_EQ(view->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(view->font().pointSize(), 10);
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(view->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(HelpWindow, LoadingShowsThePageAndTakesItsTitleAsCaption)
{
    window_.setHeader(QStringLiteral("Instrukcja obsługi"));
    EXPECT_EQ(window_.header(), QStringLiteral("Instrukcja obsługi"));
    window_.loadFile(first_);
    EXPECT_EQ(text(), QStringLiteral("jeden"));
    EXPECT_EQ(window_.fileName(), first_);
    // The header set before loading is replaced by the page's title.
    EXPECT_EQ(window_.header(), QStringLiteral("Pierwsza")); // the page title wins

    // A page without a title leaves the caption empty.
    const QString untitled = pages_.write(QStringLiteral("untitled.html"), page({}, QStringLiteral("bez tytułu")));
    window_.setHeader(QStringLiteral("Nagłówek"));
    window_.loadFile(untitled);
    EXPECT_EQ(text(), QStringLiteral("bez tytułu"));
    EXPECT_EQ(window_.header(), QString());
}

TEST_F(HelpWindow, AMissingFileEmptiesTheViewAndChangesNothingElse)
{
    window_.loadFile(first_);
    window_.setHeader(QStringLiteral("Nagłówek"));
    // Three loads that fail: a missing file, an empty name and a folder; each empties the view and
    // keeps the file name, header and single history entry from first_.
    for (const QString& missing : {pages_.path(QStringLiteral("brak.html")), QString(), pages_.path(QStringLiteral("sub"))}) {
        SCOPED_TRACE(missing.toStdString());
        window_.loadFile(missing);
        EXPECT_EQ(text(), QString());
        EXPECT_EQ(window_.fileName(), first_);
        EXPECT_EQ(window_.header(), QStringLiteral("Nagłówek"));
        EXPECT_EQ(window_.history().entries().size(), 1);
    }
}

TEST_F(HelpWindow, WsteczAndDalejWalkThreeLoadedPages)
{
    // Shown first because opening the window starts a new history; loading afterwards records all
    // three pages.
    window_.showHelp();
    for (const QString& file : {first_, second_, third_})
        window_.loadFile(file);
    QPushButton* back = button(window_, "btnWstecz");
    QPushButton* forward = button(window_, "btnDalej");

    struct Step {
        QPushButton* button;
        const char* shown;
        const char* caption;
    };
    // Each step clicks a button and checks the text and caption; clicks at either end of the
    // history leave the page unchanged.
    const Step steps[] = {
        {forward, "trzy", "Trzecia"}, // nothing newer: stays
        {back, "dwa", "Druga"},
        {back, "jeden", "Pierwsza"},
        {back, "jeden", "Pierwsza"}, // nothing older: stays
        {forward, "dwa", "Druga"},
        {forward, "trzy", "Trzecia"},
        {forward, "trzy", "Trzecia"},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(n++);
        step.button->click();
        EXPECT_EQ(text(), QString::fromUtf8(step.shown));
        EXPECT_EQ(window_.header(), QString::fromUtf8(step.caption));
    }

    // A page loaded after going back replaces the pages ahead.
    back->click();
    back->click(); // on the first
    // Loading third from first drops second and the old third, leaving third then first; the
    // forward click finds nothing newer and stays on third.
    window_.loadFile(third_);
    forward->click();
    EXPECT_EQ(text(), QStringLiteral("trzy"));
    back->click();
    EXPECT_EQ(text(), QStringLiteral("jeden"));
    EXPECT_EQ(window_.fileName(), first_); // moving in the history loads as by name
    window_.closeHelp();
}

TEST_F(HelpWindow, OpeningTheWindowStartsANewHistory)
{
    window_.loadFile(first_);
    window_.loadFile(second_); // while hidden
    // Opening the window restarts the history from the file on screen, so the two loads made while
    // hidden are forgotten and Wstecz stays on "dwa".
    window_.showHelp();
    EXPECT_EQ(window_.history().entries(), QStringList({window_.shownFile()}));
    button(window_, "btnWstecz")->click();
    EXPECT_EQ(text(), QStringLiteral("dwa"));
    window_.loadFile(third_);
    window_.closeHelp();
    // Reopened after showing third: the history restarts from third, so Wstecz has nothing older
    // to go to.
    window_.showHelp(); // opened again: what was seen before is forgotten
    button(window_, "btnWstecz")->click();
    EXPECT_EQ(text(), QStringLiteral("trzy"));
    window_.closeHelp();
}

TEST_F(HelpWindow, FollowsLinksIntoTheHistoryAndOpensAnchors)
{
    const QString index = pages_.write(
        QStringLiteral("index.html"),
        page(QStringLiteral("Spis"), QStringLiteral("<p><a href=\"sub/third.html\">trzecia</a></p>"
                                                    "<p><a href=\"#dol\">na dół</a></p>")));
    window_.showHelp();
    window_.loadFile(index);
    // Emitting the signal runs the window's link handling as a click would, without needing the
    // link's position on screen.
    emit window_.view()->anchorClicked(QUrl(QStringLiteral("sub/third.html")));
    EXPECT_EQ(text(), QStringLiteral("trzy"));
    EXPECT_EQ(window_.header(), QStringLiteral("Trzecia"));
    // A link relative to the page shown now.
    emit window_.view()->anchorClicked(QUrl(QStringLiteral("../second.html#koniec")));
    EXPECT_EQ(text(), QStringLiteral("dwa"));
    EXPECT_EQ(window_.fileName(), pages_.path(QStringLiteral("second.html")));

    button(window_, "btnWstecz")->click();
    EXPECT_EQ(text(), QStringLiteral("trzy"));
    button(window_, "btnWstecz")->click();
    // Two steps back pass third and reach the index page, whose title is "Spis".
    EXPECT_EQ(window_.header(), QStringLiteral("Spis"));

    // An anchor in the same page moves nothing in the history.
    emit window_.view()->anchorClicked(QUrl(QStringLiteral("#dol")));
    EXPECT_EQ(window_.header(), QStringLiteral("Spis"));
    // The history still holds index, third and second: the fragment-only link added nothing.
    EXPECT_EQ(window_.history().entries().size(), 3);
    // A link to a missing page empties the view like a missing file by name.
    emit window_.view()->anchorClicked(QUrl(QStringLiteral("nie-ma.html")));
    EXPECT_EQ(text(), QString());
    window_.closeHelp();
}

TEST_F(HelpWindow, ShowsPicturesBesideThePageAndPreformattedTextInCourierNew)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(pages_.path(QStringLiteral("sub/obrazek.png"))));
    const QString withPicture = pages_.write(
        QStringLiteral("sub/picture.html"),
        page(QStringLiteral("Obraz"), QStringLiteral("<p><img src=\"obrazek.png\"></p><pre>kod 123</pre>")));
    window_.loadFile(withPicture);

    // The relative image name is resolved against the loaded page's folder "sub", so the 4 by 3
    // picture comes back as file bytes.
    const QVariant loaded = window_.view()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("obrazek.png")));
    QImage image;
    ASSERT_TRUE(image.loadFromData(loaded.toByteArray()));
    EXPECT_EQ(image.size(), QSize(4, 3));

    const QTextDocument* document = window_.view()->document();
    bool sawPre = false;
    // Finds the block holding the preformatted text and checks the first font family of its first
    // fragment.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text() == QStringLiteral("kod 123")) {
            sawPre = true;
            const QTextCharFormat format = block.begin().fragment().charFormat();
            EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
        }
    }
    EXPECT_TRUE(sawPre);
}

TEST_F(HelpWindow, ReadsPagesInCodePage1250)
{
    // Unlike pages built by page(), this one has no charset meta, so the window must choose the
    // encoding itself.
    const QString old = pages_.write(QStringLiteral("stara.html"),
                                     "<html><head><title>Ustawa</title></head><body>\xAF\xF3\xB3w</body></html>");
    window_.loadFile(old);
    EXPECT_EQ(text(), QStringLiteral("Żółw"));
}

TEST_F(HelpWindow, ClosesWithResultOneByButtonEscapeAndCloseHelp)
{
    window_.loadFile(first_);
    QTextBrowser* view = window_.view();
    // Five ways to close; each runs inside the modal loop of showHelpModal and must end it with
    // result kClosed.
    const std::function<void()> closers[] = {
        [&] { button(window_, "btnOK")->click(); },
        [&] { pressEscape(view); }, // the window sees keys before its controls
        [&] { pressEscape(view->viewport()); },
        [&] { pressEscape(&window_); },
        [&] { window_.closeHelp(); },
    };
    for (const auto& close : closers) {
        bool wasModal = false;
        whenModal([&] {
            // Recorded before closing: the window must be visible and be the active modal widget.
            wasModal = window_.isVisible() && QApplication::activeModalWidget() == &window_;
            close();
        });
        EXPECT_TRUE(window_.showHelpModal());
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(window_.isVisible());
        EXPECT_EQ(window_.result(), TfrmViewHTML::kClosed);
    }
    // Esc closes the window opened without blocking too.
    window_.showHelp();
    pressEscape(view);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(HelpWindow, ModalShowingWarnsWhenTheLastFileIsGone)
{
    ScriptedAnswers answers;
    // With nothing loaded the warning names no file; after first_ is deleted it names that path,
    // and both calls return false without showing the window.
    EXPECT_FALSE(window_.showHelpModal()); // nothing loaded yet
    window_.loadFile(first_);
    QFile::remove(first_);
    EXPECT_FALSE(window_.showHelpModal());
    ASSERT_EQ(answers.asked().size(), 2);
    const QString names[] = {QString(), first_};
    for (int i = 0; i < 2; ++i) {
        const auto& asked = answers.asked()[i];
        EXPECT_EQ(asked.type, QStringLiteral("message"));
        EXPECT_EQ(asked.kind, Kind::Warning);
        EXPECT_EQ(asked.caption, QStringLiteral("Uwaga!"));
        EXPECT_EQ(asked.text, QStringLiteral("Nie znaleziono pliku pomocy\n") + names[i]);
    }
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(HelpWindow, ShowingAgainBringsTheVisibleWindowToTheFrontWhereItIs)
{
    window_.loadFile(first_);
    window_.showHelp();
    ASSERT_TRUE(window_.isVisible());
    EXPECT_FALSE(window_.isModal());
    // The window is moved so the second showHelp can be checked to keep it where it is.
    window_.move(50, 60);
    window_.showHelp();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.pos(), QPoint(50, 60));

    // Shown modally while open without blocking: it becomes modal.
    bool wasModal = false;
    // showHelpModal on a window already open without blocking must make it modal; closing it ends
    // the loop.
    whenModal([&] {
        wasModal = QApplication::activeModalWidget() == &window_;
        window_.closeHelp();
    });
    EXPECT_TRUE(window_.showHelpModal());
    EXPECT_TRUE(wasModal);
}

TEST_F(HelpWindow, CloseHelpOnAHiddenWindowDoesNothing)
{
    window_.loadFile(first_);
    // The 7 survives closeHelp on a hidden window, showing the closing steps did not run.
    window_.setResult(7);
    window_.closeHelp();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(window_.result(), 7);
    EXPECT_FALSE(QFile::exists(placementFile())); // not even the placement is stored
}

TEST_F(HelpWindow, OpenedFromAModalWindowItTakesInput)
{
    // A form being edited runs modally; help opened from it must still be usable.
    window_.loadFile(first_);
    // The dialog stands in for a form running modally; the help window is opened from inside its
    // loop.
    QDialog form;
    form.resize(200, 100);
    bool closedByClick = false;
    whenModal([&] {
        window_.showHelp();
        QPushButton* ok = button(window_, "btnOK");
        const QPoint at = ok->mapTo(&window_, ok->rect().center());
        // The click goes through the window's input handling, where a window blocked by a modal
        // dialog drops mouse input, unlike QAbstractButton::click().
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        closedByClick = !window_.isVisible();
        window_.closeHelp();
        // Both the help window and the dialog are closed here so form.exec() returns.
        form.done(0);
    });
    form.exec();
    EXPECT_TRUE(closedByClick);
}

TEST_F(HelpWindow, PlacementIsStoredOnCloseAndRestoredOnFirstShowing)
{
    const QRect placed(30, 40, 500, 300);
    {
        // Scoped so this window is gone before the file is read and a second window is created.
        TfrmViewHTML window;
        window.showHelp();
        window.setGeometry(placed);
        window.closeHelp();
    }
    const quarn::IniFile ini(placementFile());
    // Size is stored under "mainform" as Width and Height; the default 0 makes a missing key fail.
    EXPECT_EQ(ini.readInteger(QStringLiteral("mainform"), QStringLiteral("Width"), 0), 500);
    EXPECT_EQ(ini.readInteger(QStringLiteral("mainform"), QStringLiteral("Height"), 0), 300);

    TfrmViewHTML again;
    again.showHelp();
    // A new window takes the stored size when first shown.
    EXPECT_EQ(again.size(), placed.size());
    again.closeHelp();
}

} // namespace
