// The box controls on their own: colours, the own caption label, the highlighted
// caption, the comment marker, masked typing and the numeric box's texts.

#include "QtPrinters.h"
#include "forms/window/Contrast.h"
#include "forms/window/QuarnCalcEdit.h"
#include "forms/window/QuarnEdit.h"
#include "tests/support/Palettes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace {

using namespace quarn::forms;

QColor background(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

QColor textColour(const QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

class EditControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(400, 300);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    QWidget window_;
};

TEST_F(EditControls, BackgroundFollowsEnablingAndFocus)
{
    auto* edit = new QuarnEdit(&window_);
    auto* other = new QuarnEdit(&window_);
    edit->show();
    other->show();
    EXPECT_EQ(background(edit), edit->colorNormal());
    edit->setEnabled(false);
    EXPECT_EQ(background(edit), edit->colorDisabled());
    edit->setEnabled(true);
    EXPECT_EQ(background(edit), edit->colorNormal());
    edit->setFocus();
    EXPECT_EQ(background(edit), QColor(Qt::yellow));
    other->setFocus();
    EXPECT_EQ(background(edit), edit->colorNormal());

    auto* disabledAtStart = new QuarnCalcEdit;
    disabledAtStart->setEnabled(false);
    EXPECT_EQ(background(disabledAtStart), disabledAtStart->colorDisabled());
    delete disabledAtStart;
}

TEST_F(EditControls, OwnLabelIsPlacedByItsAlignment)
{
    auto* edit = new QuarnEdit(&window_);
    edit->setGeometry(100, 100, 80, 20);
    edit->show();
    edit->setEditLabel(QStringLiteral("Nazwisko"));
    QLabel* label = edit->label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parentWidget(), &window_);
    EXPECT_EQ(label->buddy(), edit);
    const int w = label->width(), lh = label->height();
    struct Case {
        EditLabelAlign align;
        QPoint at;
    };
    edit->setEditLabelLeft(5);
    edit->setEditLabelTop(-7);
    for (const Case& c : {Case{EditLabelAlign::TopLeft, {100, 100 - lh}}, Case{EditLabelAlign::TopRight, {180 - w, 100 - lh}},
                          Case{EditLabelAlign::BottomLeft, {100, 120}}, Case{EditLabelAlign::BottomRight, {180 - w, 120}},
                          Case{EditLabelAlign::Left, {100 - w - 2, 100}}, Case{EditLabelAlign::Right, {182, 100}},
                          Case{EditLabelAlign::Relative, {105, 93}}}) {
        edit->setEditLabelAlign(c.align);
        EXPECT_EQ(label->pos(), c.at) << static_cast<int>(c.align);
    }
    // The label follows the box.
    edit->setEditLabelAlign(EditLabelAlign::Right);
    edit->move(10, 50);
    EXPECT_EQ(label->pos(), QPoint(92, 50));
    // A fixed width wraps.
    edit->setEditLabelWidth(30);
    EXPECT_EQ(label->width(), 30);
    EXPECT_TRUE(label->wordWrap());
    // Empty caption removes the label; a new caption makes a new one in place.
    edit->setEditLabel(QString());
    EXPECT_EQ(edit->label(), nullptr);
    edit->setEditLabel(QStringLiteral("Imię"));
    ASSERT_TRUE(edit->label());
    EXPECT_EQ(edit->label()->pos(), QPoint(92, 50));
}

TEST_F(EditControls, FocusLightsUpTheOwnOrTheLinkedCaption)
{
    auto* first = new QuarnEdit(&window_);
    auto* second = new QuarnEdit(&window_);
    auto* elsewhere = new QuarnEdit(&window_);
    for (QuarnEdit* e : {first, second, elsewhere})
        e->show();
    first->setEditLabel(QStringLiteral("Przychód"));
    second->setEditLabel(QStringLiteral("Koszty"));
    second->setLinkToControlLabel(first);
    const QColor normal = textColour(first->label());

    first->setFocus();
    EXPECT_EQ(textColour(first->label()), QColor(0x80, 0, 0));
    second->setFocus();
    EXPECT_EQ(textColour(first->label()), QColor(0x80, 0, 0)); // the linked caption
    EXPECT_EQ(textColour(second->label()), normal);
    elsewhere->setFocus();
    EXPECT_EQ(textColour(first->label()), normal);
}

