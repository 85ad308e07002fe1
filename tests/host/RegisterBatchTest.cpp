// The names of the files written for many register entries at once.

#include "host/RegisterBatch.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using quarn::host::entryFileStem;
using quarn::host::FolderFileNames;

TEST(RegisterBatchNames, StemKeepsPolishLettersAndReplacesWhatNoFileNameHolds)
{
    struct Case {
        const char* form;
        const char* taxpayer;
        const char* stem;
    };
    const Case cases[] = {
        {"PIT-37", "Kowalski Jan", "PIT-37 Kowalski Jan"},
        {"PIT-37", "Żółć  Gęślą\tJaźń", "PIT-37 Żółć Gęślą Jaźń"},
        {"PIT-40", "A/B\\C:D*E?F\"G<H>I|J", "PIT-40 A_B_C_D_E_F_G_H_I_J"},
        {"PIT-37", "Nowak\x01" "Anna", "PIT-37 Nowak_Anna"},
        {"", "..", "formularz"},
        {"", "", "formularz"},
        {"", ". Kowalski Jan.", "Kowalski Jan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxpayer);
        EXPECT_EQ(entryFileStem(QString::fromUtf8(c.form), QString::fromUtf8(c.taxpayer)), QString::fromUtf8(c.stem));
    }
    // A very long name still leaves room for a number and the extension.
    EXPECT_LE(entryFileStem(QStringLiteral("PIT-37"), QString(300, QChar(0x0141))).toUtf8().size(), 200);
}

// A "(2)" file is already on disk, so the second PDF name skips it and takes "(3)", while the
// first takes the plain name. Names already given by the same FolderFileNames are counted apart
// for each stem and extension: "txt" and another stem both start with the plain name.
TEST(RegisterBatchNames, ClashesAreNumberedAndFilesThereAreNotReused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("PIT-37 Kowalski Jan (2).pdf")), "x"));
    FolderFileNames names(dir.path());
    const QString stem = QStringLiteral("PIT-37 Kowalski Jan");
    EXPECT_EQ(names.next(stem, QStringLiteral("pdf")), dir.filePath(QStringLiteral("PIT-37 Kowalski Jan.pdf")));
    EXPECT_EQ(names.next(stem, QStringLiteral("pdf")), dir.filePath(QStringLiteral("PIT-37 Kowalski Jan (3).pdf")));
    EXPECT_EQ(names.next(stem, QStringLiteral("txt")), dir.filePath(QStringLiteral("PIT-37 Kowalski Jan.txt")));
    EXPECT_EQ(names.next(QStringLiteral("PIT-40 Nowak Anna"), QStringLiteral("pdf")),
              dir.filePath(QStringLiteral("PIT-40 Nowak Anna.pdf")));
}
