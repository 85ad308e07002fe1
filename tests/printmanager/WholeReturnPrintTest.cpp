// "Drukuj całe zeznanie": a return with its attachments printed as one PDF file, in
// the program (the print manager's window with the whole return ticked) and by
// `zefo print --attach`. The whole printout is each form's own printout, page for
// page, in the order the tax office takes them (PIT-37, PIT-O, PIT-D; PIT-36, PIT-O,
// PIT-D, PIT-M, PIT-C; PIT-28, its PIT-28A and PIT-28B, PIT-O), each numbered within
// itself, whatever order the attachments were filled in.

#include "PrintToPdf.h"

#include "interfaces/IPodatekDochodowy.h"
#include "interfaces/IQuarnDrukBoxes.h"
#include "interfaces/IQuarnDrukReturn.h"
#include "interfaces/IQuarnPrintManagerReturn.h"
#include "tests/cli/ZefoRun.h"
#include "tests/support/PdfPages.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace quarn::test {

namespace {

// What has the focus in `window`: the application's focus widget when it lies there; on
// a busy machine the window may be active before the focus has come back to it, and
// then the widget the window gives the focus to.
QWidget* focusedIn(QWidget* window)
{
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == window)
        return f;
    return window->focusWidget() ? window->focusWidget() : window;
}

QString fixtureText(const char* name)
{
    return QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(name)));
}

QString fixturePath(const char* name)
{
    return QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(name);
}

int pagesOf(const QString& pdf)
{
    QString info;
    if (runProgram(QStringLiteral("pdfinfo"), {pdf}, &info) != 0)
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of pages first to last, without blanks.
QString pagesText(const QString& pdf, int first, int last)
{
    QString text;
    EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                                         QString::number(last), pdf, QStringLiteral("-")},
                         &text),
              0);
    return withoutBlanks(text);
}

// One form of the return: its Values text and its pages in the whole printout.
struct PrintedForm {
    const char* symbol;
    QString values;
    int pages = 0;
};

// Each form's values on its own pages of the whole printout, its pages numbered within
// itself, and its symbol on its first page; the forms in the order given.
void expectFormsInOrder(const QString& pdf, const std::vector<PrintedForm>& forms)
{
    int total = 0;
    for (const PrintedForm& f : forms)
        total += f.pages;
    ASSERT_EQ(pagesOf(pdf), total);
    int first = 1;
    for (const PrintedForm& f : forms) {
        SCOPED_TRACE(f.symbol);
        const int last = first + f.pages - 1;
        const QString text = pagesText(pdf, first, last);
        EXPECT_TRUE(pagesText(pdf, first, first).contains(QString::fromLatin1(f.symbol)));
        EXPECT_GT(expectValuesPrinted(f.values, text, [](int number) { return number >= 1000; }), 10);
        for (int page = 1; page <= f.pages; ++page)
            EXPECT_TRUE(pagesText(pdf, first + page - 1, first + page - 1)
                            .contains(QStringLiteral("Strona%1z%2").arg(page).arg(f.pages)))
                << page;
        first = last + 1;
    }
}

class WholeReturnPrint : public PrintToPdf {
protected:
    WholeReturnPrint() : PrintToPdf(CLSID_Pit37_2000, "whole") {}

    static void SetUpTestSuite()
    {
        PrintToPdf::SetUpTestSuite();
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
    }

    // PIT-37 filled, with PIT-O and PIT-D attached as their windows keep them.
    void fillReturn()
    {
        ASSERT_EQ(form->put_Values(fixtureText("pit37-filled.values")), S_OK);
        const ComPtr<IQuarnDrukBoxes> boxes = form.as<IQuarnDrukBoxes>();
        ASSERT_TRUE(boxes);
        ASSERT_EQ(boxes->Attach(QStringLiteral("PIT-O"), 0, fixtureText("pito-filled.values")), S_OK);
        ASSERT_EQ(boxes->Attach(QStringLiteral("PIT-D"), 0, fixtureText("pitd-filled.values")), S_OK);
        ASSERT_EQ(form->Recalc(), S_OK);
    }

