// The box model of the test declaration: box access by number and the Values text.

#include "TestDeclaration.h"
#include "forms/model/Form.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace quarn::forms;
using quarn::RegionalSettings;
using quarn::ScopedRegionalSettings;

// Fixture: each test builds its own Form from the test declaration's class and a new declaration
// that class makes, so no box state passes from one test to the next.
class Values : public ::testing::Test {
protected:
    Values() : form_(test::testFormClass(), test::testFormClass().makeDeclaration()) {}

    // Every test reaches the boxes through the model the form owns, so Values text, recalculation
    // and defaults all act on the same boxes.
    BoxModel& boxes() { return form_.boxes(); }
    // The value part of the Values line of box n (the first one).
    QString line(int n)
    {
        // The prefix includes "=", so for n = 4 it is "4=" and the line "44=0,00" does not match
        // it.
        const QString prefix = QString::number(n) + QLatin1Char('=');
        // Only "\r\n" is split here because values() writes that ending; the empty piece after the
        // last "\r\n" never starts with a prefix.
        for (const QString& l : boxes().values().split(QStringLiteral("\r\n")))
            if (l.startsWith(prefix))
                return l.mid(prefix.size());
        return QStringLiteral("<none>");
    }

    Form form_;
};

TEST_F(Values, EmptyFormHasOneLinePerBoxInCreationOrder)
{
    // The lines follow the order in which the declaration created the boxes, not the numbers: 206
    // and 306 follow 6, and 1000 comes last. Numbers 70 and 71 appear twice because two boxes
    // share each number. Empty amounts are written with each box's own decimals ("0,00", or "0"
    // for 48 and 51), and masked boxes are written with spaces for their blanks.
    const QString expected = QStringLiteral(
        "1=   -   -  -  \r\n2=20  \r\n3=\r\n4=  .  .    \r\n6= \r\n206= \r\n306= \r\n7= \r\n8=\r\n9=\r\n10=\r\n"
        "44=0,00\r\n45=0,00\r\n46=0,00\r\n47=0,00\r\n48=0\r\n49=\r\n50=0,00\r\n51=0\r\n52=0,00\r\n53=0,00\r\n"
        "60=0,00\r\n70=\r\n70=0,00\r\n71= \r\n71= \r\n1000=\r\n");
    EXPECT_EQ(boxes().values(), expected);
}

TEST_F(Values, FormWithoutBoxesGivesEmptyText)
{
    // A model with no boxes writes an empty text, and loading text into it changes nothing.
    BoxModel none;
    EXPECT_EQ(none.values(), QString());
    none.setValues(QStringLiteral("1=2"));
    EXPECT_EQ(none.values(), QString());
}

// One box of each kind is set. The text is then loaded into a second form, and that form must
// write exactly the same text back.
TEST_F(Values, RoundTripReproducesEveryBox)
{
    boxes().setStringValue(1, QStringLiteral("1234567890"));
    // The value contains "=" and non-ASCII letters. Because the name ends at the first "=", the
    // rest survives whole.
    boxes().setStringValue(3, QStringLiteral("Zażółć = gęślą"));
    boxes().setStringValue(4, QStringLiteral("24.04"));
    boxes().setBoolValue(306, true);
    boxes().setBoolValue(7, true);
    boxes().find(8)->setSelectedIndex(1);
    boxes().find(9)->setSelectedIndex(0);
    boxes().find(10)->setText(QStringLiteral("wpisane"));
    boxes().setValue(44, 1234567.891);
    boxes().setValue(45, -0.5);
    boxes().setValue(48, 3);
    boxes().setValue(49, 0.1234567);
    boxes().setValue(50, 99.99);
    boxes().setValue(51, 7);
    boxes().setStringValue(70, QStringLiteral("tekst"));
    // Box 1000's text looks like Values lines but stays a single value.
    boxes().setStringValue(1000, QStringLiteral("44=1%%45=2"));
    const QString text = boxes().values();

    Form other(test::testFormClass(), test::testFormClass().makeDeclaration());
    other.boxes().setValues(text);
    EXPECT_EQ(other.boxes().values(), text);
    // The box holds two decimals, so 1234567.891 comes back as 1234567.89. Box 49 holds six, so
    // 0.1234567 becomes 0.123457.
    EXPECT_EQ(other.boxes().value(44), 1234567.89);
    EXPECT_EQ(other.boxes().value(49), 0.123457);
    EXPECT_EQ(other.boxes().stringValue(3), QStringLiteral("Zażółć = gęślą"));
    EXPECT_TRUE(other.boxes().boolValue(306));
    // Radio buttons 6 and 306 share a group, so 6 stays unchecked when 306 is checked.
    EXPECT_FALSE(other.boxes().boolValue(6));
}

