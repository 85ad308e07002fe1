// The preview window offscreen: zoom steps, page navigation, keys, hints and printing
// from the window; and the gradient button's bands.

#include "PageEngineSupport.h"

#include "print/preview/GradientButton.h"
#include "print/preview/PreviewForm.h"
#include "platform/FormStorage.h"
#include "tests/support/WindowLook.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace quarn::test {

namespace {

// Sends a single key press with sendEvent, so the widget has handled it before the next check
// runs; no release follows. The text argument carries the character that the + and - keys produce.
void press(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

// Fills the page box and raises editingFinished by hand, as pressing Enter or leaving the box
// would, so the form reads the number without the box needing the focus.
void typePage(TPreviewForm& form, const QString& text)
{
    form.PgNumb->setText(text);
    emit form.PgNumb->editingFinished();
}

// Pure blue for the marker boxes; checks compare only the low 24 bits, so the alpha channel never
// matters.
const QRgb kMarker = qRgb(0, 0, 255);

} // namespace

// Uses engine, messages() and pdfPath() from PageEngineTest; each test records a document and runs
// its checks inside the preview window.
class PreviewFormTest : public PageEngineTest {
protected:
    // Records pages each with a marker box one inch square at (page, 1) inches, and
    // runs the checks in the preview window the engine opens.
    void preview(int pages, const std::function<void(TPreviewForm&)>& checks)
    {
        // Inches make the box coordinates below inches on the page; P2_Sixty makes the window open
        // on its "60 %" item, index 0.
        engine.Measurement = mtInches;
        engine.StartPercent = P2_Sixty;
        ASSERT_TRUE(engine.BeginDocument());
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                engine.NewPage();
            engine.WriteText(QStringLiteral("Strona %1").arg(page), 0.5, 0.5);
            // The box spans x from page to page + 1 and y from 1 to 2 inches, so each page's
            // marker sits one inch further right and tells the pages apart.
            engine.FillBox(0, QColor(kMarker), page, 1, page + 1, 2);
        }
        // With Preview on, EndDocument calls showPreview instead of opening the window itself; the
        // hook builds the form on the stack and never runs it modally, so the checks run straight
        // through.
        engine.Preview = true;
        bool shown = false;
        engine.showPreview = [&](TMWPrintObject& e) {
            TPreviewForm form(e);
            form.resize(900, 700);
            // Applies the starting zoom; pageImage is rendered only after this.
            form.start(e.StartPercent);
            checks(form);
            // Lets the test fail if EndDocument never reached the hook.
            shown = true;
        };
        engine.EndDocument();
        EXPECT_TRUE(shown);
    }

    // Whether the marker of the page is where the page image shows it at that zoom.
    static bool showsMarkerOf(const TPreviewForm& form, int page, double zoom)
    {
        const QImage& image = form.pageImage();
        // The marker's centre in pixels at 96 per inch. For page 1 at zoom 0.52: x = 1.5 × 96 ×
        // 0.52 = 74.88, truncated to 74, and y is also 74.
        const int x = static_cast<int>((page + 0.5) * 96 * zoom);
        const int y = static_cast<int>(1.5 * 96 * zoom);
        // The bounds test makes a point off the image count as "no marker" instead of reading
        // outside it.
        return image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (kMarker & 0xFFFFFF);
    }
};

// The preview whole at the size it first opens at: no button or label cut. The picture
// is kept with ZEFO_RENDER_DIR.
TEST_F(PreviewFormTest, IsWholeAtItsFirstSize)
{
    // Events are processed after show so that layout and painting are done before windowProblems
    // inspects the widgets.
    preview(2, [](TPreviewForm& form) {
        form.resize(form.firstSize());
        form.show();
        QCoreApplication::processEvents();
        const QStringList problems = quarn::test::windowProblems(&form);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        quarn::test::saveLook(&form, QStringLiteral("preview"));
    });
}

TEST_F(PreviewFormTest, ZoomItemsShowTheirFactorsOfTheTrueSize)
{
    preview(1, [](TPreviewForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Podgląd wydruku"));
        EXPECT_EQ(form.zoomIndex(), 0);
        EXPECT_EQ(form.ZoomFactor->currentText(), QStringLiteral("60 %"));
        // "60 %" shows 52 %: 0.52 × 96 × 8.3 by 0.52 × 96 × 11.7 inches.
        EXPECT_EQ(form.pageImage().size(), QSize(414, 584));
        EXPECT_TRUE(showsMarkerOf(form, 1, 0.52));
        // Minus at the lowest item leaves the zoom alone. The key goes to the page box, so zoom
        // keys work from there too.
        press(form.PgNumb, Qt::Key_Minus, QStringLiteral("-"));
        EXPECT_EQ(form.zoomIndex(), 0);
        // Image sizes for the four higher items. The last is true size: 8.3 × 96 ≈ 797 by 11.7 ×
        // 96 ≈ 1123.
        const QSize sizes[] = {{510, 719}, {622, 876}, {749, 1056}, {797, 1123}};
        for (const QSize& size : sizes) {
            press(form.ZoomFactor, Qt::Key_Plus, QStringLiteral("+"));
            EXPECT_EQ(form.pageImage().size(), size);
        }
        // Index 4 is the top item; a further plus sent to the form itself changes neither the
        // index nor the image.
        EXPECT_EQ(form.zoomIndex(), 4);
        EXPECT_TRUE(showsMarkerOf(form, 1, 1.0));
        press(&form, Qt::Key_Plus, QStringLiteral("+"));
        EXPECT_EQ(form.zoomIndex(), 4);
        EXPECT_EQ(form.pageImage().size(), QSize(797, 1123));
    });
}

