// The PIT-36 window driven offscreen: the spouse's controls and attachments submenu,
// the copy of the address, the attachments recalculating the return whatever their
// result, the pages and their first boxes, and amounts refusing a sign. Attachments
// are the stand-ins registered in the test's registry.

#include "Pit36TestSupport.h"

#include "forms/window/QuarnEditBase.h"
#include "tests/pit37/FakeServices.h"
#include "tests/forms/WindowTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::ScriptedAnswers;

class Pit36Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(quarn::test::registerLibrary(kFakeAttachments)); }

    void SetUp() override
    {
        window_ = harness_.window();
        ASSERT_TRUE(window_);
        harness_.model().prepareNew();
    }

    // Runs the steps through the harness with the window shown and passes back the harness's
    // result.
    int execute(const std::function<void()>& steps) { return harness_.execute(steps); }
    BoxModel& boxes() { return harness_.model().boxes(); }
    QWidget* control(int n) const { return harness_.control(n); }
    void click(int n)
    {
        auto* button = qobject_cast<QAbstractButton*>(control(n));
        // The click lands 6 pixels in from the left edge and halfway down the button, not at its
        // centre.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void key(int k) { FormWindowHarness::key(k); }
    QPushButton* copyButton() const { return window_->findChild<QPushButton*>(QStringLiteral("btnKopiujAdresMeza")); }
    QAction* action(const QString& name) const { return window_->findChild<QAction*>(name); }
    // Pops the attachments menu up with F9, then chooses an entry of a submenu.
    bool chooseAttachment(const QString& entry)
    {
        // F9 must pop the menu up; its visibility is recorded before it is closed, and the entry
        // is then triggered directly by object name. A missing entry is skipped silently, and the
        // return value tells only whether F9 showed the menu.
        key(Qt::Key_F9);
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("btnZalacznikiMenu"));
        const bool shown = menu && menu->isVisible();
        if (menu)
            menu->close();
        if (QAction* a = action(entry))
            a->trigger();
        return shown;
    }

    // The harness is built as a member, so the window already exists when SetUp stores it in
    // window_.
    FormWindowHarness harness_{pit36Class()};
    TfrmDruk* window_ = nullptr;
};

TEST_F(Pit36Window, CaptionToolbarAndAttachmentsMenu)
{
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("PIT - 36"));
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmPit36"));
    ASSERT_TRUE(window_->toolButton(QStringLiteral("btnZalaczniki")));
    EXPECT_EQ(window_->toolButton(QStringLiteral("btnZalaczniki"))->text(), QString::fromUtf8("F9 Załączniki"));
    ASSERT_TRUE(window_->toolButton(QStringLiteral("btnPobierzKPR")));
    ASSERT_TRUE(window_->pageControl());
    // The window has four pages, matching the four pages the server object reports.
    EXPECT_EQ(window_->pageControl()->count(), 4);

    auto* menu = window_->findChild<QMenu*>(QStringLiteral("btnZalacznikiMenu"));
    ASSERT_TRUE(menu);
    QStringList top;
    for (QAction* a : menu->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{QString::fromUtf8("Załączniki podatnika"), QString::fromUtf8("Załączniki małżonka")}));
    // An unknown submenu name yields an empty list, so the comparison fails instead of
    // dereferencing null.
    const auto entries = [this](const char* submenu) {
        QStringList out;
        if (auto* m = window_->findChild<QMenu*>(QString::fromLatin1(submenu)))
            for (QAction* a : m->actions())
                out << a->text();
        return out;
    };
    EXPECT_EQ(entries("miZalacznikiPodatnikaMenu"),
              (QStringList{QStringLiteral("PIT-O Odliczenia od dochodu i podatku"),
                           QString::fromUtf8("PIT-D Odliczenia wydatków mieszkaniowych"),
                           QString::fromUtf8("PIT-M Dochody małoletnich dzieci"),
                           QString::fromUtf8("PIT-C Dochód zwolniony od podatku")}));
    EXPECT_EQ(entries("miZalacznikiMalzonkaMenu"),
              (QStringList{QString::fromUtf8("PIT-M Dochody małoletnich dzieci"),
                           QString::fromUtf8("PIT-C Dochód zwolniony od podatku")}));
}