TEST_F(Values, LinesAreSplitAtCrLfLoneCrAndLoneLf)
{
    // The "\n\r" after "3=a" counts as two breaks and leaves an empty line. That line names no box
    // and is skipped, so "50=4" is still read.
    boxes().setValues(QStringLiteral("44=1\r45=2\n48=3\r\n3=a\n\r50=4"));
    EXPECT_EQ(boxes().value(44), 1.0);
    EXPECT_EQ(boxes().value(45), 2.0);
    EXPECT_EQ(boxes().value(48), 3.0);
    EXPECT_EQ(boxes().stringValue(3), QStringLiteral("a"));
    EXPECT_EQ(boxes().value(50), 4.0);
}

// setValues is a full load. Every box the text does not name returns to its empty state instead of
// keeping its earlier value.
TEST_F(Values, BoxesNoLineNamesAreEmptied)
{
    boxes().setStringValue(3, QStringLiteral("Nowak"));
    boxes().setValue(44, 5);
    boxes().setBoolValue(7, true);
    boxes().find(8)->setSelectedIndex(0);
    boxes().setValues(QStringLiteral("45=1"));
    EXPECT_EQ(boxes().stringValue(3), QString());
    EXPECT_EQ(boxes().value(44), 0.0);
    EXPECT_FALSE(boxes().boolValue(7));
    // A drop-down whose item 0 was selected ends with nothing selected, which is written as an
    // empty value.
    EXPECT_EQ(line(8), QString());
    // Masked boxes go back to their blank mask, and box 2 goes back to its fixed "20" prefix.
    EXPECT_EQ(line(1), QStringLiteral("   -   -  -  "));
    EXPECT_EQ(line(2), QStringLiteral("20  "));
    EXPECT_EQ(boxes().value(45), 1.0);
}

