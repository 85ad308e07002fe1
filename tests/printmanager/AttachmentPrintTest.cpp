// The attachments PIT-D, PIT-O, PIT-M and PIT-C printed end to end through their
// scripts, one table row each: a form with every input box filled and recalculated
// prints every value on the form's pages, the spouse's values only while the spouse is
// named, and a new form prints empty boxes.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

struct AttachmentCase {
    const char* name;  // the fixture "<name>-filled.values" and the PDF files' names
    CLSID form;
    int pages;
    const char* symbol;
    int firstBox;      // a box whose "poz." label the empty form shows
    int spouseSurname; // the box that names the spouse; 0 when the form has no spouse
    // Values that belong to the spouse alone in the fixture (blanks left out).
    std::vector<const char*> spouseOnly;
};

std::ostream& operator<<(std::ostream& out, const AttachmentCase& c)
{
    return out << c.name;
}

class AttachmentPrint : public PrintToPdf, public ::testing::WithParamInterface<AttachmentCase> {
protected:
    AttachmentPrint() : PrintToPdf(GetParam().form, GetParam().name) {}

    // Every input box of the form filled.
    QString fixture() const
    {
        return QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/%1-filled.values")
                                              .arg(QString::fromLatin1(GetParam().name))));
    }

    // The fixture loaded and recalculated, as the form stands when its window prints it.
    QString loadFilled(const QString& change = {}, const QString& to = {})
    {
        QString fixture = this->fixture();
        EXPECT_FALSE(fixture.isEmpty());
        if (!change.isEmpty()) {
            EXPECT_TRUE(fixture.contains(change));
            fixture.replace(change, to);
        }
        EXPECT_EQ(form->put_Values(fixture), S_OK);
        EXPECT_EQ(form->Recalc(), S_OK);
        QString values;
        EXPECT_EQ(form->get_Values(&values), S_OK);
        return values;
    }
};

} // namespace

TEST_P(AttachmentPrint, FilledFormPrintsEveryValueOnItsPages)
{
    const AttachmentCase& c = GetParam();
    const QString values = loadFilled();
    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), c.pages);
    const QString text = pdfTextWithoutBlanks();
    const int checked = expectEveryValuePrinted(values, text);
    // At least as many as were typed: the computed boxes add to them, the unchosen
    // squares of the fixture (" ") do not count.
    EXPECT_GE(checked, fixture().count(QRegularExpression(QStringLiteral("=[^ \r]"))));
    for (int page = 1; page <= c.pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z%2").arg(page).arg(c.pages))) << page;
    // Every amount has its digits grouped by thousands ("83 125,00", never "83125,00").
    const QRegularExpressionMatch ungrouped =
        QRegularExpression(QStringLiteral("\\d{4},\\d\\d(?!\\d)")).match(pdfLayoutText());
    EXPECT_FALSE(ungrouped.hasMatch()) << ungrouped.captured().toStdString();
}

// The attachments with a spouse's part.
class SpouseAttachmentPrint : public AttachmentPrint {};

TEST_P(SpouseAttachmentPrint, SpousesValuesPrintOnlyWhileTheSpouseIsNamed)
{
    const AttachmentCase& c = GetParam();
    loadFilled(QStringLiteral("\r\n%1=Nowakowa\r\n").arg(c.spouseSurname), QStringLiteral("\r\n%1=\r\n").arg(c.spouseSurname));
    printWithF8();
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("Nowak")));
    EXPECT_TRUE(text.contains(QStringLiteral("632-100-45-13")));
    for (const char* value : c.spouseOnly)
        EXPECT_FALSE(text.contains(withoutBlanks(QString::fromUtf8(value)))) << value;

    loadFilled();
    printWithF8();
    const QString named = pdfTextWithoutBlanks();
    for (const char* value : c.spouseOnly)
        EXPECT_TRUE(named.contains(withoutBlanks(QString::fromUtf8(value)))) << value;
}

TEST_P(AttachmentPrint, NewFormPrintsEmptyBoxes)
{
    const AttachmentCase& c = GetParam();
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    ASSERT_EQ(form->SetDefaultValues(), S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), c.pages);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.symbol)));
    EXPECT_TRUE(text.contains(QStringLiteral("poz.%1").arg(c.firstBox)));
    // No zero amount stands alone; a limit the form computes from nothing (PIT-D's 29 260,00) may.
    EXPECT_FALSE(pdfLayoutText().contains(QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)"))));
    // Empty NIP, date and postal code boxes show no mask characters.
    EXPECT_FALSE(text.contains(QStringLiteral("---")));
    EXPECT_FALSE(text.contains(QStringLiteral("..")));
}

const AttachmentCase kPitD{"pitd", CLSID_PitD_2000, 4, "PIT-D", 61, 15, {"631-220-87-07", "Pyskowice", "Ewa", "1 357,00"}};
const AttachmentCase kPitO{"pito", CLSID_PitO_2000, 2, "PIT-O", 46, 7, {"631-220-87-07", "03.11.1961", "2600,00"}};

std::string caseName(const ::testing::TestParamInfo<AttachmentCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Attachments, AttachmentPrint,
                         ::testing::Values(kPitD, kPitO, AttachmentCase{"pitm", CLSID_PitM_2000, 1, "PIT-M", 29, 0, {}},
                                           AttachmentCase{"pitc", CLSID_PitC_2000, 1, "PIT-C", 11, 0, {}}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Attachments, SpouseAttachmentPrint, ::testing::Values(kPitD, kPitO), caseName);

} // namespace quarn::test
