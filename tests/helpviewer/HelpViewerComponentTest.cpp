// The help viewer component as the host and the forms reach it: created by class
// identifier or ProgID from the registered tax form server, driven through its
// interface only.

#include "HelpTestSupport.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComPtr.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

namespace {

using quarn::dialogs::Kind;
using quarn::dialogs::ScriptedAnswers;
using quarn::forms::test::page;
using quarn::forms::test::PageDir;
using quarn::forms::test::whenModal;

// Starts as "unset" so a getter that returns S_OK without writing its result fails the comparison
// instead of passing as an empty string.
QString fileName(IQuarnHelpViewer* viewer)
{
    QString name = QStringLiteral("unset");
    EXPECT_EQ(viewer->get_FileName(&name), S_OK);
    return name;
}

// Same "unset" start as fileName(), so an unwritten header cannot pass as empty.
QString header(IQuarnHelpViewer* viewer)
{
    QString text = QStringLiteral("unset");
    EXPECT_EQ(viewer->get_Header(&text), S_OK);
    return text;
}

bool isVisible(IQuarnHelpViewer* viewer)
{
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so the check below catches a getter that leaves
    // the value untouched or writes something else.
    VARIANT_BOOL visible = 7;
    EXPECT_EQ(viewer->get_IsVisible(&visible), S_OK);
    EXPECT_TRUE(visible == VARIANT_TRUE || visible == VARIANT_FALSE);
    return fromVariantBool(visible);
}

class HelpViewerComponent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Registering the library once for the suite lets every test create the component by class
        // identifier or ProgID.
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }

    void SetUp() override
    {
        // Each test gets a new component, so no window, file name or header carries over from an
        // earlier test.
        ASSERT_EQ(quarn::com::createInstance(CLSID_QuarnHelpViewer, viewer_), S_OK);
        ASSERT_TRUE(viewer_);
        first_ = pages_.write(QStringLiteral("first.html"), page(QStringLiteral("Pierwsza"), QStringLiteral("jeden")));
        // The second page has no title and is used for the empty-caption case.
        second_ = pages_.write(QStringLiteral("second.html"), page({}, QStringLiteral("dwa")));
    }

    // The component's window: the one top-level help window showing the marker
    // caption set through the interface.
    QWidget* window()
    {
        // Setting the header is a side effect: window() changes the caption, so a test that checks
        // the header must not call it between setting and reading.
        const QString marker = QStringLiteral("okno-testu");
        EXPECT_EQ(viewer_->put_Header(marker), S_OK);
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // If several windows match, the last one found is returned; none gives nullptr.
            if (w->objectName() == QStringLiteral("frmViewHTML") && w->windowTitle() == marker)
                found = w;
        }
        return found;
    }

    QString shownText()
    {
        QWidget* w = window();
        // "no window" cannot equal any expected page text, so a missing window never passes for an
        // empty view.
        return w ? w->findChild<QTextBrowser*>(QStringLiteral("htmlLite"))->toPlainText() : QStringLiteral("no window");
    }

    PageDir pages_;
    QString first_, second_;
    ComPtr<IQuarnHelpViewer> viewer_;
};

TEST_F(HelpViewerComponent, IsFoundByItsProgIdAndStartsHidden)
{
    ComPtr<IQuarnHelpViewer> byName;
    ASSERT_EQ(quarn::com::createInstance(QStringLiteral("zefo_2000.QuarnHelpViewer"), byName), S_OK);
    EXPECT_FALSE(isVisible(byName.get()));
    EXPECT_EQ(fileName(byName.get()), QString());
    EXPECT_EQ(header(byName.get()), QStringLiteral("Informacje..."));
    // Each component has a window of its own.
    EXPECT_NE(byName.get(), viewer_.get());
    // Changing the header of the ProgID instance must leave the fixture's instance at its default
    // caption.
    ASSERT_EQ(byName->put_Header(QStringLiteral("inny")), S_OK);
    EXPECT_EQ(header(viewer_.get()), QStringLiteral("Informacje..."));
}

TEST_F(HelpViewerComponent, MissingFileAfterAValidOneEmptiesTheViewButKeepsTheName)
{
    ASSERT_EQ(viewer_->put_FileName(first_), S_OK);
    EXPECT_EQ(fileName(viewer_.get()), first_);
    EXPECT_EQ(shownText(), QStringLiteral("jeden"));
    // The missing page clears the view but fileName still reports first_, the last file that
    // loaded.
    ASSERT_EQ(viewer_->put_FileName(pages_.path(QStringLiteral("brak.html"))), S_OK);
    EXPECT_EQ(shownText(), QString());
    EXPECT_EQ(fileName(viewer_.get()), first_);
}

