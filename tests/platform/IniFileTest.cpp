/*
 * Tests IniFile, a section and key store that is read from one file and written back by save().
 * Each test writes raw bytes with writeFile into a fresh temporary folder and opens an IniFile on
 * them. It then checks lookups, or, after write calls and save(), the exact bytes with readFile.
 * Lookups ignore letter case, and writes change only the lines they touch. Text is cp1250 unless a
 * byte order mark or a character outside cp1250 calls for UTF-8. save() replaces the file with a
 * new one, skips content that is unchanged and refuses to replace a file it could not read.
 */
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using quarn::IniFile;
using quarn::test::readFile;
using quarn::test::writeFile;

// Each test gets its own QTemporaryDir, removed together with the fixture, so files never leak
// from one test into the next.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const char* name = "test.ini") const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, NamesAreComparedWithoutLetterCase)
{
    // The spaces around '=' and after the value are trimmed, so the stored value ends in a
    // backslash, not a space.
    ASSERT_TRUE(writeFile(path(), "[MainForm]\r\nEditKPRPath_Text = C:\\MOVAX\\ \r\n"));
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("mainform"), QStringLiteral("editkprpath_text")), QStringLiteral("C:\\MOVAX\\"));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("MAINFORM")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("mainForm"), QStringLiteral("EDITKPRPATH_TEXT")));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsAsDefault)
{
    const IniFile missing(path("none.ini"));
    EXPECT_EQ(missing.readString(QStringLiteral("a"), QStringLiteral("b")), QString());
    EXPECT_EQ(missing.readString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(missing.readInteger(QStringLiteral("a"), QStringLiteral("b"), 7), 7);
    EXPECT_TRUE(missing.readSectionValues(QStringLiteral("FORMS")).isEmpty());
    // A missing file reads as empty, and reading it leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(path("none.ini"))); // reading creates nothing

    ASSERT_TRUE(writeFile(path(), "[s]\nk=1\nn=abc\nh=$1F\n"));
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("other"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("s"), QStringLiteral("k"), 0), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("s"), QStringLiteral("n"), 5), 5);
    // A leading '$' marks hexadecimal: $1F gives 31.
    EXPECT_EQ(ini.readInteger(QStringLiteral("s"), QStringLiteral("h"), 0), 31);
    // k=1 reads as true. n=abc is not a number, so the default true comes back.
    EXPECT_TRUE(ini.readBool(QStringLiteral("s"), QStringLiteral("k"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("s"), QStringLiteral("n"), true));
}

TEST_F(IniFileTest, SectionWithDuplicateKeysBlankValuesAndComments)
{
    ASSERT_TRUE(writeFile(path(), "; header comment\r\n"
                                  "[FORMS]\r\n"
                                  "1={DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE\r\n"
                                  "2=\r\n"
                                  "; a comment inside\r\n"
                                  "\r\n"
                                  "2=second\r\n"
                                  "no equals sign\r\n"
                                  "[other]\r\n"
                                  "1=x\r\n"));
    const IniFile ini(path());
    // Section names match without regard to case. Every line that is not blank and not a comment
    // comes back in file order, duplicates included.
    const auto lines = ini.readSectionValues(QStringLiteral("forms"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].first, QStringLiteral("1"));
    EXPECT_EQ(lines[0].second, QStringLiteral("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE"));
    EXPECT_EQ(lines[1], (std::pair{QStringLiteral("2"), QString()}));
    EXPECT_EQ(lines[2], (std::pair{QStringLiteral("2"), QStringLiteral("second")}));
    // A line with no '=' counts as a key with an empty value.
    EXPECT_EQ(lines[3], (std::pair{QStringLiteral("no equals sign"), QString()}));
    // readString stops at the first match, so the later 2=second shows only through
    // readSectionValues.
    EXPECT_EQ(ini.readString(QStringLiteral("FORMS"), QStringLiteral("2"), QStringLiteral("d")), QString()); // the first wins
    EXPECT_EQ(ini.readSection(QStringLiteral("FORMS")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("no equals sign")}));
    // sections() gives each name in the case the file wrote it.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("FORMS"), QStringLiteral("other")}));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine)
{
    // Comments, blank lines, CRLF line ends and the order of keys are all expected back word for
    // word.
    const QByteArray original = "; keep me\r\n[a]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[b]\r\nz=3\r\n";
    ASSERT_TRUE(writeFile(path(), original));
    IniFile ini(path());
    // Replaces y in place, found by a match that ignores case on both the section and the key.
    ini.writeString(QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("20"));
    // A new key goes after the section's last key, before the blank line that closes the section.
    ini.writeString(QStringLiteral("a"), QStringLiteral("new"), QStringLiteral("n"));
    // A section that does not exist yet is appended at the end of the file together with its key.
    ini.writeInteger(QStringLiteral("c"), QStringLiteral("k"), -4);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path()), QByteArray("; keep me\r\n[a]\r\nx=1\r\n; note\r\ny=20\r\nnew=n\r\n\r\n[b]\r\nz=3\r\n[c]\r\nk=-4\r\n"));

    // Only the x line goes; the comment between the keys stays.
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("x"));
    // Drops the [b] header and its z line, while the blank line above the header stays.
    ini.eraseSection(QStringLiteral("B"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path()), QByteArray("; keep me\r\n[a]\r\n; note\r\ny=20\r\nnew=n\r\n\r\n[c]\r\nk=-4\r\n"));
}