// Individually, jointly, as a single parent, and back: only joint taxation opens the
// spouse's boxes, its attachments submenu and the copy of the address, and every
// click recalculates (the halved base shows it).
TEST_F(Pit36Window, SpouseControlsFollowTheTaxationChoice)
{
    // An odd amount makes the halving visible: 80 001 halved is 40 000,5, which box 182 is
    // expected to show as 40 001.
    boxes().setValue(58, 80001);
    struct State {
        bool submenu = false;
        bool button = false;
        bool spouseBox = false;
        bool spouseNip = false;
        double base = 0;
    };
    std::vector<State> seen;
    execute([&] {
        // Events are processed before each sample, so visibility and enabled states set by the
        // click have been applied.
        const auto look = [&] {
            QApplication::processEvents();
            seen.push_back({action(QStringLiteral("miZalacznikiMalzonka"))->isVisible(), copyButton()->isVisible(),
                            control(92)->isEnabled() && control(181)->isEnabled() && control(24)->isEnabled(),
                            control(2)->isEnabled(), boxes().value(182)});
        };
        look();
        click(306);
        look();
        // Box 406 is clicked with page 1 shown.
        window_->showPage(1);
        click(406);
        look();
        click(6);
        look();
    });
    ASSERT_EQ(seen.size(), 4u);
    // Only the second sample, taken under joint taxation, opens the spouse's controls, yet the
    // base is halved under the single parent's way too and returns to 80 001 once box 6 is
    // clicked.
    const bool joint[] = {false, true, false, false};
    const double base[] = {80001, 40001, 40001, 80001};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].submenu, joint[i]);
        EXPECT_EQ(seen[i].button, joint[i]);
        EXPECT_EQ(seen[i].spouseBox, joint[i]);
        // The spouse's NIP in box 2 stays enabled under every way.
        EXPECT_TRUE(seen[i].spouseNip);
        EXPECT_EQ(seen[i].base, base[i]);
    }
}

TEST_F(Pit36Window, CopyAddressGivesTheSpouseTheTaxpayersAddress)
{
    // Boxes 15 to 23 get distinct texts, with box 22 given as plain digits; after the copy each
    // box i + 12, from 27 to 35, must equal box i.
    for (int i = 15; i <= 23; ++i)
        boxes().setStringValue(i, i == 22 ? QStringLiteral("32087") : QStringLiteral("a%1").arg(i));
    // Joint taxation is chosen first, because only then is the copy button shown.
    boxes().setBoolValue(306, true);
    execute([&] { copyButton()->click(); });
    for (int i = 15; i <= 23; ++i)
        EXPECT_EQ(boxes().stringValue(i + 12), boxes().stringValue(i)) << i;
}

// Esc in an attachment leaves its data alone, yet the return is recalculated.
TEST_F(Pit36Window, ClosedAttachmentRecalculatesWhateverItsResult)
{
    execute([&] {
        // The amount is set inside the run and left unrecalculated, so box 60 showing 1000
        // afterwards proves a recalculation took place; internal box 1003 staying empty shows that
        // Esc stored no data.
        boxes().setValue(58, 1000); // not yet recalculated
        ScriptedAnswers script;
        script.then(escape());
        EXPECT_TRUE(chooseAttachment(QStringLiteral("miPitC")));
        // Exactly one dialog is asked, the attachment itself.
        EXPECT_EQ(script.asked().size(), 1);
    });
    EXPECT_EQ(boxes().value(60), 1000);
    EXPECT_EQ(boxes().stringValue(1003), QString());
}

