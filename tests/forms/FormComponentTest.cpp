// The form object through its interface, on a component created by class identifier
// from a registered library, as the host and the other components use it.

#include "FakeServices.h"
#include "TestDeclaration.h"
#include "forms/FormClasses.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/IniFile.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cmath>

namespace {

using namespace quarn::forms::test;
using quarn::test::registerLibrary;

// Test component library; the form reports the absolute directory of this file, with a trailing
// slash, as its Path.
const QString kTestLibrary = QStringLiteral(TEST_COMPONENT_DIR "/zefo_2000_test.so");

// Registers the test library once for the suite, then creates a fresh form by class identifier for
// each test, so no test sees another's values, comments or services.
class FormObject : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(kTestLibrary)); }

    void SetUp() override
    {
        // Registration in SetUpTestSuite must come first, or this call cannot find the class; a
        // failed call or a null pointer ends the test before its body.
        ASSERT_EQ(quarn::com::createInstance(CLSID_TestForm_2000, form_), S_OK);
        ASSERT_TRUE(form_);
    }

    // Calls any text getter of the interface through a member pointer and returns the text, e.g.
    // text(&IQuarnDruk::get_ShortName) gives "TEST" for the test form.
    QString text(HRESULT (IQuarnDruk::*getter)(QString*))
    {
        QString s;
        // EXPECT rather than ASSERT: a failing getter is reported here, and the caller still gets
        // the empty string and goes on.
        EXPECT_EQ((form_.get()->*getter)(&s), S_OK);
        return s;
    }

    // Released when the fixture is destroyed after each test; tests that need a second form create
    // their own.
    ComPtr<IQuarnDruk> form_;
};

