// A printout numbers only the boxes the paper form numbers: the program's own boxes (a
// second line of an address, the description of past losses, PIT-O's expenses beside
// their deductions) keep their frames but print no "poz." number; the boxes around
// them keep theirs.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

struct NumberingCase {
    const char* name; // the PDF files' names
    CLSID form;
    std::vector<int> unnumbered; // boxes printed without their number
    std::vector<int> numbered;   // their neighbours, printed with it
};

std::ostream& operator<<(std::ostream& out, const NumberingCase& c)
{
    return out << c.name;
}

class BoxNumbersPrint : public PrintToPdf, public ::testing::WithParamInterface<NumberingCase> {
protected:
    BoxNumbersPrint() : PrintToPdf(GetParam().form, GetParam().name) {}
};

} // namespace

TEST_P(BoxNumbersPrint, NewFormShowsOnlyThePaperFormsNumbers)
{
    const NumberingCase& c = GetParam();
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    ASSERT_EQ(form->SetDefaultValues(), S_OK);
    printWithF8();
    // "poz. N" as the PDF's words: the number ends at a blank.
    QString text;
    ASSERT_EQ(runProgram(QStringLiteral("pdftotext"), {pdf(), QStringLiteral("-")}, &text), 0);
    QSet<int> printed;
    static const QRegularExpression kNumber(QStringLiteral("poz\\.\\s*(\\d+)\\b"));
    for (auto it = kNumber.globalMatch(text); it.hasNext();)
        printed.insert(it.next().captured(1).toInt());
    for (int n : c.unnumbered)
        EXPECT_FALSE(printed.contains(n)) << "poz. " << n;
    for (int n : c.numbered)
        EXPECT_TRUE(printed.contains(n)) << "poz. " << n;
    for (int n : printed)
        EXPECT_LT(n, 1000) << "poz. " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, BoxNumbersPrint,
    ::testing::Values(NumberingCase{"pit36", CLSID_Pit36_2000, {1140, 1202}, {140, 141, 142, 202, 203}},
                      NumberingCase{"pit37", CLSID_Pit37_2000, {224}, {124, 125}},
                      NumberingCase{"pito", CLSID_PitO_2000, {533, 534, 535, 536, 538, 539, 540, 541, 542, 543, 544, 545},
                                    {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

} // namespace quarn::test