    // The form object printed alone with F8 into `file`.
    void printAlone(IQuarnDruk* object, const QString& file)
    {
        qputenv("ZEFO_PRINT_PDF", QFile::encodeName(file));
        ComPtr<IQuarnDruk> keep(object);
        std::swap(form, keep);
        printWithF8();
        std::swap(form, keep);
    }

    // The return and each of its attachments with data printed alone, in the order the
    // return names them, each expected to be the form `symbols` names at its place: their
    // Values and pages into `forms`, their drawn pages after one another into `alone`.
    void printEachAlone(const std::vector<const char*>& symbols, std::vector<PrintedForm>& forms, QList<QByteArray>& alone)
    {
        const ComPtr<IQuarnDrukReturn> whole = form.as<IQuarnDrukReturn>();
        ASSERT_TRUE(whole);
        int count = 0;
        ASSERT_EQ(whole->get_AttachmentCount(&count), S_OK);
        ASSERT_EQ(count, static_cast<int>(symbols.size()) - 1);
        for (int i = 0; i <= count; ++i) {
            ComPtr<IQuarnDruk> object = form;
            if (i > 0) {
                ComPtr<IUnknown> attachment;
                ASSERT_EQ(whole->get_Attachment(i - 1, attachment.put()), S_OK);
                object = attachment.as<IQuarnDruk>();
                ASSERT_TRUE(object);
            }
            PrintedForm printed{symbols[std::size_t(i)], {}, 0};
            QString name;
            ASSERT_EQ(object->get_ShortName(&name), S_OK);
            EXPECT_EQ(name, QString::fromLatin1(printed.symbol)) << i;
            ASSERT_EQ(object->get_Values(&printed.values), S_OK);
            const QString pdf = file(printed.symbol) + QStringLiteral("-%1.pdf").arg(i);
            printAlone(object.get(), pdf);
            printed.pages = pagesOf(pdf);
            ASSERT_GT(printed.pages, 0);
            alone << quarn::test::pdfDrawnPages(pdf);
            forms.push_back(std::move(printed));
        }
    }

    QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(WholeReturnPrint, PrintManagerPrintsTheReturnWithItsAttachmentsAsOneFile)
{
    fillReturn();
    const ComPtr<IQuarnDrukReturn> whole = form.as<IQuarnDrukReturn>();
    ASSERT_TRUE(whole);
    int count = 0;
    ASSERT_EQ(whole->get_AttachmentCount(&count), S_OK);
    ASSERT_EQ(count, 2);

    // Each form alone: the return, then its attachments as the return names them.
    std::vector<PrintedForm> forms;
    QList<QByteArray> alone;
    ASSERT_NO_FATAL_FAILURE(printEachAlone({"PIT-37", "PIT-O", "PIT-D"}, forms, alone));
    IUnknown* none = nullptr;
    EXPECT_EQ(whole->get_Attachment(2, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);

    // The whole return asked for as the form window asks for it.
    const ComPtr<IQuarnPrintManagerReturn> wholeManager = manager.as<IQuarnPrintManagerReturn>();
    ASSERT_TRUE(wholeManager);
    ASSERT_EQ(wholeManager->put_WholeReturn(VARIANT_TRUE), S_OK);
    const QString pdf = file("whole.pdf");
    printAlone(form.get(), pdf);
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    expectFormsInOrder(pdf, forms);
    EXPECT_EQ(quarn::test::pdfDrawnPages(pdf), alone);
    // Execute forgot the request: the next print is the return alone.
    VARIANT_BOOL asked = VARIANT_TRUE;
    ASSERT_EQ(wholeManager->get_WholeReturn(&asked), S_OK);
    EXPECT_EQ(asked, VARIANT_FALSE);
    printAlone(form.get(), pdf);
    EXPECT_EQ(pagesOf(pdf), forms[0].pages);
}

// In the form window: Shift+F8 opens the print manager with the whole return ticked,
// and F8 there prints what the print manager prints of the whole return.
TEST_F(WholeReturnPrint, ShiftF8InTheFormWindowPrintsTheWholeReturn)
{
    fillReturn();
    const QString expected = file("expected.pdf");
    ASSERT_EQ(manager.as<IQuarnPrintManagerReturn>()->put_WholeReturn(VARIANT_TRUE), S_OK);
    printAlone(form.get(), expected);
    const QString pdf = file("from-window.pdf");
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf));