TEST_F(Values, OddLines)
{
    struct Case {
        const char* text;
        int box;
        const char* expected; // the box's Values line afterwards
    };
    // Each case loads one text and checks one box's line. Every load resets the boxes it does not
    // name, so each case starts from empty.
    const Case cases[] = {
        {"3", 3, ""},                      // no "=": all name, empty value
        {"44", 44, "0,00"},                // the whole line is a box number
        {"3=first\r\n3=second", 3, "first"}, // the first line naming a box wins
        {"999=5\r\n44=2", 44, "2,00"},     // unknown numbers are ignored
        {"044=5", 44, "0,00"},             // names are compared as written
        {"+44=5", 44, "0,00"},
        {" 44=5", 44, "0,00"},
        {"3=a=b", 3, "a=b"},               // the name ends at the first "="
        {"=5\r\n44=1", 44, "1,00"},
        {"7=X", 7, "X"},
        {"7=x", 7, " "},                   // only "X" checks
        {"7=XX", 7, " "},
        {"8=dwa", 8, "dwa"},
        {"8=trzy", 8, ""},                 // no such item: nothing selected
        {"9=beta", 9, "beta"},
        {"10=cokolwiek", 10, "cokolwiek"}, // a drop-down that takes typing
        {"1=123-456-78-90", 1, "123-456-78-90"},
        {"2=2001", 2, "2001"},
        {"4=", 4, "  .  .    "},
    };
    for (const Case& c : cases) {
        boxes().setValues(QString::fromUtf8(c.text));
        // The failure message prints the loaded text, which identifies the failing case.
        EXPECT_EQ(line(c.box), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST_F(Values, AnAmountTheBoxCannotTakeNeverLeavesTheFormerFormsAmount)
{
    // Loading a whole form: what the text cannot give leaves the box empty.
    for (const char* text : {"44=dwanaście", "44=-5,00", "44=1e400"}) {
        boxes().setValues(QStringLiteral("44=12,5"));
        boxes().setValues(QString::fromUtf8(text));
        EXPECT_EQ(boxes().value(44), 0.0) << text;
        EXPECT_EQ(line(44), QStringLiteral("0,00")) << text;
    }
    // Typing into one box of the form being edited: a text that is no amount is ignored.
    boxes().setValues(QStringLiteral("44=12,5"));
    // Unlike a whole load, setting one box's string to a text that is no amount leaves 12.5 in
    // place.
    boxes().setStringValue(44, QStringLiteral("x1"));
    EXPECT_EQ(boxes().value(44), 12.5);
}

TEST_F(Values, RegionalSeparators)
{
    RegionalSettings commaAndPoint;
    commaAndPoint.thousandSeparator = QLatin1Char(',');
    commaAndPoint.decimalSeparator = QLatin1Char('.');
    {
        // Space and comma: the grouped amount reads back.
        boxes().setValues(QStringLiteral("44=1 234,50\r\n45=12.5\r\n48=12,5"));
        EXPECT_EQ(boxes().value(44), 1234.5);
        EXPECT_EQ(boxes().value(45), 12.5);
        EXPECT_EQ(boxes().value(48), 12.5);
        EXPECT_EQ(line(44), QStringLiteral("1 234,50"));
    }
    {
        // Comma and point: the same line is no number, so the box is left empty.
        ScopedRegionalSettings scoped(commaAndPoint);
        // Under comma/point separators, "1 234,50" is no number and box 44 empties. "12,5" is read
        // with the comma as a thousands separator, which gives 125.
        boxes().setValues(QStringLiteral("44=1 234,50\r\n45=12.5\r\n48=12,5"));
        EXPECT_EQ(boxes().value(44), 0.0);
        // Putting 1234.5 back shows both forms of the amount. The Values line uses the current
        // separators and two decimals, while stringValue has no grouping and no trailing zero.
        boxes().setValue(44, 1234.5);
        EXPECT_EQ(boxes().value(45), 12.5);
        EXPECT_EQ(boxes().value(48), 125.0);
        EXPECT_EQ(line(44), QStringLiteral("1,234.50"));
        EXPECT_EQ(boxes().stringValue(44), QStringLiteral("1234.5"));
    }
}

TEST_F(Values, TestModeGivesEveryBoxItsOwnNumber)
{
    boxes().setBoolValue(6, true);
    boxes().setBoolValue(7, true);
    boxes().setBoolValue(71, true);
    // The exact text "TEST" fills each box with its own number. Amount boxes take it as a value,
    // text boxes (1000 among them) take it as text, a masked box puts it in its first slot, and
    // check boxes and radio buttons are cleared.
    boxes().setValues(QStringLiteral("TEST"));
    EXPECT_EQ(boxes().value(44), 44.0);
    EXPECT_EQ(boxes().value(1000), 0.0);
    EXPECT_EQ(boxes().stringValue(3), QStringLiteral("3"));
    EXPECT_EQ(boxes().stringValue(1000), QStringLiteral("1000"));
    EXPECT_EQ(boxes().stringValue(1), QStringLiteral("1__-___-__-__"));
    for (int n : {6, 206, 306, 7, 71})
        EXPECT_FALSE(boxes().boolValue(n)) << n;
    // Only the exact text is test mode.
    boxes().setValues(QStringLiteral("TEST\r\n"));
    EXPECT_EQ(boxes().value(44), 0.0);
}

TEST_F(Values, NumericBoxReadsBackRoundedToItsDecimals)
{
    // The amount is rounded when stored: 10/3 reads back as 3.33.
    boxes().setValue(44, 10.0 / 3.0);
    EXPECT_EQ(boxes().value(44), 3.33);
    EXPECT_EQ(boxes().stringValue(44), QStringLiteral("3,33"));
    EXPECT_EQ(line(44), QStringLiteral("3,33"));
    boxes().setValue(49, 2.0 / 3.0);
    EXPECT_EQ(boxes().value(49), 0.666667);
    // The Values line drops the leading zero: ",666667".
    EXPECT_EQ(line(49), QStringLiteral(",666667"));
    // Box 48 shows no decimals, so its line rounds 2.5 to "3". Its value and stringValue still
    // keep 2.5.
    boxes().setValue(48, 2.5);
    EXPECT_EQ(line(48), QStringLiteral("3"));
    EXPECT_EQ(boxes().value(48), 2.5);
    EXPECT_EQ(boxes().stringValue(48), QStringLiteral("2,5"));
    // A zero amount gives an empty stringValue, although its Values line writes "0,00".
    boxes().setValue(44, 0);
    EXPECT_EQ(boxes().stringValue(44), QString());
}

TEST_F(Values, AccessTakesTheFirstBoxOfTheRightKind)
{
    // 70: a text box first, then a numeric box.
    EXPECT_FALSE(boxes().setValue(70, 5));
    EXPECT_EQ(boxes().value(70), 0.0);
    boxes().setStringValue(70, QStringLiteral("napis"));
    EXPECT_EQ(boxes().stringValue(70), QStringLiteral("napis"));
    // Value of text or check boxes, StringValue of check boxes.
    boxes().setStringValue(3, QStringLiteral("12"));
    EXPECT_EQ(boxes().value(3), 0.0);
    boxes().setBoolValue(7, true);
    EXPECT_EQ(boxes().value(7), 0.0);
    EXPECT_EQ(boxes().stringValue(7), QString());
    boxes().setStringValue(7, QStringLiteral("X"));
    EXPECT_TRUE(boxes().boolValue(7));
    // 71: the check box is found before the radio button.
    boxes().setBoolValue(71, true);
    EXPECT_TRUE(boxes().boolValue(71));
    EXPECT_EQ(line(71), QStringLiteral("X"));
    const QString all = boxes().values();
    EXPECT_TRUE(all.contains(QStringLiteral("71=X\r\n71= \r\n")));
    // BoolValue of a radio button without a check box of that number.
    EXPECT_FALSE(boxes().boolValue(206));
    // Unknown numbers.
    EXPECT_EQ(boxes().value(999), 0.0);
    EXPECT_EQ(boxes().stringValue(999), QString());
    EXPECT_FALSE(boxes().boolValue(999));
    boxes().setStringValue(999, QStringLiteral("x"));
    boxes().setBoolValue(999, true);
}

TEST_F(Values, RadioButtonsOfAGroupUncheckEachOther)
{
    // Checking 206 unchecks 6. A load keeps the same rule, so of "6=X" and "306=X" only the later
    // one stays checked.
    boxes().setBoolValue(6, true);
    boxes().setBoolValue(206, true);
    EXPECT_FALSE(boxes().boolValue(6));
    EXPECT_TRUE(boxes().boolValue(206));
    boxes().setValues(QStringLiteral("6=X\r\n306=X"));
    EXPECT_FALSE(boxes().boolValue(6));
    EXPECT_TRUE(boxes().boolValue(306));
    // The radio button 71 is in a group of its own.
    boxes().setValues(QStringLiteral("71=X\r\n6=X"));
    // One "71=X" line checks both boxes numbered 71. The radio button 71 is not in 6's group, so
    // checking 6 leaves it checked, and "71=X" appears twice.
    EXPECT_EQ(boxes().values().count(QStringLiteral("71=X")), 2);
}

TEST_F(Values, MaskedBoxShowsBlanksAndStoresSpaces)
{
    // stringValue shows blanks as "_", while the Values line stores them as spaces.
    EXPECT_EQ(boxes().stringValue(1), QStringLiteral("___-___-__-__"));
    EXPECT_EQ(line(1), QStringLiteral("   -   -  -  "));
    // "526" fills the first group of slots, and the rest stay blank.
    boxes().setStringValue(1, QStringLiteral("526"));
    EXPECT_EQ(boxes().stringValue(1), QStringLiteral("526-___-__-__"));
    EXPECT_EQ(line(1), QStringLiteral("526-   -  -  "));
    // Box 2 keeps its fixed "20" even when set to an empty text.
    boxes().setStringValue(2, QString());
    EXPECT_EQ(boxes().stringValue(2), QStringLiteral("20__"));
    EXPECT_EQ(line(2), QStringLiteral("20  "));
}

TEST_F(Values, TextBoxHoldsOneLine)
{
    // Every line break in a text value becomes one space, so the text written for box 3 or box 10
    // cannot be read back as separate lines for 44 or 45.
    boxes().setStringValue(3, QStringLiteral("a\r\n44=999\rb\nc"));
    EXPECT_EQ(boxes().stringValue(3), QStringLiteral("a 44=999 b c"));
    Form other(test::testFormClass(), test::testFormClass().makeDeclaration());
    boxes().find(10)->setText(QStringLiteral("x\n45=7"));
    EXPECT_EQ(line(10), QStringLiteral("x 45=7"));
    other.boxes().setValues(boxes().values());
    EXPECT_EQ(other.boxes().value(44), 0.0);
    EXPECT_EQ(other.boxes().value(45), 0.0);
}

TEST_F(Values, PutDoesNotRecalculate)
{
    const int before = test::TestDeclaration::recalcCount;
    // Loading does not run the declaration's rules. Only recalc fills 46, here 100 − 30 = 70.
    boxes().setValues(QStringLiteral("44=100\r\n45=30"));
    EXPECT_EQ(test::TestDeclaration::recalcCount, before);
    EXPECT_EQ(boxes().value(46), 0.0);
    form_.recalc();
    EXPECT_EQ(boxes().value(46), 70.0);
}

TEST_F(Values, NewFormStartsEmptyWithTheDefaults)
{
    boxes().setValues(QStringLiteral("44=5\r\n3=Nowak\r\n206=X"));
    form_.comments().setComment(44, QStringLiteral("zostaje"));
    // prepareNew empties the boxes and applies the declaration's defaults: "Kowalski" in 3, "2000"
    // in 2 and radio 6 checked, which unchecks 206. Comments are not touched.
    form_.prepareNew();
    EXPECT_EQ(boxes().value(44), 0.0);
    EXPECT_EQ(boxes().stringValue(3), QStringLiteral("Kowalski"));
    EXPECT_EQ(line(2), QStringLiteral("2000"));
    EXPECT_TRUE(boxes().boolValue(6));
    EXPECT_FALSE(boxes().boolValue(206));
    EXPECT_EQ(form_.comments().comment(44), QStringLiteral("zostaje"));
}

TEST_F(Values, FailingRulesKeepWhatTheyWrote)
{
    boxes().setValues(QStringLiteral("44=666\r\n45=6\r\n47=1"));
    // With 44 = 666 the rules throw. The 660 (666 − 6) they had already written to 46 stays, and
    // 47 keeps its loaded 1.
    EXPECT_THROW(form_.recalc(), std::runtime_error);
    EXPECT_EQ(boxes().value(46), 660.0);
    EXPECT_EQ(boxes().value(47), 1.0);
}

TEST_F(Values, DescriptionsAreTheShownTextsOfTheIdentifyingBoxes)
{
    boxes().setStringValue(3, QStringLiteral("Nowak"));
    // Descriptions use the shown text, so unfilled masked boxes give "_" blanks. Index 3 is past
    // the identifying boxes and gives an empty text.
    EXPECT_EQ(form_.description(0), QStringLiteral("Nowak"));
    EXPECT_EQ(form_.description(1), QStringLiteral("20__"));
    EXPECT_EQ(form_.description(2), QStringLiteral("__.__.____"));
    EXPECT_EQ(form_.description(3), QString());
}

// A box placed in a column of its row must lie after the previous box's cell.
TEST(LayoutColumns, ABoxIsPlacedOnlyAfterThePreviousCell)
{
    LayoutBuilder b(QStringLiteral("T"));
    b.section(QStringLiteral("S"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // Box 1 gets no column and records 0, and box 2 is placed in column 3.
    b.row().numeric(1).numeric(2).inColumn(3);
    // Column 3 of this row is already taken and column 0 lies before it, so both placements throw.
    EXPECT_THROW(b.numeric(3).inColumn(3), std::invalid_argument);
    EXPECT_THROW(b.numeric(4).inColumn(0), std::invalid_argument);
    // In a new row, box 5 takes column 2. Box 6 gets no inColumn call and records column 0.
    b.row().numeric(5).inColumn(2).numeric(6);
    const FormLayout l = b.build();
    const auto& rows = l.pages.at(0).sections.at(0).rows;
    EXPECT_EQ(rows.at(0).boxes.at(0).column, 0);
    EXPECT_EQ(rows.at(0).boxes.at(1).column, 3);
    EXPECT_EQ(rows.at(1).boxes.at(0).column, 2);
    EXPECT_EQ(rows.at(1).boxes.at(1).column, 0);
}

} // namespace

namespace {

TEST(ValuesSign, OnlyBoxesMeantForNegativeAmountsTakeOne)
{
    using namespace quarn::forms;
    LayoutBuilder b(QStringLiteral("X"));
    b.page(QStringLiteral("1")).section(QStringLiteral("A"));
    // Four boxes, one for each marking: plain, negative(), computed() and corrected().
    b.row().numeric(1).numeric(2).negative().numeric(3).computed().numeric(4).corrected();
    BoxModel m(b.build());
    m.setValues(QStringLiteral("1=-5,00\r\n2=-5,00\r\n3=-5,00\r\n4=-5,00\r\n"));
    EXPECT_EQ(m.value(1), 0);  // refused, as a text that is no number
    EXPECT_EQ(m.value(2), -5); // a loss, a correction
    EXPECT_EQ(m.value(3), -5); // computed boxes hold what the rules give
    EXPECT_EQ(m.value(4), 0);
    // setValue reports refusal: false for a negative amount in a plain box, true in a box marked
    // negative().
    EXPECT_FALSE(m.setValue(1, -1));
    EXPECT_TRUE(m.setValue(2, -1));
    m.setValue(1, 8);
    // Typed into a single box, "-3" is ignored and the earlier 8 remains.
    m.setStringValue(1, QStringLiteral("-3"));
    EXPECT_EQ(m.value(1), 8);
    m.setStringValue(1, QStringLiteral("-"));
    EXPECT_EQ(m.value(1), 0); // a lone sign is the beginning of a number: 0
}

} // namespace
