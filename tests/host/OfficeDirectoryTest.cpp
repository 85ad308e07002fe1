// The tax office list as the window shows it: which lines head groups, what each
// display column holds, and files that cannot be a list.

#include "host/offices/OfficeDirectory.h"
#include "platform/CodePage.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using quarn::host::OfficeDirectory;
using quarn::host::parseOfficeDirectory;

// One parse case: the text, the expected groups as pairs of header row and row count, the display
// cells of every row, and whether each row is silver.
struct Expected {
    const char* name;
    const char* text;
    // The size counts the header row itself, so {1, 3} is a voivodeship line at row 1 with two
    // rows under it.
    std::vector<std::pair<int, int>> groups;  // header row, size
    // These are display cells, not file fields: "1;US
    // pierwszy;ukryte;Miasto;Adres;ukryte;Rachunek" shows as "", "1", "US pierwszy", "Miasto",
    // "Adres", "Rachunek", so column 0 stays empty and fields 2 and 5 are dropped.
    std::vector<std::vector<const char*>> rows; // display columns 0.. of each row
    // In these cases only lines with something in the first field that do not head a group are
    // silver; the title, the headings, continuation lines and blank lines are not.
    std::vector<bool> silver;
};

// Turns a row of UTF-8 literals into a QStringList so it can be compared with the parsed cells.
QStringList cellsOf(const std::vector<const char*>& row)
{
    QStringList cells;
    for (const char* c : row)
        cells << QString::fromUtf8(c);
    return cells;
}