// A failing attachment says so; the window stays open and the return is recalculated.
TEST_F(Pit36Window, FailingAttachmentSaysSoAndTheReturnIsRecalculated)
{
    ScriptedAnswers script;
    quarn::dialogs::Reply fail; // the attachment's Execute fails
    fail.text = QStringLiteral("fail");
    script.then(fail);
    bool open = false;
    execute([&] {
        boxes().setValue(58, 2000); // not yet recalculated
        chooseAttachment(QStringLiteral("miPitO"));
        open = window_->isVisible();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[1].type, QStringLiteral("message"));
    EXPECT_EQ(script.asked()[1].kind, quarn::dialogs::Kind::Error);
    EXPECT_EQ(script.asked()[1].text, QString::fromUtf8("Błąd otwierania załącznika!"));
    EXPECT_EQ(boxes().value(60), 2000);
    // Box 39 stays 0, so the PIT-O that failed to open is not counted.
    EXPECT_EQ(boxes().value(39), 0);
}

TEST_F(Pit36Window, SpousesPitMFromItsSubmenuFillsTheSpousesColumn)
{
    // Joint taxation is set before the window is shown, so the spouse's submenu is available.
    boxes().setBoolValue(306, true);
    execute([&] {
        ScriptedAnswers script;
        // "128=X" chooses one parent only, so the spouse's 3 000,00 and 300,00 land in boxes 135
        // and 137, nothing goes into the taxpayer's box 134, and the recalculation carries them
        // into 145 and 199.
        script.then(confirmWith({QStringLiteral("128=X"), QStringLiteral("29=3 000,00"), QStringLiteral("30=300,00")}));
        chooseAttachment(QStringLiteral("miPitMMalzonka"));
    });
    EXPECT_EQ(boxes().value(135), 3000);
    EXPECT_EQ(boxes().value(137), 300);
    EXPECT_EQ(boxes().value(134), 0);
    EXPECT_EQ(boxes().value(145), 3000);
    EXPECT_EQ(boxes().value(199), 300);
    EXPECT_NE(boxes().stringValue(1006), QString());
}

// The import menu hands the importer this return's class and form object, then
// recalculates.
TEST_F(Pit36Window, ImportMenuHandsTheFormToTheImporter)
{
    const auto importer = make<FakeImporter>();
    // The fake importer is handed to the form, and the import menu's entries call it.
    ASSERT_EQ(harness_.form()->put_MOVAX(importer.get()), S_OK);
    execute([&] {
        boxes().setValue(58, 7000); // not yet recalculated
        key(Qt::Key_F10);
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("btnPobierzKPRMenu"));
        ASSERT_TRUE(menu && menu->isVisible());
        menu->close();
        // Each entry calls the importer once: the first calls "Pobierz_99", the second "Pobierz".
        action(QStringLiteral("miPobierz_Zefo99"))->trigger();
        action(QStringLiteral("miPobierz_MOVAX"))->trigger();
    });
    ASSERT_EQ(importer->calls.size(), 2u);
    EXPECT_EQ(importer->calls[0].member, QStringLiteral("Pobierz_99"));
    EXPECT_EQ(importer->calls[1].member, QStringLiteral("Pobierz"));
    for (const auto& call : importer->calls) {
        EXPECT_TRUE(call.classId == CLSID_Pit36_2000);
        // The form is compared as an IUnknown pointer, the identity the importer received.
        EXPECT_EQ(call.form, static_cast<IUnknown*>(harness_.form()));
    }
    EXPECT_EQ(boxes().value(60), 7000);
}

TEST_F(Pit36Window, PagesAndTheirFirstBoxes)
{
    std::vector<bool> focused;
    execute([&] {
        // Each pair is a page and the box that should have focus once that page is shown.
        const std::pair<int, int> pages[] = {{1, 1}, {2, 45}, {3, 134}, {4, 180}};
        for (const auto& [page, box] : pages) {
            window_->showPage(page);
            QApplication::processEvents();
            focused.push_back(harness_.focusedOn(box));
        }
        // Page Down from page 3 goes on to page 4.
        window_->showPage(3);
        // Page Down on page 3 is expected to move on to box 180, the first box of page 4.
        key(Qt::Key_PageDown);
        focused.push_back(harness_.focusedOn(180));
    });
    EXPECT_EQ(focused, (std::vector<bool>{true, true, true, true, true}));
}

// The description beside the earlier losses lights up their label; amounts refuse a
// minus sign.
TEST_F(Pit36Window, LossesDescriptionAndUnsignedAmounts)
{
    QColor lit, other;
    execute([&] {
        window_->showPage(3);
        control(1140)->setFocus();
        QApplication::processEvents();
        auto* edit = dynamic_cast<QuarnEditBase*>(control(1140));
        ASSERT_TRUE(edit && edit->highlightedLabel());
        EXPECT_EQ(edit->highlightedLabel()->text(), QString::fromUtf8("Straty z lat ubiegłych"));
        lit = edit->highlightedLabel()->palette().color(QPalette::WindowText);
        // While lit, the label's text colour must equal the edit's active label colour.
        other = edit->editLabelClActive();

        window_->showPage(4);
        control(196)->setFocus();
        // The minus sign is refused, so typing "-500" stores 500.
        QTest::keyClicks(control(196), QStringLiteral("-500"));
        QTest::keyClick(control(196), Qt::Key_Return);
    });
    EXPECT_EQ(lit, other);
    EXPECT_EQ(boxes().value(196), 500);
}

} // namespace
