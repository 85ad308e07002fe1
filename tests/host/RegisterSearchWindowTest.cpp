// The register tab as a clerk finds an entry: typing into the search box above the
// list narrows it as one types (case and Polish diacritics ignored, a NIP by its
// digits), the keys of the list keep working, a header click orders the list, and the
// details the register keeps are shown.

#include "MainWindowFixture.h"
#include "host/window/RegisterPage.h"

#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace quarn;
using namespace quarn::test;
using host::RegisterPage;
using host::TfrmZefo2000;

namespace {

// Fixture whose entries are stored before the window starts and whose search box is driven by real
// key events sent to whichever widget has focus.
class RegisterSearchWindowTest : public MainWindowTest {
protected:
    // Opens the register on its own and stores three entries in the order Żółć, Kowalski, Łopata,
    // so it must run before start() for the window to read them; Kowalski gets an empty NIP and
    // office.
    void fill()
    {
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(dataDir(), nullptr));
        // Passes the form name first, the surname second and the NIP and office last; the result
        // of reg.add is dereferenced to give the new entry's id, which setRemark, markPrinted and
        // setCorrectionOf take.
        const auto add = [&](const char* form, const char* surname, const char* nip, const char* office) {
            return *reg.add(formsdb::FormContent{QString::fromUtf8(form), QString::fromUtf8(surname),
                                                 QStringLiteral("Jan"), QString(), QStringLiteral("5=2000\r\n"),
                                                 QString(), QString::fromUtf8(nip), QString::fromUtf8(office)});
        };
        const qint64 a = add("PIT-37", "Żółć", "123-456-78-90", "Urząd Skarbowy Warszawa-Mokotów");
        add("PIT-40", "Kowalski", "", "");
        const qint64 c = add("PIT-37", "Łopata", "987-654-32-10", "");
        // This remark is the only place the text "kontroli" appears, so the search case for it
        // proves remarks are searched.
        ASSERT_TRUE(reg.setRemark(c, QStringLiteral("po kontroli")));
        ASSERT_TRUE(reg.markPrinted(a));
        // Makes Łopata a correction of Żółć, which the list later shows in ColCorrectionOf as "1",
        // Żółć being the first entry added.
        ASSERT_TRUE(reg.setCorrectionOf(c, a));
    }
    // The taxpayers shown, top to bottom.
    QStringList shown() const
    {
        // Hidden rows are skipped because the search hides rows that do not match rather than
        // removing them; only the first word of the taxpayer text is kept, so "Łopata Jan" gives
        // "Łopata".
        QStringList names;
        QTreeWidget* grid = window_->gridForms();
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            if (!grid->topLevelItem(i)->isHidden())
                names << grid->topLevelItem(i)->text(RegisterPage::ColTaxpayer).section(QLatin1Char(' '), 0, 0);
        return names;
    }
    // Looked up by object name; a null result is caught by the ASSERT_TRUE in the test.
    QLineEdit* searchBox() const { return window_->findChild<QLineEdit*>(QStringLiteral("edSzukaj")); }
    // Each character as a key to the focused widget; a Polish letter as the keyboard
    // sends it, a key event with its text.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // Only ASCII characters go through QTest::keyClick with a char. A letter such as Ł has
            // no Latin-1 form, so it is sent as a bare KeyPress with key code 0 that carries the
            // character as its text.
            if (c.unicode() < 128) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(QApplication::focusWidget(), &press);
            }
        }
        // Lets any queued work caused by the keys run before the caller reads the box or the list.
        QCoreApplication::processEvents();
    }
};

