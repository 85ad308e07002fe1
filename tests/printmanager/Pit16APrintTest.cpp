// PIT-16A printed end to end through its script "pit-16a.scr": every filled box on the
// one page, each month's amounts, and an untouched form with empty boxes.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

class Pit16APrint : public PrintToPdf {
protected:
    Pit16APrint() : PrintToPdf(CLSID_Pit16A_2000, "pit16a") {}
};

} // namespace

TEST_F(Pit16APrint, FilledFormPrintsEveryValueOnOnePage)
{
    const QString fixture = QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit16a-filled.values")));
    ASSERT_FALSE(fixture.isEmpty());
    ASSERT_EQ(form->put_Values(fixture), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);

    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 1);
    const QString text = pdfTextWithoutBlanks();
    int checked = 0;
    for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        const QString value = withoutBlanks(line.mid(eq + 1));
        EXPECT_TRUE(text.contains(value)) << "box " << line.left(eq).toStdString() << ": " << value.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 41); // every box of the form is filled
    // January beside July and June beside December, paid before deducted, on one line.
    QString layout;
    ASSERT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")}, &layout), 0);
    const QStringList lines = layout.split(u'\n');
    const auto lineWith = [&](const QString& value) {
        for (const QString& l : lines)
            if (l.contains(value))
                return withoutBlanks(l);
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("120,10")), QStringLiteral("120,10111,60130,70121,66"));
    EXPECT_EQ(lineWith(QStringLiteral("120,60")), QStringLiteral("120,60111,651131,201121,71"));
    EXPECT_TRUE(text.contains(QStringLiteral("Strona1z1")));
}

TEST_F(Pit16APrint, UntouchedFormPrintsEmptyBoxes)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 1);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-16A")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Październik")));
    for (int n : {1, 19, 42, 45})
        EXPECT_TRUE(text.contains(QStringLiteral("poz.%1").arg(n))) << n;
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
}

} // namespace quarn::test