TEST_F(FormObject, AnswersWithItsClassTexts)
{
    // Path is the library directory plus '/', so the form and help file names are plain
    // concatenations of it.
    const QString path = text(&IQuarnDruk::get_Path);
    EXPECT_EQ(path, QFileInfo(kTestLibrary).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(text(&IQuarnDruk::get_FormName), QStringLiteral("TEST Formularz do prób"));
    EXPECT_EQ(text(&IQuarnDruk::get_ShortName), QStringLiteral("TEST"));
    EXPECT_EQ(text(&IQuarnDruk::get_FormFileName), path + QStringLiteral("test.scr"));
    EXPECT_EQ(text(&IQuarnDruk::get_HelpFileName), path + QStringLiteral("test.html"));
    int pages = 0;
    EXPECT_EQ(form_->get_PageCount(&pages), S_OK);
    EXPECT_EQ(pages, 3);

    // Descriptions 1 and 2 echo boxes 3 and 2 in that order, while Description3 is the empty date
    // mask because no box is filled for it here.
    EXPECT_EQ(form_->put_StringValue(3, QStringLiteral("Nowak")), S_OK);
    EXPECT_EQ(form_->put_StringValue(2, QStringLiteral("2001")), S_OK);
    EXPECT_EQ(text(&IQuarnDruk::get_Description1), QStringLiteral("Nowak"));
    EXPECT_EQ(text(&IQuarnDruk::get_Description2), QStringLiteral("2001"));
    EXPECT_EQ(text(&IQuarnDruk::get_Description3), QStringLiteral("__.__.____"));
}

TEST_F(FormObject, ValuesAndCommentsRoundTrip)
{
    // Values text is "number=text" lines ended by CR LF; amounts take a space thousands separator
    // and a comma decimal, so "1 234,50" reads as 1234.5, and X marks a checked box.
    const QString values = QStringLiteral("3=Nowak\r\n44=1 234,50\r\n206=X\r\n7=X\r\n");
    EXPECT_EQ(form_->put_Values(values), S_OK);
    // A second form reads what the first wrote; writing it out again must give the same text, so
    // get_Values has one fixed form for a given set of values.
    ComPtr<IQuarnDruk> other;
    ASSERT_EQ(quarn::com::createInstance(CLSID_TestForm_2000, other), S_OK);
    QString all;
    EXPECT_EQ(form_->get_Values(&all), S_OK);
    EXPECT_EQ(other->put_Values(all), S_OK);
    QString again;
    EXPECT_EQ(other->get_Values(&again), S_OK);
    EXPECT_EQ(again, all);
    double v = 0;
    EXPECT_EQ(other->get_Value(44, &v), S_OK);
    EXPECT_EQ(v, 1234.5);

    // Each Comments entry is "number=text" ended by "^%1*"; "&#&$" inside a comment is kept as
    // stored and returned that way by get_Comment.
    EXPECT_EQ(form_->put_Comments(QStringLiteral("12=a&#&$b^%1*")), S_OK);
    QString comment;
    EXPECT_EQ(form_->get_Comment(12, &comment), S_OK);
    EXPECT_EQ(comment, QStringLiteral("a&#&$b"));
    // An empty comment removes the entry, so the whole Comments text becomes empty rather than
    // keeping "12=^%1*".
    EXPECT_EQ(form_->put_Comment(12, QString()), S_OK);
    EXPECT_EQ(text(&IQuarnDruk::get_Comments), QString());
    // Values put leaves the comments alone.
    EXPECT_EQ(form_->put_Comment(44, QStringLiteral("uwaga")), S_OK);
    EXPECT_EQ(form_->put_Values(QString()), S_OK);
    // One entry in the stored form: number, '=', text, then the "^%1*" terminator.
    EXPECT_EQ(text(&IQuarnDruk::get_Comments), QStringLiteral("44=uwaga^%1*"));
}

TEST_F(FormObject, UnknownNumbersAndOtherKindsAreNoError)
{
    // For a number the form lacks, puts do nothing and return S_OK, and gets return S_OK with
    // zero, false or empty, overwriting the -1, VARIANT_TRUE or "x" the caller put there first.
    double v = -1;
    EXPECT_EQ(form_->get_Value(999, &v), S_OK);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(form_->put_Value(999, 5), S_OK);
    EXPECT_EQ(form_->put_StringValue(999, QStringLiteral("x")), S_OK);
    EXPECT_EQ(form_->put_BoolValue(999, VARIANT_TRUE), S_OK);
    VARIANT_BOOL b = VARIANT_TRUE;
    EXPECT_EQ(form_->get_BoolValue(999, &b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    QString s = QStringLiteral("x");
    EXPECT_EQ(form_->get_StringValue(999, &s), S_OK);
    EXPECT_EQ(s, QString());
    EXPECT_EQ(form_->get_Comment(999, &s), S_OK);
    EXPECT_EQ(s, QString());

    // A check box number given to Value, a text box number given to Value, a check
    // box number given to StringValue.
    EXPECT_EQ(form_->put_BoolValue(7, 5), S_OK); // any non-zero is true
    // Box 7 is a check box: Value reads 0 for it even while checked, and after put_Value(7, 3) it
    // still reads as checked.
    v = -1;
    EXPECT_EQ(form_->get_Value(7, &v), S_OK);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(form_->put_Value(7, 3), S_OK);
    EXPECT_EQ(form_->get_BoolValue(7, &b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    // Box 3 is a text box; its text "12" is not read as a number, so Value gives 0.
    EXPECT_EQ(form_->put_StringValue(3, QStringLiteral("12")), S_OK);
    EXPECT_EQ(form_->get_Value(3, &v), S_OK);
    EXPECT_EQ(v, 0.0);
    s = QStringLiteral("x");
    // A check box read as text gives an empty string, even while checked.
    EXPECT_EQ(form_->get_StringValue(7, &s), S_OK);
    EXPECT_EQ(s, QString());

    // Amounts are kept to two decimals: 10/3 comes back as 3.33, which the exact comparison
    // depends on.
    EXPECT_EQ(form_->put_Value(44, 10.0 / 3.0), S_OK);
    EXPECT_EQ(form_->get_Value(44, &v), S_OK);
    EXPECT_EQ(v, 3.33);
}

TEST_F(FormObject, FailuresGiveUnexpected)
{
    // Null out-pointers and non-finite amounts give E_UNEXPECTED, and a refused put leaves box 44
    // at 0.
    EXPECT_EQ(form_->get_Value(44, nullptr), E_UNEXPECTED);
    EXPECT_EQ(form_->get_Values(nullptr), E_UNEXPECTED);
    EXPECT_EQ(form_->get_HelpViewer(nullptr), E_UNEXPECTED);
    EXPECT_EQ(form_->put_Value(44, std::nan("")), E_UNEXPECTED);
    EXPECT_EQ(form_->put_Value(44, INFINITY), E_UNEXPECTED);
    double v = -1;
    EXPECT_EQ(form_->get_Value(44, &v), S_OK);
    EXPECT_EQ(v, 0.0);

    // Rules that fail: the status says so, what they wrote stays.
    EXPECT_EQ(form_->put_Values(QStringLiteral("44=666\r\n45=6")), S_OK);
    // With 44=666 the test declaration's rules fail and Recalc says so, yet box 46 already holds
    // 660, that is 666 less the 6 in box 45.
    EXPECT_EQ(form_->Recalc(), E_UNEXPECTED);
    EXPECT_EQ(form_->get_Value(46, &v), S_OK);
    EXPECT_EQ(v, 660.0);
    // With 100 and 6 the rules succeed, and box 60, the sum of 44 and 45, is 106.
    EXPECT_EQ(form_->put_Values(QStringLiteral("44=100\r\n45=6")), S_OK);
    EXPECT_EQ(form_->Recalc(), S_OK);
    EXPECT_EQ(form_->get_Value(60, &v), S_OK);
    EXPECT_EQ(v, 106.0);

    // A service object without the service's interface is refused.
    ComPtr<IUnknown> plain(new PlainObject);
    // All four service setters refuse the same plain object with E_UNEXPECTED.
    EXPECT_EQ(form_->put_HelpViewer(plain.get()), E_UNEXPECTED);
    EXPECT_EQ(form_->put_PrintManager(plain.get()), E_UNEXPECTED);
    EXPECT_EQ(form_->put_MOVAX(plain.get()), E_UNEXPECTED);
    EXPECT_EQ(form_->put_TaxCalculator(plain.get()), E_UNEXPECTED);
}

TEST_F(FormObject, DefaultValuesAndSwitchesAreKept)
{
    // The defaults put "2000" in box 2, and the calculator buttons start hidden.
    EXPECT_EQ(form_->SetDefaultValues(), S_OK);
    QString year;
    EXPECT_EQ(form_->get_StringValue(2, &year), S_OK);
    EXPECT_EQ(year, QStringLiteral("2000"));
    VARIANT_BOOL b = VARIANT_TRUE;
    EXPECT_EQ(form_->get_CalcButtonsVisible(&b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    EXPECT_EQ(form_->put_AutoSelect(VARIANT_TRUE), S_OK);
    EXPECT_EQ(form_->get_AutoSelect(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    // Any non-zero VARIANT_BOOL, 7 here, reads back as VARIANT_TRUE.
    EXPECT_EQ(form_->put_CalcButtonsVisible(7), S_OK);
    EXPECT_EQ(form_->get_CalcButtonsVisible(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
}

TEST_F(FormObject, ServicesAreHeldAndReadBack)
{
    auto viewer = makeFake<FakeHelpViewer>();
    EXPECT_EQ(form_->put_HelpViewer(viewer.get()), S_OK);
    // Injecting the viewer points it at the form's help page.
    EXPECT_EQ(viewer->fileName, text(&IQuarnDruk::get_HelpFileName));
    ComPtr<IUnknown> back;
    EXPECT_EQ(form_->get_HelpViewer(back.put()), S_OK);
    // The getter returns the same object that was put, compared as an IUnknown pointer.
    EXPECT_EQ(back.get(), static_cast<IUnknown*>(viewer.get()));
    // Putting null clears the service, and the getter then returns S_OK with a null pointer.
    EXPECT_EQ(form_->put_HelpViewer(nullptr), S_OK);
    EXPECT_EQ(form_->get_HelpViewer(back.put()), S_OK);
    EXPECT_FALSE(back);

    auto printer = makeFake<FakePrintManager>();
    EXPECT_EQ(form_->put_PrintManager(printer.get()), S_OK);
    EXPECT_EQ(form_->get_PrintManager(back.put()), S_OK);
    EXPECT_EQ(back.get(), static_cast<IUnknown*>(printer.get()));
}

TEST_F(FormObject, ShowHelpShowsOrClosesTheInjectedViewer)
{
    // With no viewer, ShowHelp still returns S_OK but reports that nothing was shown.
    VARIANT_BOOL shown = VARIANT_TRUE;
    EXPECT_EQ(form_->ShowHelp(QStringLiteral("/x/pomoc.html"), &shown), S_OK);
    EXPECT_EQ(shown, VARIANT_FALSE); // no viewer

    auto viewer = makeFake<FakeHelpViewer>();
    ASSERT_EQ(form_->put_HelpViewer(viewer.get()), S_OK);
    // put_HelpViewer has already called the fake to set its file name; clearing the list leaves
    // only the calls made by ShowHelp.
    viewer->calls.clear();
    EXPECT_EQ(form_->ShowHelp(QStringLiteral("/x/pomoc.html"), &shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    EXPECT_TRUE(viewer->visible);
    // The viewer gets the form name as its header, then the file, and is then shown, in that
    // order.
    EXPECT_EQ(viewer->calls, (QStringList{QStringLiteral("Header=TEST Formularz do prób"),
                                          QStringLiteral("FileName=/x/pomoc.html"), QStringLiteral("ShowHelp")}));
    // A second ShowHelp while the viewer is visible closes it, and shown is still reported as
    // true.
    EXPECT_EQ(form_->ShowHelp(QStringLiteral("/x/pomoc.html"), &shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    EXPECT_FALSE(viewer->visible);
    EXPECT_EQ(viewer->calls.last(), QStringLiteral("CloseHelp"));
}

TEST_F(FormObject, InterfaceReferenceKeepsTheFormAlive)
{
    // After form_ is released, the IUnknown reference alone keeps the object alive, and querying
    // it again gives a form that still works.
    ComPtr<IUnknown> unknown = form_.as<IUnknown>();
    form_ = nullptr;
    ComPtr<IQuarnDruk> again = unknown.as<IQuarnDruk>();
    unknown = nullptr;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->put_Value(44, 5), S_OK);
    double v = 0;
    EXPECT_EQ(again->get_Value(44, &v), S_OK);
    EXPECT_EQ(v, 5.0);
}

TEST(FormServer, RegistersOnlyClassesWhoseDeclarationExists)
{
    // The production library, found in the test binary directory.
    const QString library = quarn::test::binDir() + QStringLiteral("zefo_2000.so");
    ASSERT_TRUE(registerLibrary(library));
    // The class table names every declaration type; only those written are served.
    for (const quarn::forms::FormClass& row : quarn::forms::formClasses()) {
        SCOPED_TRACE(row.className);
        const bool written = row.makeDeclaration != nullptr;
        ComPtr<IQuarnDruk> form;
        EXPECT_EQ(quarn::com::createInstance(row.clsid, form), written ? S_OK : REGDB_E_CLASSNOTREG);
        CLSID clsid;
        EXPECT_EQ(CLSIDFromProgID(QStringLiteral("zefo_2000.") + QString::fromLatin1(row.className), &clsid),
                  written ? S_OK : CO_E_CLASSSTRING);
    }

    // Registering the test library maps its ProgID to CLSID_TestForm_2000.
    ASSERT_TRUE(registerLibrary(kTestLibrary));
    CLSID testClass;
    EXPECT_EQ(CLSIDFromProgID(QStringLiteral("zefo_2000_test.TestForm_2000"), &testClass), S_OK);
    EXPECT_EQ(testClass, CLSID_TestForm_2000);
}

} // namespace
