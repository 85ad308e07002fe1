#pragma once
// A declaration printed end to end: its form component attached to the print manager
// component, F8 in the print manager's window, the declaration's script beside the
// form library, and a PDF file named by ZEFO_PRINT_PDF, kept in the build's test
// folder so the printout can be looked at.

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnPrintManager.h"
#include "platform/Dialogs.h"
#include "print/eval/Slownie.h"
#include "print/script/ScriptNumbers.h"
#include "platform/com/ComCreate.h"
#include "print/script/ScriptNumbers.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace quarn::test {

inline QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Checks that every printed box of a Values text shows its value in the PDF's text
// (without blanks), and the amount in words. Boxes for which `hidden` is true are left
// out; zero amounts and masked boxes left empty (their mask's punctuation alone) print
// as empty boxes. Returns how many values were checked.
template <class Hidden>
int expectValuesPrinted(const QString& values, const QString& text, Hidden hidden)
{
    int checked = 0;
    for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        const int number = line.left(eq).toInt();
        const QString value = withoutBlanks(line.mid(eq + 1));
        static const QRegularExpression kFilled(QStringLiteral("[\\w]"));
        if (hidden(number) || !value.contains(kFilled) ||
            (script::isTolerantNumber(value) && script::readTolerant(value) == 0 && value.contains(u',')))
            continue;
        EXPECT_TRUE(text.contains(value)) << "box " << number << ": " << value.toStdString();
        ++checked;
    }
    return checked;
}

// The amount in words, as the script says it, is in the PDF's text.
inline void expectAmountInWords(double amount, const QString& text)
{
    const QString words = withoutBlanks(AmountInWords(amount));
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(text.contains(words)) << words.toStdString();
}

class PrintToPdf : public ::testing::Test {
protected:
    // formClass: the declaration's component; prefix: the PDF file names' start.
    PrintToPdf(const CLSID& formClass, const char* prefix) : formClass_(formClass), prefix_(prefix) {}

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarnprintmanager.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
    }

    void SetUp() override
    {
        ASSERT_EQ(com::createInstance(CLSID_QuarnPrintManager, manager), S_OK);
        ASSERT_EQ(com::createInstance(formClass_, form), S_OK);
        QDir().mkpath(QStringLiteral(ZEFO_TEST_BIN_DIR));
        QFile::remove(pdf());
        qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf()));
    }
    void TearDown() override { qunsetenv("ZEFO_PRINT_PDF"); }

    QString pdf() const
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name carries "/" and its case: both stay in one file name.
        return QStringLiteral(ZEFO_TEST_BIN_DIR "/%1-%2.pdf")
            .arg(QString::fromLatin1(prefix_), QString::fromLatin1(info->name()).replace(u'/', u'-'));
    }

    // F8 in the print manager's window, as the form's print operation runs it.
    void printWithF8()
    {
        ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
        QTimer::singleShot(0, [] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            for (int key : {Qt::Key_F8, Qt::Key_Escape}) {
                QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(window, &event);
            }
        });
        int result = 0;
        ASSERT_EQ(manager->Execute(&result), S_OK);
        ASSERT_EQ(manager->put_FormObject(nullptr), S_OK);
    }

    int pdfPages()
    {
        QString info;
        EXPECT_EQ(runProgram(QStringLiteral("pdfinfo"), {pdf()}, &info), 0);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The PDF's text laid out as on the page.
    QString pdfLayoutText()
    {
        QString text;
        EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")}, &text), 0);
        return text;
    }
    // The PDF's text without any blanks, so values compare whatever the spacing.
    QString pdfTextWithoutBlanks()
    {
        QString text;
        EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {pdf(), QStringLiteral("-")}, &text), 0);
        return withoutBlanks(text);
    }

    // The form filled from a fixture file of this folder and recalculated; its Values
    // text as it then stands in `values`.
    void fillFromFixture(const char* fixture, QString* values)
    {
        const QString input =
            QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(fixture)));
        ASSERT_FALSE(input.isEmpty()) << fixture;
        ASSERT_EQ(form->put_Values(input), S_OK);
        ASSERT_EQ(form->Recalc(), S_OK);
        ASSERT_EQ(form->get_Values(values), S_OK);
    }

    // Every box of a Values text that prints something is in the PDF's text (without
    // blanks): internal boxes (1000 and up), empty boxes and zero amounts ("0,00") print
    // as empty boxes and are left out. The number of values looked for.
    static int expectEveryValuePrinted(const QString& values, const QString& pdfText)
    {
        return expectValuesPrinted(values, pdfText, [](int number) { return number >= 1000; });
    }

    dialogs::ScriptedAnswers answers;
    ComPtr<IQuarnPrintManager> manager;
    ComPtr<IQuarnDruk> form;

private:
    CLSID formClass_;
    const char* prefix_;
};

} // namespace quarn::test