    answers.thenAnswer(dialogs::Answer::Yes); // leaving the form without saving
    ASSERT_EQ(form->put_PrintManager(manager.get()), S_OK);
    bool ticked = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTimer::singleShot(0, [&] {
            QWidget* printWindow = QApplication::activeModalWidget();
            ASSERT_NE(printWindow, nullptr);
            printWindow->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(printWindow));
            auto* whole = printWindow->findChild<QCheckBox*>(QStringLiteral("cbWholeReturn"));
            ASSERT_NE(whole, nullptr);
            ticked = whole->isEnabled() && whole->isChecked();
            for (Qt::Key key : {Qt::Key_F8, Qt::Key_Escape}) {
                QTest::keyClick(focusedIn(printWindow), key);
            }
        });
        QTest::keyClick(focusedIn(window), Qt::Key_F8, Qt::ShiftModifier);
        // Back in the form window once the print manager has closed.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(focusedIn(window), Qt::Key_Escape);
    });
    int result = 0;
    ASSERT_EQ(form->Execute(&result), S_OK);
    EXPECT_TRUE(ticked);
    ASSERT_GT(pagesOf(expected), 3);
    EXPECT_EQ(pagesOf(pdf), pagesOf(expected));
    EXPECT_EQ(quarn::test::pdfDrawnPages(pdf), quarn::test::pdfDrawnPages(expected));
}

TEST_F(WholeReturnPrint, ZefoPrintWithAttachmentsPrintsTheWholeReturn)
{
    const QStringList compute{QStringLiteral("PIT-37"),
                              fixturePath("pit37-filled.values"),
                              QStringLiteral("--attach"),
                              QStringLiteral("PIT-O=") + fixturePath("pito-filled.values"),
                              QStringLiteral("--attach"),
                              QStringLiteral("PIT-D=") + fixturePath("pitd-filled.values")};
    const Outcome computed = zefo(QStringList{QStringLiteral("compute")} + compute);
    ASSERT_EQ(computed.status, 0) << computed.err.constData();
    // The return's values and its attachments' as it keeps them (1000 PIT-O, 1001 PIT-D).
    QString values = QString::fromUtf8(computed.out);
    const auto kept = [&](int box) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?:^|\\n)%1=([^\\r\\n]*)").arg(box)).match(values);
        return m.hasMatch() ? m.captured(1).replace(QStringLiteral("%%"), QStringLiteral("\r\n")) : QString();
    };
    const std::vector<PrintedForm> forms{{"PIT-37", values, 3}, {"PIT-O", kept(1000), 2}, {"PIT-D", kept(1001), 4}};
    ASSERT_FALSE(forms[1].values.isEmpty());
    ASSERT_FALSE(forms[2].values.isEmpty());

    const QString pdf = file("zefo-whole.pdf");
    const Outcome printed = zefo(QStringList{QStringLiteral("print")} + compute + QStringList{QStringLiteral("-o"), pdf});
    ASSERT_EQ(printed.status, 0) << printed.err.constData();
    expectFormsInOrder(pdf, forms);

    // Pages chosen: those of the return alone.
    const Outcome chosen = zefo(QStringList{QStringLiteral("print")} + compute
                                + QStringList{QStringLiteral("-o"), pdf, QStringLiteral("--pages"), QStringLiteral("1,3")});
    ASSERT_EQ(chosen.status, 0) << chosen.err.constData();
    EXPECT_EQ(pagesOf(pdf), 2);
    EXPECT_TRUE(pagesText(pdf, 2, 2).contains(QStringLiteral("Strona3z3")));
}