TEST_F(EditControls, CommentMarkerIsTenRedPixelsAlsoWhileFocused)
{
    auto* edit = new QuarnEdit(&window_);
    edit->setGeometry(10, 10, 100, 24);
    edit->show();
    auto redPixels = [&] {
        // A red dark enough to stand out from the background of the moment.
        const QColor red = edit->markerColor();
        EXPECT_EQ(red.hue(), 0);
        EXPECT_GE(red.red(), 180);
        const QImage image = edit->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == red ? 1 : 0;
        return n;
    };
    EXPECT_EQ(redPixels(), 0);
    edit->setCommented(true);
    EXPECT_EQ(redPixels(), 10);
    edit->setFocus();
    EXPECT_EQ(redPixels(), 10);
}

TEST_F(EditControls, MaskedTypingKeepsTheLiteralsInPlace)
{
    auto* edit = new QuarnEdit(&window_);
    edit->setEditMask(QStringLiteral("999-999-99-99;1;_"));
    edit->show();
    edit->setFocus();
    EXPECT_EQ(edit->displayText(), QStringLiteral("___-___-__-__"));
    QTest::keyClicks(edit, QStringLiteral("52600012"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("526-000-12-__"));
    EXPECT_EQ(QuarnEdit::qtInputMask(EditMask(QStringLiteral("\\2\\0##;1;_"))), QStringLiteral("2\\0##;_"));
    EXPECT_EQ(QuarnEdit::qtInputMask(EditMask(QStringLiteral("0000;1;_"))), QStringLiteral("9999;_"));
}

TEST_F(EditControls, BoundMaskedBoxRoundTripsItsShownText)
{
    Box box([] {
        BoxDef d;
        d.number = 22;
        d.kind = BoxKind::Masked;
        d.mask = QStringLiteral("##-###;1;_");
        return d;
    }());
    auto* edit = new QuarnEdit(&window_);
    edit->bind(&box);
    edit->show();
    box.setText(QStringLiteral("0095"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("00-95_"));
    edit->setFocus();
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_EQ(box.text(), QStringLiteral("00-950"));
    edit->bind(nullptr);
}

TEST_F(EditControls, NumericBoxShowsFormatWhenLeftAndPlainDigitsWhileEdited)
{
    Box box([] {
        BoxDef d;
        d.number = 44;
        d.kind = BoxKind::Numeric;
        d.displayFormat = QStringLiteral(",0.00");
        return d;
    }());
    auto* edit = new QuarnCalcEdit(&window_);
    auto* other = new QuarnEdit(&window_);
    edit->bind(&box);
    edit->show();
    other->show();
    box.setValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1 234,50"));
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12.345x"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,34")); // "." typed as the separator; a third decimal, letters refused
    EXPECT_EQ(box.value(), 12.34);
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
    box.setValue(0);
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
    edit->setFocus();
    EXPECT_EQ(edit->text(), QString());
    edit->bind(nullptr);
}

BoxDef numericBox(int decimals, bool negative)
{
    BoxDef d;
    d.number = 48;
    d.kind = BoxKind::Numeric;
    d.displayFormat = decimals ? QStringLiteral(",0.00") : QStringLiteral(",0");
    d.decimals = decimals;
    d.negative = negative;
    return d;
}

