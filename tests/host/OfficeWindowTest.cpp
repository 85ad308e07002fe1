// "Urzędy Skarbowe" as the user meets it: opened from the help menu, groups collapsed,
// Enter and a double-click opening a voivodeship, Esc closing, the placement kept, and
// a list that cannot be read reported instead of a window that silently does not come.

#include "MainWindowFixture.h"

#include "host/offices/TfrmUrzedySkarbowe.h"
#include "platform/CodePage.h"
#include "platform/FormStorage.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using namespace quarn::test;
using quarn::host::TfrmUrzedySkarbowe;

// The title carries a note in its seventh field, which lands in the last display column and wraps
// when the window is narrow. The continuation line holds markup and a fifth field that is not
// shown.
const char kList[] =
    "Urząd skarbowy;;;Siedziba;;;Numerów rachunków wykaz nie podaje.\r\n"
    "WOJEWÓDZTWO DOLNOŚLĄSKIE;;;Wrocław;;;\r\n"
    "1;Urząd Skarbowy Wrocław-Krzyki;;Wrocław;;;\r\n"
    ";<i>dalszy wiersz</i>;;;ukryte;;\r\n"
    "WOJEWÓDZTWO LUBUSKIE;;;Zielona Góra;;;\r\n"
    "1;Urząd Skarbowy w Żarach;;Żary;;;\r\n";

// Finds the directory's entry in the help menu by its object name, not its caption; returns
// nullptr when there is none.
QAction* officesItem(TfrmZefo2000& w)
{
    for (QAction* a : w.helpMenu()->actions())
        if (a->objectName() == QStringLiteral("miUrzedy"))
            return a;
    return nullptr;
}

TEST_F(MainWindowTest, TaxOfficesOpenFromTheHelpMenuWithEveryGroupCollapsed)
{
    ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("help/urzedy.csv"), quarn::encode(QString::fromUtf8(kList), quarn::CodePage::Cp1250)));
    registerAll();
    quarn::dialogs::ScriptedAnswers answers;
    // The first Ok answers the help viewer's message. The empty answer then closes the directory
    // window met through the seam.
    answers.thenAnswer(quarn::dialogs::Answer::Ok) // the help viewer is not there: its message
        .then({});
    TfrmZefo2000& w = start();
    QAction* item = officesItem(w);
    ASSERT_TRUE(item);
    item->trigger();
    const auto& asked = answers.asked();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().type, QStringLiteral("urzedy"));
    EXPECT_EQ(asked.last().caption, QStringLiteral("Urzędy Skarbowe"));
    // The seam gets the number of top-level groups as its only item, so "3" is the title plus two
    // voivodeships.
    EXPECT_EQ(asked.last().items, QStringList{QStringLiteral("3")}); // title and two voivodeships
}

TEST_F(MainWindowTest, MissingOrEmptyTaxOfficeListIsReported)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    QAction* item = officesItem(w);
    ASSERT_TRUE(item);
    // Counted from here because starting the main window may already have asked questions.
    const int before = answers.asked().size();
    item->trigger(); // no "help/urzedy.csv" in this program folder
    // Two questions: the error naming the file, then the directory window anyway, with no groups.
    ASSERT_EQ(answers.asked().size(), before + 2);
    EXPECT_EQ(answers.asked()[before].kind, quarn::dialogs::Kind::Error);
    EXPECT_TRUE(answers.asked()[before].text.contains(QStringLiteral("urzedy.csv")));
    EXPECT_EQ(answers.asked()[before + 1].type, QStringLiteral("urzedy"));
    EXPECT_EQ(answers.asked()[before + 1].items, QStringList{QStringLiteral("0")});

    // The empty file exists but holds no list, so it draws a warning instead of an error, and the
    // window again opens with "0".
    ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("help/urzedy.csv"), QByteArray()));
    item->trigger();
    ASSERT_EQ(answers.asked().size(), before + 4);
    EXPECT_EQ(answers.asked()[before + 2].kind, quarn::dialogs::Kind::Warning);
    EXPECT_EQ(answers.asked()[before + 3].items, QStringList{QStringLiteral("0")});
}

