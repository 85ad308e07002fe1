/*
 * Tests the form catalogue, TFormList, which is read from the [FORMS] section of an ini file,
 * along with the parsing of single entries by TFormInfo::parse and the building of info-page paths
 * by infoPage. The fixture swaps component creation for a lambda that logs each requested class id
 * and fails for the PIT-36 id. It also counts how often the wait window is shown. Each test writes
 * a catalogue into a temporary folder, loads it, and then checks slot counts, lookups, grid rows
 * and when components are created.
 */
#include "host/FormList.h"
#include "platform/com/ComObject.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QDir>
#include <QTemporaryDir>

namespace {

using quarn::host::TFormInfo;
using quarn::host::TFormList;

// The creator succeeds for kPit37 and returns REGDB_E_CLASSNOTREG for kPit36, so one catalogue can
// hold both a working and a failing component.
const QString kPit37 = QStringLiteral("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}");
const QString kPit36 = QStringLiteral("{5DEB70CD-EBDA-405E-8F7C-7963435B9E12}");

// A catalogue whose components are counted objects instead of real forms.
class FormListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Appending before the id check means failed attempts are logged too, so each retried
        // PIT-36 lookup adds one to created_.
        list_.setCreator([this](const CLSID& clsid, ComPtr<IUnknown>& out) {
            created_.append(clsid);
            if (clsid == *GUID::parse(kPit36))
                return REGDB_E_CLASSNOTREG;
            out = ComPtr<IUnknown>(new Object);
            return S_OK;
        });
        // Only show=true calls add to waits_, so hiding the window never changes the count.
        list_.setWaitWindow([this](bool show) { waits_ += show ? 1 : 0; });
    }

    // The object stands in for a form component; the catalogue only keeps it.
    struct Object final : quarn::com::ComObject<IUnknown> {};

    // The [mainform] section before [FORMS] means entries must come from the named section only.
    // The forms bytes are appended raw, so callers supply whole "n=..." lines ending in CRLF.
    QString catalogue(const QByteArray& forms)
    {
        const QString file = dir_.filePath(QStringLiteral("zefo_2000.ini"));
        quarn::test::writeFile(file, "[mainform]\r\nLeft=1\r\n[FORMS]\r\n" + forms);
        return file;
    }

    // Each test gets a fresh folder, which is removed when the fixture is destroyed.
    QTemporaryDir dir_;
    TFormList list_;
    QList<CLSID> created_;
    int waits_ = 0;
};

TEST_F(FormListTest, EntryParsing)
{
    // The expected values show the rules: the whole value is trimmed but single fields are not ("
    // PIT-37"), VISIBLE matches in any case but only exactly (" VISIBLE" is false), missing fields
    // are empty, extra fields are ignored, and the id needs braces and its full length.
    struct Case {
        const char* value;
        bool valid;
        const char* listName;
        const char* title;
        bool visible;
    };
    const Case cases[] = {
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE", true, "PIT-37", "PIT-37 Zeznanie", true},
        {"  {DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;T;visible  ", true, "PIT-37", "T", true},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;T;Visible", true, "PIT-37", "T", true},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;T; VISIBLE", true, "PIT-37", "T", false},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}; PIT-37;T;HIDDEN", true, " PIT-37", "T", false},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37", true, "PIT-37", "", false},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};A;B;VISIBLE;more;fields", true, "A", "B", true},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}", true, "", "", false},
        {"DB1FCCA0-328A-40A2-8DD9-20AF9672F641;PIT-37;T;VISIBLE", false, "", "", false},
        {"{DB1FCCA0-328A-40A2-8DD9-20AF9672F64};PIT-37;T;VISIBLE", false, "", "", false},
        {"", false, "", "", false},
    };
    for (const Case& c : cases) {
        const auto entry = TFormInfo::parse(QString::fromUtf8(c.value));
        // ASSERT ends the loop on the first validity mismatch, so the field checks below never
        // read a null entry.
        ASSERT_EQ(entry != nullptr, c.valid) << c.value;
        if (!entry)
            continue;
        EXPECT_EQ(entry->ListName, QString::fromUtf8(c.listName)) << c.value;
        EXPECT_EQ(entry->FormTitle, QString::fromUtf8(c.title)) << c.value;
        EXPECT_EQ(entry->Visible, c.visible) << c.value;
    }
}