TEST_F(EditControls, NumericBoxTakesOnlyWellFormedNumbers)
{
    struct Case {
        const char* typed;
        const char* shown; // while still focused
        int decimals;
        bool negative;
    };
    const Case cases[] = {
        {"12,3,4", "12,34", 2, false},            // a second separator is refused
        {"12.3.4", "12,34", 2, false},
        {"5-5", "55", 2, true},                   // a sign only in front
        {"-5", "5", 2, false},                    // an advance cannot be negative
        {"-5,5", "-5,5", 2, true},
        {"1,234", "1,23", 2, false},              // no more decimals than the box has
        {"12,5", "125", 0, false},                // a box of whole złoty has no separator
        {"123456789012345678", "1234567890123", 2, false}, // thirteen digits before the separator
        {"9999999999999,99", "9999999999999,99", 2, false},
        {"1 234", "1234", 2, false},
    };
    for (const Case& c : cases) {
        Box box(numericBox(c.decimals, c.negative));
        auto* edit = new QuarnCalcEdit(&window_);
        edit->bind(&box);
        edit->show();
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(box.value(), parseBoxNumber(QString::fromLatin1(c.shown)).value_or(-1)) << c.typed;
        edit->bind(nullptr);
        delete edit;
    }
}

TEST_F(EditControls, PastedTextThatDoesNotFitIsRefusedWhole)
{
    Box box(numericBox(2, false));
    auto* edit = new QuarnCalcEdit(&window_);
    edit->bind(&box);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("7"));
    for (const char* pasted : {"12,3,4", "-500", "1,234", "12345678901234", "12a", "1e5"}) {
        edit->insert(QString::fromLatin1(pasted)); // what pasting does with the clipboard's text
        EXPECT_EQ(edit->text(), QStringLiteral("7")) << pasted;
    }
    edit->insert(QStringLiteral("00,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("700,5"));
    EXPECT_EQ(box.value(), 700.5);
    edit->bind(nullptr);
}

TEST_F(EditControls, StoredAmountsOutsideTheLimitsCanBeShortened)
{
    // A negative or a fifteen-digit amount from an older stored form shows as it is
    // and can be edited down, never further out.
    Box box(numericBox(2, false));
    auto* edit = new QuarnCalcEdit(&window_);
    edit->bind(&box);
    edit->show();
    box.setValue(-123456789012345);
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("-123456789012345"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("-12345678901234"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901234"));
    EXPECT_EQ(box.value(), 12345678901234);
    edit->bind(nullptr);
}

TEST_F(EditControls, CalculatorOpensWithTheClickKeyAndComputes)
{
    auto* edit = new QuarnCalcEdit(&window_);
    edit->setClickKey(QKeySequence(Qt::Key_Insert));
    edit->show();
    edit->setValue(10);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Insert);
    ASSERT_TRUE(edit->calculatorOpen());
    QTest::keyClicks(edit, QStringLiteral("*3"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->value(), 30.0);
    EXPECT_TRUE(edit->calculatorOpen());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->calculatorOpen());
    // The button opens it too.
    edit->setButtonWidth(20);
    EXPECT_TRUE(edit->button()->isVisible());
    QTest::mouseClick(edit->button(), Qt::LeftButton);
    EXPECT_TRUE(edit->calculatorOpen());
}

} // namespace

namespace {

// The colours a grab of the box shows where mark() changed it, all of them exactly.
std::set<QRgb> colorsAdded(QuarnEditBase& box, const std::function<void(bool)>& mark)
{
    mark(false);
    const QImage before = box.grab().toImage();
    mark(true);
    const QImage after = box.grab().toImage();
    mark(false);
    std::set<QRgb> added;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                added.insert(after.pixel(x, y));
    return added;
}

// Everything a box shows keeps a contrast of at least 4.5:1 against what it stands on,
// in a light and a dark palette and in each state of the box: the typed text, the box
// number, the invalid frame and the comment marker on the normal, the focus's and a
// computed box's background, and the caption, plain and lit up by the focus, on the
// window. The colours are those the widgets use: their palettes, what they paint.
TEST(EditColours, EverythingKeepsItsContrastInLightAndDarkPalettes)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    const QPalette saved = QApplication::palette();
    for (const auto& [paletteName, palette] : {std::pair{"light", quarn::test::lightPalette()}, std::pair{"dark", quarn::test::darkPalette()}}) {
        QApplication::setPalette(palette);
        QWidget top;
        top.resize(300, 200);
        auto* other = new QuarnEdit(&top);
        auto* box = new QuarnEdit(&top);
        box->setGeometry(20, 40, 160, 24);
        box->setEditLabel(QStringLiteral("Przychód"));
        box->setBoxNumber(44);
        box->setNumberShown(true);
        top.show();
        QApplication::setActiveWindow(&top);
        const QColor window = top.palette().color(QPalette::Window);

        const struct {
            const char* name;
            std::function<void()> enter;
        } states[] = {
            {"normal", [&] { other->setFocus(); }},
            {"focused", [&] { box->setFocus(); }},
            {"computed", [&] { other->setFocus(); box->setEnabled(false); }},
        };
        for (const auto& state : states) {
            SCOPED_TRACE(std::string(paletteName) + " " + state.name);
            box->setEnabled(true);
            state.enter();
            QApplication::processEvents();
            ASSERT_EQ(box->hasFocus(), std::string(state.name) == "focused");
            const QPalette::ColorGroup group = box->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QColor base = box->palette().color(group, QPalette::Base);
            EXPECT_EQ(base, box->background());
            EXPECT_GE(contrastRatio(base, box->palette().color(group, QPalette::Text)), kReadableContrast) << "text";
            EXPECT_GE(contrastRatio(base, box->numberColor()), kReadableContrast) << "box number";
            const QLabel* caption = box->label();
            ASSERT_NE(caption, nullptr);
            EXPECT_GE(contrastRatio(window, caption->palette().color(QPalette::WindowText)), kReadableContrast)
                << "caption";

            const std::set<QRgb> frame = colorsAdded(*box, [&](bool on) { box->setInvalid(on); });
            const std::set<QRgb> marker = colorsAdded(*box, [&](bool on) { box->setCommented(on); });
            ASSERT_FALSE(frame.empty());
            ASSERT_FALSE(marker.empty());
            for (QRgb c : frame)
                EXPECT_GE(contrastRatio(base, QColor(c)), kReadableContrast) << "invalid frame " << QColor(c).name().toStdString();
            for (QRgb c : marker)
                EXPECT_GE(contrastRatio(base, QColor(c)), kReadableContrast) << "comment marker " << QColor(c).name().toStdString();
            // Still red, and the blue still blue: the hue says what the mark means.
            EXPECT_EQ(QColor(*marker.begin()).hue(), 0);
            EXPECT_NEAR(box->numberColor().hue(), QColor(0x33, 0x44, 0x88).hue(), 6);
        }
        // The focus stands out from the normal background, and a computed box too.
        box->setEnabled(true);
        box->setFocus();
        QApplication::processEvents();
        const QColor focus = box->background();
        other->setFocus();
        QApplication::processEvents();
        EXPECT_NE(focus, box->background()) << paletteName;
        box->setEnabled(false);
        EXPECT_NE(box->palette().color(QPalette::Disabled, QPalette::Base), palette.color(QPalette::Active, QPalette::Base))
            << paletteName;
    }
    QApplication::setPalette(saved);
}

} // namespace

namespace {

// The red comment marker in the top-left corner and the box number beside it do not
// cover each other: every pixel the marker changes was background before, in boxes of
// one to three digits.
TEST(EditCommentMarker, LiesBesideTheBoxNumberNotOverIt)
{
    for (int number : {4, 44, 188}) {
        SCOPED_TRACE(number);
        QuarnEdit edit;
        edit.resize(120, 24);
        edit.setBoxNumber(number);
        edit.setNumberShown(true);
        const QImage plain = edit.grab().toImage();
        edit.setCommented(true);
        const QImage marked = edit.grab().toImage();
        ASSERT_EQ(plain.size(), marked.size());
        const QRgb background = plain.pixel(plain.width() / 2, plain.height() - 4);
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != marked.pixel(x, y)) {
                    ++changed;
                    EXPECT_EQ(plain.pixel(x, y), background) << "marker over the number at " << x << "," << y;
                }
        EXPECT_EQ(changed, 10); // the triangle's 4 + 3 + 2 + 1 pixels
    }
}

} // namespace