TEST_F(RegisterSearchWindowTest, SearchNarrowsTheListAsOneTypes)
{
    registerAll();
    fill();
    // Kept in scope for the whole test, before start(), so the window's dialogs get scripted
    // answers.
    dialogs::ScriptedAnswers answers;
    start();
    window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
    window_->activateWindow();
    // Before any search the list is in the order the entries were added.
    ASSERT_EQ(shown(), QStringList({QStringLiteral("Żółć"), QStringLiteral("Kowalski"), QStringLiteral("Łopata")}));

    QLineEdit* box = searchBox();
    ASSERT_TRUE(box);
    // Both the click and setFocus are used, and the assertion makes sure that the keys typed next
    // reach the box.
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    struct Case {
        const char* typed;
        QStringList found;
    };
    // Each case checks one rule: "zolc" finds Żółć with its diacritics ignored, "ŁOP" finds Łopata
    // ignoring case, "1234567" matches the digits of 123-456-78-90 without its dashes, "kontroli"
    // finds the remark, "pit-37" finds both PIT-37 forms, and "nowak" finds nothing.
    const Case cases[] = {
        {"zolc", {QStringLiteral("Żółć")}},
        {"ŁOP", {QStringLiteral("Łopata")}},
        {"1234567", {QStringLiteral("Żółć")}},
        {"kontroli", {QStringLiteral("Łopata")}},
        {"pit-37", {QStringLiteral("Żółć"), QStringLiteral("Łopata")}},
        {"nowak", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared before each case, so the filter is only the text typed in that case.
        box->clear();
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << "letters go to the box, not the list";
        EXPECT_EQ(shown(), c.found);
    }
    // Nothing found: no entry is chosen, so Delete in the box deletes a letter, not a form.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("nowa"));

    box->clear();
    // Leaves only Łopata shown, the entry that Enter then makes current.
    type(QStringLiteral("lopata"));
    // Enter goes to the list, on the entry found; the list's keys work there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window_->gridForms());
    ASSERT_TRUE(window_->gridForms()->currentItem());
    EXPECT_EQ(window_->gridForms()->currentItem()->text(RegisterPage::ColTaxpayer), QStringLiteral("Łopata Jan"));
    // K would jump to Kowalski if hidden rows counted, so the current entry staying on Łopata
    // proves the jump covers only the rows shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    EXPECT_EQ(window_->gridForms()->currentItem()->text(RegisterPage::ColTaxpayer), QStringLiteral("Łopata Jan"))
        << "a letter jumps only among the entries shown";

    // The details beside the entry.
    const QTreeWidgetItem* item = window_->gridForms()->currentItem();
    EXPECT_EQ(item->text(RegisterPage::ColNip), QStringLiteral("987-654-32-10"));
    EXPECT_EQ(item->text(RegisterPage::ColCorrectionOf), QStringLiteral("1"));
    // Only checked for being non-empty, because the creation time is not fixed.
    EXPECT_FALSE(item->text(RegisterPage::ColCreated).isEmpty());

    box->setFocus();
    // Escape in the box clears the search, and all three entries show again.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(shown().size(), 3);
}

TEST_F(RegisterSearchWindowTest, HeaderClickOrdersTheList)
{
    registerAll();
    fill();
    dialogs::ScriptedAnswers answers;
    start();
    window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
    // The size and the event pass lay out every header section before its position is read.
    window_->resize(1000, 500);
    QCoreApplication::processEvents();
    QHeaderView* header = window_->gridForms()->header();
    // Clicks 10 pixels into the section at half the header's height, so the click lands on that
    // column's header.
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        QCoreApplication::processEvents();
    };
    // The first click sorts ascending by taxpayer: Kowalski, Łopata, Żółć.
    clickHeader(RegisterPage::ColTaxpayer);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Kowalski"), QStringLiteral("Łopata"), QStringLiteral("Żółć")}));
    clickHeader(RegisterPage::ColTaxpayer);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Żółć"), QStringLiteral("Łopata"), QStringLiteral("Kowalski")}));
    // Sorting by NIP puts Kowalski's empty NIP first, then 123-… (Żółć) and then 987-… (Łopata).
    clickHeader(RegisterPage::ColNip);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Kowalski"), QStringLiteral("Żółć"), QStringLiteral("Łopata")}));

    // Saves a screenshot only when the variable names a file.
    if (const QByteArray out = qgetenv("ZEFO_REGISTER_PNG"); !out.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(out));
}

TEST_F(RegisterSearchWindowTest, TheOrderChosenIsKeptForTheNextStart)
{
    registerAll();
    fill();
    dialogs::ScriptedAnswers answers;
    // The order two clicks on the taxpayer header give, as the previous test shows.
    const QStringList descending{QStringLiteral("Żółć"), QStringLiteral("Łopata"), QStringLiteral("Kowalski")};
    {
        start();
        window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
        window_->resize(1000, 500);
        QCoreApplication::processEvents();
        QHeaderView* header = window_->gridForms()->header();
        const QPoint taxpayer(header->sectionViewportPosition(RegisterPage::ColTaxpayer) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, taxpayer);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, taxpayer);
        QCoreApplication::processEvents();
        ASSERT_EQ(shown(), descending);
        // The window is closed and destroyed, so the next start() rebuilds it and reads the chosen
        // order from its settings.
        window_->close();
        window_.reset();
    }
    start();
    EXPECT_EQ(shown(), descending);
    EXPECT_EQ(window_->gridForms()->header()->sortIndicatorSection(), RegisterPage::ColTaxpayer);
    EXPECT_EQ(window_->gridForms()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // A new entry takes its place in that order, not at the end.
    {
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(dataDir(), nullptr));
        ASSERT_TRUE(reg.add(formsdb::FormContent{QStringLiteral("PIT-37"), QStringLiteral("Nowak"), QStringLiteral("Jan"),
                                                 QString(), QStringLiteral("5=2000\r\n"), QString(), QString(), QString()}));
    }
    window_->refreshRegister();
    QCoreApplication::processEvents();
    // In descending order Nowak falls between Żółć and Łopata.
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Żółć"), QStringLiteral("Nowak"), QStringLiteral("Łopata"),
                                    QStringLiteral("Kowalski")}));
    window_->close();
    window_.reset();

    // An order the settings name wrongly leaves the register's own.
    const QString ini = dir_.filePath(QStringLiteral("config/zefo2000/zefo_2000.ini"));
    QByteArray text = readFile(ini);
    // Checks that the saved key really says taxpayer before overwriting it with a name no column
    // has.
    ASSERT_TRUE(text.contains("GridForms_SortColumn=taxpayer")) << text.constData();
    text.replace("GridForms_SortColumn=taxpayer", "GridForms_SortColumn=nonsense");
    ASSERT_TRUE(writeFile(ini, text));
    // With the unknown column the list keeps the register's own order, which is the order the
    // entries were added: Żółć, Kowalski, Łopata, Nowak.
    start();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Żółć"), QStringLiteral("Kowalski"), QStringLiteral("Łopata"),
                                    QStringLiteral("Nowak")}));
}

} // namespace