TEST_F(PreviewFormTest, PageKeysButtonsAndPageBoxMoveBetweenPages)
{
    preview(3, [](TPreviewForm& form) {
        // The last-page button's tooltip carries the page count, here 3.
        EXPECT_EQ(form.LastPage->toolTip(), QStringLiteral("koniec (3)"));
        EXPECT_EQ(form.FirstPage->toolTip(), QStringLiteral("początek"));
        EXPECT_EQ(form.PrevPage->toolTip(), QStringLiteral("wstecz"));
        EXPECT_EQ(form.NextPage->toolTip(), QStringLiteral("dalej"));
        EXPECT_EQ(form.CloseBtn->toolTip(), QStringLiteral("Zamknij podgląd"));
        EXPECT_EQ(form.PrintBtn->toolTip(), QStringLiteral("Drukuj dokument"));
        EXPECT_EQ(form.currentPage(), 1);
        // Page Down on the first page stays there.
        press(form.PgNumb, Qt::Key_PageDown);
        EXPECT_EQ(form.currentPage(), 1);
        press(form.PgNumb, Qt::Key_PageUp); // Page Up goes forward
        EXPECT_EQ(form.currentPage(), 2);
        EXPECT_EQ(form.PgNumb->text(), QStringLiteral("2"));
        // The image really changed: page 2's marker is drawn and page 1's is not.
        EXPECT_TRUE(showsMarkerOf(form, 2, 0.52));
        EXPECT_FALSE(showsMarkerOf(form, 1, 0.52));
        press(&form, Qt::Key_PageDown);
        EXPECT_EQ(form.currentPage(), 1);
        // The buttons stop at the ends: Next on the last page and Previous on the first change
        // nothing.
        form.LastPage->click();
        EXPECT_EQ(form.currentPage(), 3);
        form.NextPage->click();
        EXPECT_EQ(form.currentPage(), 3);
        form.FirstPage->click();
        EXPECT_EQ(form.currentPage(), 1);
        form.PrevPage->click();
        EXPECT_EQ(form.currentPage(), 1);

        struct Typed {
            const char* text;
            int page;
        };
        // Numbers out of range are clamped: 99 gives the last page, 0 and an empty box give page
        // 1. The box is then rewritten with the page actually shown.
        const Typed typed[] = {{"99", 3}, {"0", 1}, {"2", 2}, {"", 1}};
        for (const Typed& t : typed) {
            typePage(form, QString::fromUtf8(t.text));
            EXPECT_EQ(form.currentPage(), t.page) << t.text;
            EXPECT_EQ(form.PgNumb->text(), QString::number(t.page));
            EXPECT_TRUE(showsMarkerOf(form, t.page, 0.52)) << t.text;
        }
    });
}

TEST_F(PreviewFormTest, UnreadablePageNumberIsReportedAndThePageStays)
{
    preview(2, [this](TPreviewForm& form) {
        form.NextPage->click();
        // A number larger than an int holds is not clamped. The page stays 2 and a single message
        // is shown, beginning with the error line and quoting what was typed.
        typePage(form, QStringLiteral("99999999999"));
        EXPECT_EQ(form.currentPage(), 2);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Error in page number.\n"))) << messages().at(0).toStdString();
        EXPECT_TRUE(messages().at(0).contains(QStringLiteral("99999999999")));
    });
}

TEST_F(PreviewFormTest, ArrowKeysScrollByTenPixelsWithinTheRange)
{
    preview(1, [](TPreviewForm& form) {
        // The zoom is applied before the window shrinks to 700 by 400, so the true-size page is
        // taller than the view and the scroll range exceeds 20.
        form.ZoomFactor->setCurrentIndex(4);
        form.applyZoom();
        form.resize(700, 400);
        QScrollBar* bar = form.PreviewPane->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 20);
        // Each arrow moves 10 pixels: Up at 0 stays at 0, two Downs reach 20, and Up sent to the
        // form itself goes back to 10. Down from three short of the maximum stops at the maximum.
        press(form.PgNumb, Qt::Key_Up);
        EXPECT_EQ(bar->value(), 0);
        press(form.PgNumb, Qt::Key_Down);
        press(form.PgNumb, Qt::Key_Down);
        EXPECT_EQ(bar->value(), 20);
        press(&form, Qt::Key_Up);
        EXPECT_EQ(bar->value(), 10);
        bar->setValue(bar->maximum() - 3);
        press(&form, Qt::Key_Down);
        EXPECT_EQ(bar->value(), bar->maximum());
    });
}