class OfficeWindowTest : public MainWindowTest {
protected:
    // Fills the window straight from parsed text, with no main window or file involved; a failed
    // ASSERT here ends only this helper, not the calling test.
    void fill(TfrmUrzedySkarbowe& window)
    {
        window.setDirectory(quarn::host::parseOfficeDirectory(QString::fromUtf8(kList)));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(OfficeWindowTest, EnterAndDoubleClickToggleOnlyGroupRows)
{
    TfrmUrzedySkarbowe window;
    fill(window);
    QTreeWidget* list = window.list();
    // Three top-level items: the title's group and the two voivodeships.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list->topLevelItem(i)->isExpanded());
    QTreeWidgetItem* dolnoslaskie = list->topLevelItem(1);
    // The heading is the top-level item itself, so its children are only the office and its
    // continuation line.
    ASSERT_EQ(dolnoslaskie->childCount(), 2);
    EXPECT_EQ(dolnoslaskie->text(2), QStringLiteral("WOJEWÓDZTWO DOLNOŚLĄSKIE"));

    list->setCurrentItem(dolnoslaskie, 2);
    // Return on a heading opens it and leaves the window open.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(dolnoslaskie->isExpanded());
    EXPECT_TRUE(window.isVisible());
    // Enter on an office row does nothing, and never closes the window.
    list->setCurrentItem(dolnoslaskie->child(0), 2);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_TRUE(dolnoslaskie->isExpanded());
    EXPECT_TRUE(window.isVisible());
    list->setCurrentItem(dolnoslaskie, 2);
    // Enter toggles a heading the same way Return does, so here it closes it again.
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_FALSE(dolnoslaskie->isExpanded());

    QTreeWidgetItem* lubuskie = list->topLevelItem(2);
    // 100 pixels in goes past columns 0 and 1 (30 each) and lands inside column 2. The single
    // click makes the row current before the double-click opens it.
    const QPoint at = list->visualItemRect(lubuskie).topLeft() + QPoint(100, 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(lubuskie->isExpanded());

    // Esc in the list closes the whole window.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OfficeWindowTest, TypingFindsOfficesWithoutRegardToCaseOrPolishMarks)
{
    TfrmUrzedySkarbowe window;
    const QString list = QString::fromUtf8(kList) +
                         QString::fromUtf8("WOJEWÓDZTWO MAZOWIECKIE;;;Warszawa;;;\r\n"
                                           "1;Urząd Skarbowy Warszawa-<b>Mokotów</b>;;Warszawa;;;\r\n"
                                           "2;Urząd Skarbowy Warszawa-Wola;;Warszawa;;;\r\n"
                                           "3;Urząd Skarbowy w Płocku;;Płock;;;\r\n");
    window.setDirectory(quarn::host::parseOfficeDirectory(list));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* tree = window.list();
    // The list, not the search box, must have the focus when the window is shown, or Enter would
    // not reach the groups.
    ASSERT_EQ(QApplication::focusWidget(), tree) << "Enter still opens the groups";
    // The offices shown, by their names' first letters of the last word.
    const auto shown = [&] {
        QStringList names;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = tree->topLevelItem(g);
            for (int i = 0; i < group->childCount(); ++i)
                if (!group->isHidden() && group->isExpanded() && !group->child(i)->isHidden())
                    names << group->child(i)->text(2);
        }
        return names;
    };
    struct Case {
        const char* typed;
        QStringList found;
    };
    const QString mokotow = QStringLiteral("Urząd Skarbowy Warszawa-<b>Mokotów</b>");
    const QString wola = QStringLiteral("Urząd Skarbowy Warszawa-Wola");
    const QString plock = QStringLiteral("Urząd Skarbowy w Płocku");
    // Matching ignores case and Polish marks and takes several words. A matching heading shows its
    // whole voivodeship, and a matching continuation line brings its office along.
    const Case cases[] = {
        {"Mokotów", {mokotow}},
        {"MOKOTOW", {mokotow}},
        {"warszawa wola", {wola}},
        {"plock", {plock}},
        {"zary", {QStringLiteral("Urząd Skarbowy w Żarach")}},
        // A voivodeship's name shows all its offices; a continuation line goes with its office.
        {"mazowieckie", {mokotow, wola, plock}},
        {"dalszy", {QStringLiteral("Urząd Skarbowy Wrocław-Krzyki"), QStringLiteral("<i>dalszy wiersz</i>")}},
        {"nic takiego", {}},
    };
    QLineEdit* box = window.searchBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        // Each case starts in the list with an empty box, so the first key goes through the
        // redirect to the search box.
        tree->setFocus();
        // Typed into the list: the first letter takes the search box, the rest follow.
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            // ASCII letters get their real key code, Qt::Key_A plus the letter's offset, so "m"
            // sends Key_M. "ó" and the space go only as text with key code 0.
            QKeyEvent press(QEvent::KeyPress, ch.isLetter() && ch.unicode() < 128 ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : 0,
                            Qt::NoModifier, QString(ch));
            // Sent to whatever holds the focus now, because after the first letter that is the
            // search box, not the list.
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(), c.found);
    }
    // Enter goes to the office found; Esc empties the box, the whole list back, closed.
    box->clear();
    QTest::keyClicks(box, "wola");
    // Return in the box moves the focus back to the list, on the office found.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(2), wola);
    box->setFocus();
    // With text in the box, Esc only empties it: the window stays open, every group shows again
    // and none is expanded.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shown().isEmpty());
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        EXPECT_FALSE(tree->topLevelItem(g)->isHidden());
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
        QTest::keyClicks(box, "mazow");
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/urzedy-szukaj.png"));
        box->clear();
    }
    // On an empty box Esc closes the window.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OfficeWindowTest, OfficesAreSilverAndContinuationLinesAreNot)
{
    TfrmUrzedySkarbowe window;
    fill(window);
    QTreeWidgetItem* group = window.list()->topLevelItem(1);
    QTreeWidgetItem* office = group->child(0);
    QTreeWidgetItem* continuation = group->child(1);
    // From column 1 on, an office row has the background and text colours checked here; column 0
    // has no brush, and the continuation row has no background in any column.
    for (int c = 1; c < window.list()->columnCount(); ++c) {
        EXPECT_EQ(office->background(c).color(), QColor(0xC0, 0xC0, 0xC0)) << c;
        EXPECT_EQ(office->foreground(c).color(), QColor(0x00, 0x00, 0x80)) << c;
        EXPECT_EQ(continuation->background(c).style(), Qt::NoBrush) << c;
    }
    EXPECT_EQ(office->background(0).style(), Qt::NoBrush);
    // The continuation line's fifth field ("ukryte") is dropped from display column 4.
    EXPECT_EQ(continuation->text(4), QString()); // its fifth field is not shown
}

TEST_F(OfficeWindowTest, ColumnsFillTheWidthAndRowsGrowWithWrappedText)
{
    TfrmUrzedySkarbowe window;
    fill(window);
    QTreeWidget* list = window.list();
    // The five fixed widths add up to 30+30+210*3 = 690 pixels. The columns after them take what
    // remains, and all together must reach the list's width less at most 17 pixels.
    const int widths[] = {30, 30, 210, 210, 210};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(list->columnWidth(c), widths[c]) << c;
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        total += list->columnWidth(c);
    EXPECT_GE(total, list->width() - 17);
    // The title's note wraps in the last column and its row is taller than one line.
    window.resize(760, 400);
    QCoreApplication::processEvents();
    EXPECT_GT(list->visualItemRect(list->topLevelItem(0)).height(), 21);
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), 21);
}