namespace {

struct Attached {
    const char* symbol;
    const char* fixture;
};

// A return and the attachments filled for it, in the order the user filled them, and
// the order of the forms its whole printout must hold.
struct ReturnCase {
    const char* symbol;
    CLSID clsid;
    const char* fixture;
    std::vector<Attached> attached;
    std::vector<const char*> printed;
};

} // namespace

TEST_F(WholeReturnPrint, ReturnsWithTheirAttachmentsPrintInTheTaxOfficesOrder)
{
    const ReturnCase cases[] = {
        {"PIT-36",
         CLSID_Pit36_2000,
         "pit36-filled.values",
         {{"PIT-C", "pitc-filled.values"}, {"PIT-M", "pitm-filled.values"}, {"PIT-D", "pitd-filled.values"},
          {"PIT-O", "pito-filled.values"}},
         {"PIT-36", "PIT-O", "PIT-D", "PIT-M", "PIT-C"}},
        {"PIT-28",
         CLSID_Pit28_2000,
         "pit28-filled.values",
         {{"PIT-O", "pito-filled.values"}, {"PIT-28B", "pit28b-filled.values"}, {"PIT-28A", "pit28a-filled.values"},
          {"PIT-28A", "pit28a-filled.values"}},
         {"PIT-28", "PIT-28A", "PIT-28A", "PIT-28B", "PIT-O"}},
    };
    ComPtr<IPodatekDochodowy> calculator;
    ASSERT_EQ(com::createInstance(CLSID_PodatekDochodowy, calculator), S_OK);
    ASSERT_EQ(calculator->put_Rok(2000), S_OK);
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        ASSERT_EQ(com::createInstance(c.clsid, form), S_OK);
        ASSERT_EQ(form->put_TaxCalculator(calculator.get()), S_OK);
        ASSERT_EQ(form->put_Values(fixtureText(c.fixture)), S_OK);
        const ComPtr<IQuarnDrukBoxes> boxes = form.as<IQuarnDrukBoxes>();
        ASSERT_TRUE(boxes);
        QStringList zefoArgs{QString::fromLatin1(c.symbol), fixturePath(c.fixture)};
        std::map<std::string, int> ordinals;
        for (const Attached& a : c.attached) {
            ASSERT_EQ(boxes->Attach(QString::fromLatin1(a.symbol), ordinals[a.symbol]++, fixtureText(a.fixture)), S_OK)
                << a.symbol;
            zefoArgs << QStringLiteral("--attach") << QString::fromLatin1(a.symbol) + u'=' + fixturePath(a.fixture);
        }
        ASSERT_EQ(form->Recalc(), S_OK);

        // Each form alone, the return first, then its attachments as it names them.
        std::vector<PrintedForm> forms;
        QList<QByteArray> alone;
        ASSERT_NO_FATAL_FAILURE(printEachAlone(c.printed, forms, alone));

        // The whole return from the print manager and from `zefo print`: one file each,
        // the forms one after another as each prints alone.
        ASSERT_EQ(manager.as<IQuarnPrintManagerReturn>()->put_WholeReturn(VARIANT_TRUE), S_OK);
        const QString pdf = file(c.symbol) + QStringLiteral("-whole.pdf");
        printAlone(form.get(), pdf);
        ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
        expectFormsInOrder(pdf, forms);
        EXPECT_EQ(quarn::test::pdfDrawnPages(pdf), alone);

        const QString fromZefo = file(c.symbol) + QStringLiteral("-zefo.pdf");
        const Outcome printed = zefo(QStringList{QStringLiteral("print")} + zefoArgs + QStringList{QStringLiteral("-o"), fromZefo});
        ASSERT_EQ(printed.status, 0) << printed.err.constData();
        EXPECT_EQ(pagesOf(fromZefo), pagesOf(pdf));
        EXPECT_EQ(quarn::test::pdfDrawnPages(fromZefo), alone);
    }
}

} // namespace quarn::test