TEST_F(PreviewFormTest, PrintingFromTheWindowKeepsThePreviewAtItsOwnSize)
{
    preview(2, [this](TPreviewForm& form) {
        // The print button writes the PDF; afterwards the next page still renders at 414 by 584,
        // the 60 % size, and no message was raised.
        form.PrintBtn->click();
        EXPECT_TRUE(QFile::exists(pdfPath()));
        EXPECT_TRUE(form.isVisible() || !form.result()); // the window stays
        form.NextPage->click();
        EXPECT_EQ(form.pageImage().size(), QSize(414, 584));
        EXPECT_TRUE(showsMarkerOf(form, 2, 0.52));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    });
}

TEST_F(PreviewFormTest, EscapeClosesTheWindow)
{
    preview(1, [](TPreviewForm& form) {
        form.show();
        // Escape in the page box closes the window as rejected.
        press(form.PgNumb, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    });
}

// The preview as the engine opens it: the first time about nine tenths of the screen's
// height (a whole page at true size where the screen allows); then at the size and zoom
// the user left it at. Keys go to whatever has the focus in the window.
TEST_F(PreviewFormTest, OpensAtNineTenthsOfTheScreenHeightThenAsTheUserLeftIt)
{
    // With no stored settings left, this first opening uses the default size, not one kept from an
    // earlier run.
    QFile::remove(FormStorage::resolve(QStringLiteral("quarndruki.ini")));
    engine.Measurement = mtInches;
    engine.StartPercent = P2_Sixty;
    // The real preview window opens modally inside EndDocument. The zero-delay timer fires once
    // its event loop runs, finds it as the active modal widget, and closes it with Escape sent to
    // the focused widget, letting EndDocument return.
    attachPreviewWindow(engine);
    const auto show = [&](const std::function<void(TPreviewForm&)>& inWindow) {
        ASSERT_TRUE(engine.BeginDocument());
        engine.WriteText(QStringLiteral("Strona 1"), 0.5, 0.5);
        engine.Preview = true;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            inWindow(*form);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && (focused == form || form->isAncestorOf(focused)));
            QTest::keyClick(focused, Qt::Key_Escape);
            shown = true;
        });
        engine.EndDocument();
        EXPECT_TRUE(shown);
    };

    show([](TPreviewForm& form) {
        const QRect available = form.screen()->availableGeometry();
        // Integer arithmetic: nine tenths of the available height, rounded down.
        EXPECT_EQ(form.height(), available.height() * 9 / 10);
        EXPECT_EQ(form.zoomIndex(), 0);
        // Two plus keys sent to the focused widget move the zoom from index 0 to index 2.
        for (int step = 0; step < 2; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::NoModifier);
        EXPECT_EQ(form.zoomIndex(), 2);
        form.resize(700, 500); // the user drags its corner
    });
    // The second opening restores the size and zoom left by the first; index 2 is the "80 %" item.
    show([](TPreviewForm& form) {
        EXPECT_EQ(form.size(), QSize(700, 500));
        EXPECT_EQ(form.zoomIndex(), 2);
        EXPECT_EQ(form.ZoomFactor->currentText(), QStringLiteral("80 %"));
    });
}

// Default size 100 by 40 with no focus. At 100 rows high, row r is grey trunc(255 − 1.27 r): row
// 50 gives trunc(191.5) = 191. Rows 0 and 99 hold the bevel, so only 1 to 98 are checked.
TEST(GradientButtonTest, VerticalButtonOfAHundredRowsPaintsOneBandPerRow)
{
    TGradientButton button;
    EXPECT_EQ(button.size(), QSize(100, 40));
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    button.resize(60, 100);
    const QImage image = button.grab().toImage();
    for (int row = 1; row < 99; ++row) {
        const int level = static_cast<int>(std::trunc(255 + (128 - 255) / 100.0 * row));
        EXPECT_EQ(image.pixel(30, row) & 0xFFFFFF, qRgb(level, level, level) & 0xFFFFFF) << row;
    }
    // The bevel: white above and left, black below and right.
    EXPECT_EQ(image.pixel(30, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(0, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(30, 99) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(59, 50) & 0xFFFFFF, 0u);
}

// Columns 3 and 197 are expected to show bands 1 and 98 of the black-to-red run, just inside the
// bevel at either edge.
TEST(GradientButtonTest, HorizontalButtonRunsFromLeftToRightAndDisabledDoesNotClick)
{
    TGradientButton button;
    button.setDirection(TGradientButton::horizontal);
    button.setColorStart(Qt::black);
    button.setColorEnd(Qt::red);
    button.resize(200, 30);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixel(3, 15) & 0xFFFFFF, TGradientButton::bandColor(Qt::black, Qt::red, 1).rgb() & 0xFFFFFF);
    EXPECT_EQ(image.pixel(197, 15) & 0xFFFFFF, TGradientButton::bandColor(Qt::black, Qt::red, 98).rgb() & 0xFFFFFF);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    // click() on a disabled button emits nothing, so the count stays at the one click from before.
    button.click();
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 1);
}

} // namespace quarn::test