TEST_F(OfficeWindowTest, PlacementIsKeptInDrukiIni)
{
    {
        TfrmUrzedySkarbowe window;
        fill(window);
        // Resized, then rejected and destroyed at the end of the scope. The width must then sit in
        // druki.ini under "urzedy" and be applied by the next window.
        window.resize(700, 500);
        QCoreApplication::processEvents();
        window.reject();
    }
    const quarn::IniFile ini(quarn::FormStorage::resolve(QStringLiteral("druki.ini")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("urzedy"), QStringLiteral("Width"), 0), 700);
    TfrmUrzedySkarbowe again;
    fill(again);
    EXPECT_EQ(again.width(), 700);
}

TEST_F(OfficeWindowTest, RendersTheShippedListCollapsedAndOneGroupOpen)
{
    TfrmUrzedySkarbowe window;
    QString error;
    const auto shipped = quarn::host::loadOfficeDirectory(binDir() + QStringLiteral("help/urzedy.csv"), &error);
    ASSERT_TRUE(shipped.has_value()) << error.toStdString();
    window.setDirectory(*shipped);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* list = window.list();
    // Collapsed, every voivodeship fits in the window's height of rows.
    const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
    EXPECT_GT(last.height(), 0);
    const char* dir = std::getenv("ZEFO_RENDER_DIR");
    if (dir)
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/urzedy-collapsed.png"));
    QTreeWidgetItem* mazowieckie = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(2) == QStringLiteral("WOJEWÓDZTWO MAZOWIECKIE"))
            mazowieckie = list->topLevelItem(i);
    ASSERT_TRUE(mazowieckie);
    mazowieckie->setExpanded(true);
    QCoreApplication::processEvents();
    // A name wider than its column wraps, and its row grows to show both lines.
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < mazowieckie->childCount(); ++i) {
        const QString name = mazowieckie->child(i)->text(2);
        const int height = list->visualItemRect(mazowieckie->child(i)).height();
        const int advance = metrics.horizontalAdvance(name);
        // Names wider than column 2 must take at least two line spacings, and names more than 20
        // pixels narrower must take less. The band just below the column width is left unchecked,
        // so padding around the text cannot decide the case.
        if (advance > list->columnWidth(2)) {
            EXPECT_GE(height, 2 * metrics.lineSpacing()) << name.toStdString();
        } else if (advance < list->columnWidth(2) - 20) {
            EXPECT_LT(height, 2 * metrics.lineSpacing()) << name.toStdString();
        }
    }
    if (dir)
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/urzedy-mazowieckie.png"));
}

} // namespace