TEST_F(IniFileTest, PolishLettersSurviveTheCp1250RoundTrip)
{
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    {
        IniFile ini(path());
        ini.writeString(QStringLiteral("default"), QStringLiteral("Default_Miasto_Text"), polish);
        ASSERT_TRUE(ini.save());
    }
    const QByteArray bytes = readFile(path());
    EXPECT_TRUE(bytes.contains("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1")); // cp1250, not UTF-8
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("default"), QStringLiteral("Default_Miasto_Text")), polish);

    // A file someone saved as UTF-8 with its byte order mark reads the same.
    ASSERT_TRUE(writeFile(path("utf8.ini"), QByteArray("\xEF\xBB\xBF[default]\nk=") + polish.toUtf8() + "\n"));
    EXPECT_EQ(IniFile(path("utf8.ini")).readString(QStringLiteral("default"), QStringLiteral("k")), polish);
}

TEST_F(IniFileTest, TextsOutsideCp1250AreSavedAsUtf8WithTheMark)
{
    struct Case {
        QString value;
        bool utf8;
    };
    // The choice of encoding covers the whole file: one value outside cp1250 switches every line
    // to UTF-8, and the zażółć line must still read back unchanged.
    const Case cases[] = {
        {QStringLiteral("PÓŁROCZE"), false}, // its cp1250 bytes are valid UTF-8, and it is still read right
        {QStringLiteral("/home/jan/Документы/podatki/"), true},
        {QStringLiteral("Łódź – €"), false},
    };
    for (const Case& c : cases) {
        // The file is cleared for each case, so the mark test sees only this save's output.
        QFile::remove(path());
        IniFile ini(path());
        ASSERT_TRUE(ini.writeString(QStringLiteral("mainform"), QStringLiteral("EditDatabasePath_Text"), c.value));
        ASSERT_TRUE(ini.writeString(QStringLiteral("mainform"), QStringLiteral("Other"), QStringLiteral("zażółć")));
        ASSERT_TRUE(ini.save());
        const QByteArray bytes = readFile(path());
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.utf8) << c.value.toStdString();
        // No character may be lost to '?', whichever encoding the save picked.
        EXPECT_FALSE(bytes.contains('?')) << c.value.toStdString();
        const IniFile back(path());
        EXPECT_EQ(back.readString(QStringLiteral("mainform"), QStringLiteral("EditDatabasePath_Text")), c.value);
        EXPECT_EQ(back.readString(QStringLiteral("mainform"), QStringLiteral("Other")), QStringLiteral("zażółć"));
    }
}