TEST(OfficeDirectory, LinesBecomeGroupsAndColumns)
{
    // The first line always heads the title's group. After it, only a first field in capitals such
    // as "WOJEWÓDZTWO B" opens a group, while "Województwo małe" stays an office row. A heading
    // puts its first field in column 2 and skips its second field.
    const Expected cases[] = {
        {"title and two voivodeships",
         "Tytuł;x;F2;F3;F4;F5;F6;F7\r\n"
         "WOJEWÓDZTWO A;pominięte;F2;Siedziba;Uwagi;F5;Dalej\r\n"
         "1;US pierwszy;ukryte;Miasto;Adres;ukryte;Rachunek\r\n"
         ";ciąg dalszy;;Ulica;nie pokazać;;\r\n"
         "WOJEWÓDZTWO B;;;;;;\r\n"
         "2;US drugi;;Wieś;;;\r\n",
         {{0, 1}, {1, 3}, {4, 2}},
         {{"", "", "Tytuł", "F3", "F4", "F6", "F7"},
          {"", "", "WOJEWÓDZTWO A", "Siedziba", "Uwagi", "Dalej"},
          {"", "1", "US pierwszy", "Miasto", "Adres", "Rachunek"},
          {"", "", "ciąg dalszy", "Ulica", "", ""},
          {"", "", "WOJEWÓDZTWO B", "", "", ""},
          {"", "2", "US drugi", "Wieś", "", ""}},
         {false, false, true, false, false, true}},
        {"no voivodeship line: one group under the title",
         "Wykaz\n1;US;;Miasto\n2;US2\n",
         {{0, 3}},
         {{"", "", "Wykaz", "", ""}, {"", "1", "US", "Miasto", ""}, {"", "2", "US2", "", ""}},
         {false, true, true}},
        {"a first field in another case is an office",
         "T\nWojewództwo małe;US;;M;A\nWOJEWÓDZTWO;;;\n",
         {{0, 2}, {2, 1}},
         {{"", "", "T", "", ""}, {"", "Województwo małe", "US", "M", "A"}, {"", "", "WOJEWÓDZTWO", "", ""}},
         {false, true, false}},
        {"a title only, no line break",
         "Sam tytuł",
         {{0, 1}},
         {{"", "", "Sam tytuł", "", ""}},
         {false}},
        {"blank lines inside are office rows",
         "T\r\n\r\nWOJEWÓDZTWO X\r\n",
         {{0, 2}, {2, 1}},
         {{"", "", "T", "", ""}, {"", "", "", "", ""}, {"", "", "WOJEWÓDZTWO X", "", ""}},
         {false, false, false}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        const OfficeDirectory list = parseOfficeDirectory(QString::fromUtf8(c.text));
        ASSERT_EQ(list.groups.size(), qsizetype(c.groups.size()));
        for (size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(list.groups[g].headerRow, c.groups[g].first) << "group " << g;
            EXPECT_EQ(list.groups[g].size, c.groups[g].second) << "group " << g;
            // Each group's first row must carry the header flag, so the groups and the rows agree.
            EXPECT_TRUE(list.rows[list.groups[g].headerRow].header);
        }
        ASSERT_EQ(list.rows.size(), qsizetype(c.rows.size()));
        for (size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(list.rows[r].cells, cellsOf(c.rows[r])) << "row " << r;
            EXPECT_EQ(list.rows[r].silver, c.silver[r]) << "row " << r;
        }
    }
}

TEST(OfficeDirectory, EmptyTextIsAnEmptyList)
{
    // A lone line break gives no title row at all, the same as empty text.
    for (const char* text : {"", "\r\n"}) {
        const OfficeDirectory list = parseOfficeDirectory(QString::fromUtf8(text));
        EXPECT_TRUE(list.rows.isEmpty()) << text;
        EXPECT_TRUE(list.groups.isEmpty()) << text;
    }
}

TEST(OfficeDirectory, FilesAreReadAsCp1250AndBadOnesAreRefusedWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("urzedy.csv"));
    // The file is written in Cp1250, so the Polish letters come back only if the loader decodes
    // that code page.
    ASSERT_TRUE(quarn::test::writeFile(
        good, quarn::encode(QStringLiteral("Tytuł\r\nWOJEWÓDZTWO ŁÓDZKIE;;;Łódź\r\n1;Urząd Skarbowy Łódź-Bałuty;;Łódź\r\n"),
                            quarn::CodePage::Cp1250)));
    QString error;
    const auto list = quarn::host::loadOfficeDirectory(good, &error);
    ASSERT_TRUE(list.has_value()) << error.toStdString();
    ASSERT_EQ(list->rows.size(), 3);
    EXPECT_EQ(list->rows[1].cells.at(2), QStringLiteral("WOJEWÓDZTWO ŁÓDZKIE"));
    EXPECT_EQ(list->rows[2].cells.at(2), QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));

    const QString binary = dir.filePath(QStringLiteral("binary.csv"));
    // A NUL byte among the letters makes the file not text.
    ASSERT_TRUE(quarn::test::writeFile(binary, QByteArray("Tytu\0\x01\x02", 7)));
    const QString huge = dir.filePath(QStringLiteral("huge.csv"));
    // 9 MiB of a single letter, refused for its size alone.
    ASSERT_TRUE(quarn::test::writeFile(huge, QByteArray(9 * 1024 * 1024, 'x')));
    // There are four refusals: a missing file, the binary one, the huge one and a directory. Each
    // error must name the path.
    for (const QString& path : {dir.filePath(QStringLiteral("brak.csv")), binary, huge, dir.path()}) {
        error.clear();
        EXPECT_FALSE(quarn::host::loadOfficeDirectory(path, &error).has_value()) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST(OfficeDirectory, ShippedListHasTheSixteenVoivodeships)
{
    QString error;
    const auto list = quarn::host::loadOfficeDirectory(quarn::test::binDir() + QStringLiteral("help/urzedy.csv"), &error);
    ASSERT_TRUE(list.has_value()) << error.toStdString();
    ASSERT_EQ(list->groups.size(), 17); // the title's group and sixteen voivodeships
    // Group 0 is the title's, so the headings start at group 1; a size above 1 means at least one
    // row under the heading.
    for (int g = 1; g < list->groups.size(); ++g) {
        const auto& header = list->rows[list->groups[g].headerRow];
        EXPECT_TRUE(header.cells.at(2).startsWith(QStringLiteral("WOJEWÓDZTWO "))) << header.cells.at(2).toStdString();
        EXPECT_GT(list->groups[g].size, 1) << header.cells.at(2).toStdString();
    }
    // The first row says the account numbers are not given.
    EXPECT_TRUE(list->rows[0].cells.at(4).startsWith(QStringLiteral("Numer rachunku: nie podajemy")));
}

} // namespace
