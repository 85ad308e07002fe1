// Masked boxes (a NIP, a date, a postal code, the year) print nothing while they are
// empty: a new form of every declaration, and a filled one whose masked boxes are
// emptied, show none of the masks' own characters; a filled masked box prints whole.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

struct MaskedCase {
    const char* name; // the fixture "<name>-filled.values" and the PDF files' names
    CLSID form;
    // Masked boxes of the form and the text each shows while empty.
    std::vector<std::pair<int, const char*>> emptyMasks;
};

std::ostream& operator<<(std::ostream& out, const MaskedCase& c)
{
    return out << c.name;
}

constexpr const char* kNip = "   -   -  -  ";
constexpr const char* kDate = "  .  .    ";
constexpr const char* kPostCode = "  -   ";

class MaskedBoxPrint : public PrintToPdf, public ::testing::WithParamInterface<MaskedCase> {
protected:
    MaskedBoxPrint() : PrintToPdf(GetParam().form, GetParam().name) {}

    // The runs of the PDF's text made of mask punctuation alone, one a line.
    std::string maskMarks()
    {
        QString text;
        EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")}, &text), 0);
        QStringList marks;
        // A mask's punctuation alone, or runs of it with blanks ("- - -", ". .").
        static const QRegularExpression kMark(QStringLiteral("(?:^|\\s)([-.](?: ?[-.])+|\\.)(?=\\s|$)"));
        for (auto it = kMark.globalMatch(text); it.hasNext();)
            marks << it.next().captured(1);
        return marks.join(u'\n').toStdString();
    }
};

} // namespace

TEST_P(MaskedBoxPrint, NewFormShowsNoMaskCharacters)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    ASSERT_EQ(form->SetDefaultValues(), S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    printWithF8();
    EXPECT_EQ(maskMarks(), "");
    EXPECT_FALSE(pdfTextWithoutBlanks().contains(QStringLiteral("--")));
}

TEST_P(MaskedBoxPrint, FilledFormWithItsMaskedBoxesEmptiedShowsNoMaskCharacters)
{
    const MaskedCase& c = GetParam();
    QString values;
    ASSERT_NO_FATAL_FAILURE(fillFromFixture((std::string(c.name) + "-filled.values").c_str(), &values));
    // Each masked box's value, which the filled print shows.
    QStringList filled;
    for (const auto& [box, empty] : c.emptyMasks) {
        QString text;
        ASSERT_EQ(form->get_StringValue(box, &text), S_OK);
        filled << withoutBlanks(text);
        ASSERT_EQ(form->put_StringValue(box, QString::fromLatin1(empty)), S_OK);
    }
    printWithF8();
    EXPECT_EQ(maskMarks(), "");
    EXPECT_FALSE(pdfTextWithoutBlanks().contains(QStringLiteral("--")));

    ASSERT_NO_FATAL_FAILURE(fillFromFixture((std::string(c.name) + "-filled.values").c_str(), &values));
    printWithF8();
    const QString text = pdfTextWithoutBlanks();
    for (const QString& value : filled) {
        if (value.contains(QRegularExpression(QStringLiteral("\\d")))) {
            EXPECT_TRUE(text.contains(value)) << value.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, MaskedBoxPrint,
    ::testing::Values(
        MaskedCase{"pit37", CLSID_Pit37_2000, {{1, kNip}, {2, kNip}, {14, kDate}, {22, kPostCode}, {26, kDate},
                                               {34, kPostCode}, {41, kNip}, {125, kDate}}},
        MaskedCase{"pit36", CLSID_Pit36_2000, {{1, kNip}, {2, kNip}, {14, kDate}, {22, kPostCode}, {26, kDate},
                                               {34, kPostCode}, {44, kNip}, {203, kDate}}},
        MaskedCase{"pit40", CLSID_Pit40_2000, {{1, kNip}, {18, kPostCode}, {20, kNip}, {23, kDate}, {32, kPostCode},
                                               {85, kDate}, {89, kDate}, {90, kDate}}},
        MaskedCase{"pit28", CLSID_Pit28_2000, {{1, kNip}, {8, kDate}, {17, kPostCode}, {101, kDate}}},
        MaskedCase{"pit28a", CLSID_Pit28A_2000, {{1, kNip}, {5, kDate}}},
        MaskedCase{"pit28b", CLSID_Pit28B_2000, {{1, kNip}, {5, kDate}, {16, kNip}}},
        MaskedCase{"pit16a", CLSID_Pit16A_2000, {{1, kNip}, {8, kDate}, {17, kPostCode}, {45, kDate}}},
        MaskedCase{"pitd", CLSID_PitD_2000, {{1, kNip}, {2, kNip}}},
        MaskedCase{"pito", CLSID_PitO_2000, {{1, kNip}, {2, kNip}, {6, kDate}, {9, kDate}}},
        MaskedCase{"pitm", CLSID_PitM_2000, {{1, kNip}, {5, kDate}}},
        MaskedCase{"pitc", CLSID_PitC_2000, {{1, kNip}, {4, kDate}}}),
    [](const ::testing::TestParamInfo<MaskedCase>& info) { return std::string(info.param.name); });

} // namespace quarn::test