TEST_F(IniFileTest, LineBreaksAreRefusedByTheWriter)
{
    ASSERT_TRUE(writeFile(path(), "[s]\r\nk=old\r\n"));
    IniFile ini(path());
    // Each entry would add or split a line, or put a section bracket or '=' where a name belongs.
    // writeString returns false for each one and changes nothing.
    const std::tuple<QString, QString, QString> refused[] = {
        {QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\r\nEditDatabasePath_Text=/tmp")},
        {QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\nb")},
        {QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\rb")},
        {QStringLiteral("s"), QStringLiteral("new\nkey"), QStringLiteral("v")},
        {QStringLiteral("s]\r\n[t"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("s"), QStringLiteral("a=b"), QStringLiteral("v")},
    };
    for (const auto& [section, key, value] : refused)
        EXPECT_FALSE(ini.writeString(section, key, value)) << key.toStdString() << "=" << value.toStdString();
    ASSERT_TRUE(ini.save());
    // None of the refused writes reached the file, not even in part.
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=old\r\n"));
}

TEST_F(IniFileTest, TextAfterASectionsBracketIsKept)
{
    // The comment after the bracket and the blanks around the second header must survive a save.
    ASSERT_TRUE(writeFile(path(), "[mainform] ; ustawienia programu\r\nk=1\r\n  [b]   \r\n"));
    IniFile ini(path());
    // Only the text between the brackets names the section.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("mainform"), QStringLiteral("b")}));
    ini.writeString(QStringLiteral("MAINFORM"), QStringLiteral("k"), QStringLiteral("2"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path()), QByteArray("[mainform] ; ustawienia programu\r\nk=2\r\n  [b]   \r\n"));
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverReplaced)
{
    // Three things that cannot be read as a file: a link to a folder, the folder itself and, for
    // users other than the superuser, a file with write permission only.
    QDir(dir_.path()).mkdir(QStringLiteral("folder"));
    ASSERT_TRUE(QFile::link(path("folder"), path("link.ini")));
    QStringList unreadable{QStringLiteral("link.ini"), QStringLiteral("folder")};
    // Permissions bind every user but the superuser.
    if (geteuid() != 0) {
        ASSERT_TRUE(writeFile(path("locked.ini"), "[s]\r\nk=keep\r\n"));
        // Write-only permission: the file exists but cannot be opened for reading.
        ASSERT_TRUE(QFile::setPermissions(path("locked.ini"), QFileDevice::WriteOwner));
        unreadable << QStringLiteral("locked.ini");
    }
    for (const QString& name : unreadable) {
        const QString file = dir_.filePath(name);
        const QFileInfo before(file);
        IniFile ini(file);
        // readError() holds the failure from the constructor, and reload() fails in the same way
        // and fills in its message.
        EXPECT_FALSE(ini.readError().isEmpty()) << name.toStdString();
        QString error;
        EXPECT_FALSE(ini.reload(&error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
        // Even after a write, save() refuses, so content the object never read is not overwritten.
        // The message names the path.
        EXPECT_FALSE(ini.save(&error)) << name.toStdString();
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << name.toStdString();
        EXPECT_EQ(after.isDir(), before.isDir()) << name.toStdString();
        EXPECT_EQ(after.size(), before.size()) << name.toStdString();
    }
    // Nothing was created inside the folder either.
    EXPECT_TRUE(QDir(path("folder")).isEmpty());
}

TEST_F(IniFileTest, BytesOfAnotherCodePageComeBackAsTheyWere)
{
    // 0xA0 and 0x85 are letters in DOS code pages, not blanks to trim; valid UTF-8 is not
    // taken as UTF-8.
    const QByteArray value("\xA0zd\xA6" "b\x92o \x85\xC5\xBC");
    ASSERT_TRUE(writeFile(path(), "[OSOBA]\r\nNAZWISKO= " + value + " \r\n"));
    // In Bytes mode a value keeps the file's bytes, and bytesOf returns them as a QByteArray. Only
    // the plain spaces around the value are trimmed.
    IniFile ini(path(), IniFile::Encoding::Bytes);
    EXPECT_EQ(IniFile::bytesOf(ini.readString(QStringLiteral("osoba"), QStringLiteral("nazwisko"))), value);
    ini.writeString(QStringLiteral("OSOBA"), QStringLiteral("IMIE1"), ini.readString(QStringLiteral("OSOBA"),
                                                                                     QStringLiteral("NAZWISKO")));
    ASSERT_TRUE(ini.save());
    // Writing the value back under another key reproduces the very same bytes.
    EXPECT_TRUE(readFile(path()).contains("IMIE1=" + value + "\r\n"));
}

TEST_F(IniFileTest, LoneCarriageReturnsAndLineFeedsSplitLines)
{
    // A lone CR, a lone LF and CRLF each end a line, and the last line needs no line end at all.
    ASSERT_TRUE(writeFile(path(), "[s]\ra=1\nb=2\r\nc=3"));
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("c")), QStringLiteral("3"));
}

TEST_F(IniFileTest, SaveReplacesTheFileInsteadOfRewritingIt)
{
    // A save goes to a new file that then takes the old one's name, so whoever has the
    // old file open (or a crash in the middle) still sees it whole.
    ASSERT_TRUE(writeFile(path(), "[s]\nk=old\n"));
    // This handle is opened before the save. If the file were rewritten in place, the handle would
    // read k=new.
    QFile reader(path());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    IniFile ini(path());
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(reader.readAll(), QByteArray("[s]\nk=old\n"));
    // A save writes CRLF line ends even when the file used bare LF.
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=new\r\n"));
}

TEST_F(IniFileTest, SaveOfWhatTheFileHoldsWritesNothing)
{
    // The inode number tells a replaced file apart from the same file; 0 stands for a failed stat.
    auto inode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    IniFile ini(path());
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("zażółć"));
    ASSERT_TRUE(ini.save());
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("zażółć"));
    // A fresh IniFile saving unchanged content also leaves the file in place.
    ASSERT_TRUE(IniFile(path()).save());
    // ini already holds what the file holds, so this save writes nothing.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(inode(), first); // the same file: not replaced
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("inna"));
    ASSERT_TRUE(ini.save());
    // A real change goes through a new file, so the inode differs.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("inna"));
}

TEST_F(IniFileTest, FailedSaveReportsAnError)
{
    IniFile ini(path("missing-folder/test.ini"));
    QDir(dir_.path()).mkpath(QStringLiteral("missing-folder"));
    QDir(dir_.path()).rmdir(QStringLiteral("missing-folder"));
    // A regular file now sits where the folder should be, so the save cannot create its file under
    // that path.
    writeFile(path("missing-folder"), "a file where the folder should be");
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(IniFileTest, SaveLeavesNoTemporaryFiles)
{
    IniFile ini(path());
    for (int i = 0; i < 20; ++i) {
        ini.writeInteger(QStringLiteral("s"), QStringLiteral("k"), i);
        ASSERT_TRUE(ini.save());
    }
    // After twenty replacing saves, only test.ini is left: no save's temporary file remains.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("test.ini")});
    EXPECT_EQ(IniFile(path()).readInteger(QStringLiteral("s"), QStringLiteral("k"), -1), 19);
}

} // namespace