TEST_F(FormListTest, NumbersAreLookedUpOneByOne)
{
    // Lines 1, 2, 3, 5: numbers 1..4 are read; 4 is missing, 5 is never read.
    const QByteArray line = kPit37.toLatin1() + ";PIT-37;T;VISIBLE\r\n";
    ASSERT_TRUE(list_.LoadFromIni(catalogue("1=" + line + "2=" + line + "3=" + line + "5=" + line)));
    // Count includes the empty slot for the absent number 4: four numbers were read, although only
    // three entries were parsed.
    EXPECT_EQ(list_.Count(), 4);
    EXPECT_TRUE(list_.Items(2));
    // The slot index is the number minus one, so Items(3) is the slot of the absent "4=" line.
    EXPECT_FALSE(list_.Items(3));
    EXPECT_FALSE(list_.Items(4));
    // Indexes outside 0..Count()-1 give null rather than failing.
    EXPECT_FALSE(list_.Items(-1));
}

TEST_F(FormListTest, AtMostAHundredEntries)
{
    QByteArray forms;
    for (int i = 1; i <= 120; ++i)
        forms += QByteArray::number(i) + "=" + kPit37.toLatin1() + ";F" + QByteArray::number(i) + ";T;VISIBLE\r\n";
    // Although 120 lines are present, loading keeps only numbers 1 to 100. Index 99 therefore
    // holds F100.
    ASSERT_TRUE(list_.LoadFromIni(catalogue(forms)));
    EXPECT_EQ(list_.Count(), 100);
    EXPECT_EQ(list_.Items(99)->ListName, QStringLiteral("F100"));
    // setItems ignores both 100 and -1, which lie outside the 100 slots, so Count stays at 100.
    list_.setItems(100, TFormInfo::parse(kPit37));
    list_.setItems(-1, TFormInfo::parse(kPit37));
    EXPECT_EQ(list_.Count(), 100);
}

TEST_F(FormListTest, MissingFileOrSectionIsAnEmptyCatalogueWithOneBlankRow)
{
    QTableWidget grid(0, 2);
    // The grid is attached before loading so that the load fills it.
    list_.setGrid(&grid);
    // A missing file still counts as a successful load: no entries, and one blank grid row that
    // yields no entry.
    ASSERT_TRUE(list_.LoadFromIni(dir_.filePath(QStringLiteral("none.ini"))));
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 1)->text(), QString());
    EXPECT_FALSE(list_.selectedEntry(0));
}

TEST_F(FormListTest, ComponentsAreCreatedOnceAndFoundByIdOrExactName)
{
    // Entries 1 and 2 share the PIT-37 id but have different names. Entry 3 carries the failing
    // PIT-36 id.
    const QByteArray forms = "1=" + kPit37.toLatin1() + ";PIT-37;first;VISIBLE\r\n" + "2=" + kPit37.toLatin1() +
                             ";PIT-37B;second;VISIBLE\r\n" + "3=" + kPit36.toLatin1() + ";PIT-36;broken;VISIBLE\r\n";
    ASSERT_TRUE(list_.LoadFromIni(catalogue(forms)));
    // The stand-in objects are no forms, so what the catalogue hands out is checked
    // through the entries it keeps.
    list_.FindByClassId(*GUID::parse(kPit37));
    // The second request finds the object already held by entry 0, so neither the creator nor the
    // wait window runs again.
    list_.FindByClassId(*GUID::parse(kPit37));
    EXPECT_EQ(created_.size(), 1);
    EXPECT_EQ(waits_, 1); // the wait window only for the first request
    EXPECT_TRUE(list_.Items(0)->FormObject);
    EXPECT_FALSE(list_.Items(1)->FormObject); // the first entry with the identifier serves

    // "pit-37b" differs from entry 2's name only in case, so nothing is found or created.
    list_.FindByName(QStringLiteral("pit-37b"));
    EXPECT_EQ(created_.size(), 1); // names compare exactly
    // Entry 2 keeps its own FormObject, so it gets a second component even though entry 0 already
    // holds one of the same class.
    list_.FindByName(QStringLiteral("PIT-37B"));
    EXPECT_EQ(created_.size(), 2);

    // Each call fails in the creator and leaves FormObject empty. Two calls therefore take
    // created_ from 2 to 4.
    EXPECT_FALSE(list_.FindByName(QStringLiteral("PIT-36")));
    EXPECT_FALSE(list_.FindByName(QStringLiteral("PIT-36")));
    EXPECT_EQ(created_.size(), 4); // a failed creation is tried again next time
    EXPECT_FALSE(list_.Items(2)->FormObject);
}