TEST_F(HelpViewerComponent, ShowHelpModalRightAfterCreationWarnsWithAnEmptyName)
{
    ScriptedAnswers answers;
    // Starts as VARIANT_TRUE so the expected VARIANT_FALSE must be written by the call; answers
    // records the warning raised instead of the file.
    VARIANT_BOOL shown = VARIANT_TRUE;
    ASSERT_EQ(viewer_->ShowHelpModal(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_FALSE);
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].kind, Kind::Warning);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Uwaga!"));
    // Nothing follows the line break because no file name was ever set.
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Nie znaleziono pliku pomocy\n"));
    EXPECT_FALSE(isVisible(viewer_.get()));
}

TEST_F(HelpViewerComponent, ShowHelpModalBlocksUntilClosedAndReturnsTrue)
{
    ASSERT_EQ(viewer_->put_FileName(first_), S_OK);
    bool visibleInside = false;
    // Runs inside the loop ShowHelpModal starts; clicking btnOK ends that loop so the call can
    // return.
    whenModal([&] {
        visibleInside = isVisible(viewer_.get());
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    // Starts as VARIANT_FALSE so VARIANT_TRUE must come from the call.
    VARIANT_BOOL shown = VARIANT_FALSE;
    ASSERT_EQ(viewer_->ShowHelpModal(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(isVisible(viewer_.get()));
}

TEST_F(HelpViewerComponent, ShowHelpAndCloseHelpAsTheFormsUseThem)
{
    // CloseHelp on a hidden window does nothing.
    ASSERT_EQ(viewer_->CloseHelp(), S_OK);
    EXPECT_FALSE(isVisible(viewer_.get()));

    // A missing page: the (empty) window is still shown.
    ASSERT_EQ(viewer_->put_FileName(pages_.path(QStringLiteral("brak.html"))), S_OK);
    VARIANT_BOOL shown = VARIANT_FALSE;
    // ShowHelp reports VARIANT_TRUE even though the page is missing.
    ASSERT_EQ(viewer_->ShowHelp(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    EXPECT_TRUE(isVisible(viewer_.get()));
    shown = VARIANT_FALSE;
    ASSERT_EQ(viewer_->ShowHelp(&shown), S_OK); // visible already: to the front
    EXPECT_EQ(shown, VARIANT_TRUE);
    EXPECT_TRUE(isVisible(viewer_.get()));
    ASSERT_EQ(viewer_->CloseHelp(), S_OK);
    EXPECT_FALSE(isVisible(viewer_.get()));
}

TEST_F(HelpViewerComponent, HeaderThenFileNameThePageTitleWinsWhenThereIsOne)
{
    struct Case {
        const char* name;
        QString file;
        QString caption;
    };
    // Each case sets the header and then the file: a page title replaces the header, a page
    // without a title empties it, and a missing page leaves the header as set.
    const Case cases[] = {
        {"page with a title", first_, QStringLiteral("Pierwsza")},
        {"page without a title", second_, QString()},
        {"missing page", pages_.path(QStringLiteral("brak.html")), QStringLiteral("Objaśnienia")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(viewer_->put_Header(QStringLiteral("Objaśnienia")), S_OK);
        ASSERT_EQ(viewer_->put_FileName(c.file), S_OK);
        EXPECT_EQ(header(viewer_.get()), c.caption);
    }
}

TEST_F(HelpViewerComponent, MembersWithoutAPlaceForTheResultFail)
{
    // Every member with an out parameter must report E_UNEXPECTED when given no place for its
    // result.
    EXPECT_EQ(viewer_->get_FileName(nullptr), E_UNEXPECTED);
    EXPECT_EQ(viewer_->ShowHelp(nullptr), E_UNEXPECTED);
    EXPECT_EQ(viewer_->ShowHelpModal(nullptr), E_UNEXPECTED);
    EXPECT_EQ(viewer_->get_IsVisible(nullptr), E_UNEXPECTED);
    EXPECT_EQ(viewer_->get_Header(nullptr), E_UNEXPECTED);
    EXPECT_FALSE(isVisible(viewer_.get())); // ShowHelp without a result showed nothing
}

TEST_F(HelpViewerComponent, ReleasingTheComponentFreesItsWindow)
{
    // window() also sets the "okno-testu" caption that the count below looks for.
    ASSERT_TRUE(window());
    // Assigning nullptr releases the test's reference to the component; afterwards no top-level
    // widget may still carry the marker caption.
    viewer_ = nullptr;
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += w->windowTitle() == QStringLiteral("okno-testu") ? 1 : 0;
    EXPECT_EQ(windows, 0);
}

} // namespace