TEST_F(FormListTest, GridShowsVisibleEntriesInSlotRows)
{
    // Slot 2 cannot be parsed and slot 3 has an empty visibility field. Slots 1 and 4 are the only
    // visible entries.
    const QByteArray forms = "1=" + kPit37.toLatin1() + ";PIT-37;a;VISIBLE\r\n" + "2=garbage\r\n" + "3=" +
                             kPit36.toLatin1() + ";PIT-O;hidden;\r\n" + "4=" + kPit36.toLatin1() + ";PIT-36;b;VISIBLE\r\n";
    QTableWidget grid(0, 2);
    list_.setGrid(&grid);
    ASSERT_TRUE(list_.LoadFromIni(catalogue(forms)));
    // There is one grid row per slot read, whatever the slot holds.
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("PIT-37"));
    EXPECT_EQ(grid.item(1, 1)->text(), QString());
    EXPECT_EQ(grid.item(2, 1)->text(), QString());
    EXPECT_EQ(grid.item(3, 1)->text(), QStringLiteral("PIT-36"));
    // Only a decorated row (column 0 not empty) yields its entry.
    EXPECT_FALSE(list_.selectedEntry(0));
    // A single space is enough to make column 0 non-empty, and so to mark every row as decorated.
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.item(row, 0)->setText(QStringLiteral(" "));
    ASSERT_TRUE(list_.selectedEntry(0));
    EXPECT_EQ(list_.selectedEntry(0)->FormTitle, QStringLiteral("a"));
    // The row of the unparseable slot holds no entry even when decorated.
    EXPECT_FALSE(list_.selectedEntry(1));
    EXPECT_FALSE(list_.selectedEntry(2)); // hidden entries are not shown
    EXPECT_EQ(list_.selectedEntry(3)->ListName, QStringLiteral("PIT-36"));
}

} // namespace

namespace {

// A list name is the base name of a page in "about/": a name that leads out of that
// folder leaves the entry without a page, whatever lies where it points.
TEST(CatalogueInfoPage, ListNamesThatLeaveTheFolderHaveNoPage)
{
    QTemporaryDir program;
    // The trailing slash lets the expected page be built by plain concatenation.
    const QString dir = program.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("about")));
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("somewhere")));
    // Files are placed outside about/ too, so a name that escapes the folder would reach a real
    // file and still has to be refused.
    quarn::test::writeFile(dir + QStringLiteral("about/PIT-37.html"), "<p>PIT-37</p>");
    quarn::test::writeFile(dir + QStringLiteral("somewhere/x.html"), "<p>outside</p>");
    quarn::test::writeFile(dir + QStringLiteral("x.html"), "<p>outside</p>");
    struct Case {
        QString listName;
        bool hasPage;
    };
    // A plain name gets a page whether or not its file exists. Names containing either kind of
    // separator, a climb out with "..", or an absolute path get none.
    const Case cases[] = {
        {QStringLiteral("PIT-37"), true},
        {QStringLiteral("PIT-40"), true}, // no file yet: a page name all the same
        {QStringLiteral("../somewhere/x"), false},
        {QStringLiteral("../../../../somewhere/x"), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("..\\x"), false},
        {dir + QStringLiteral("x"), false},
        {QStringLiteral("sub/PIT-37"), false},
        {QStringLiteral("."), false}, // "..html"
        {QString(), true},           // ".html" in the folder
    };
    for (const Case& c : cases) {
        TFormInfo entry;
        entry.ListName = c.listName;
        const std::optional<QString> page = quarn::host::infoPage(dir, entry);
        EXPECT_EQ(page.has_value(), c.hasPage) << c.listName.toStdString();
        if (page) {
            // An accepted name is used unchanged between "about/" and ".html".
            EXPECT_EQ(*page, dir + QStringLiteral("about/") + c.listName + QStringLiteral(".html"));
        }
    }
}

} // namespace
