#include "platform/FolderFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A folder "about" with one page, a link in it to a page outside and one to a page
// inside, and a page beside the folder.
class FolderFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("about/sub")));
        for (const char* name : {"about/PIT-37.html", "about/sub/inner.html", "secret.html"}) {
            QFile f(root.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("secret.html")), folder() + QStringLiteral("/out.html")));
        ASSERT_TRUE(QFile::link(folder() + QStringLiteral("/sub/inner.html"), folder() + QStringLiteral("/in.html")));
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("gone.html")), folder() + QStringLiteral("/dangling.html")));
    }
    QString folder() const { return root.filePath(QStringLiteral("about")); }

    QTemporaryDir root;
};

TEST_F(FolderFile, OnlyPlainNamesInsideTheFolderAreFound)
{
    struct Case {
        QString name;
        bool found;
    };
    const Case cases[] = {
        {QStringLiteral("PIT-37.html"), true},
        {QStringLiteral("PIT-99.html"), true}, // missing, but a name the folder may hold
        {QStringLiteral("a..b.html"), false},
        {QStringLiteral("..html"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QString(), false},
        {QStringLiteral("../secret.html"), false},
        {QStringLiteral("../../../../somewhere/x.html"), false},
        {QStringLiteral("..\\secret.html"), false},
        {QStringLiteral("sub/inner.html"), false},
        {QStringLiteral("sub\\inner.html"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:\\x.html"), false},
        {QStringLiteral("PIT-37.html") + QChar(u'\0') + QStringLiteral(".txt"), false},
        {QStringLiteral("out.html"), false},     // a link leading out of the folder
        {QStringLiteral("dangling.html"), false}, // a link leading nowhere
        {QStringLiteral("in.html"), true},       // a link to a file inside the folder
        {QStringLiteral(" PIT-37.html"), true},  // blanks are part of a name
    };
    for (const Case& c : cases) {
        const std::optional<QString> path = quarn::fileInFolder(folder(), c.name);
        EXPECT_EQ(path.has_value(), c.found) << c.name.toStdString();
        if (path) {
            EXPECT_EQ(*path, QDir(folder()).absoluteFilePath(c.name)) << c.name.toStdString();
        }
    }
}

TEST_F(FolderFile, FolderGivenWithATrailingSlashOrNone)
{
    EXPECT_TRUE(quarn::fileInFolder(folder() + QLatin1Char('/'), QStringLiteral("PIT-37.html")));
    EXPECT_FALSE(quarn::fileInFolder(QString(), QStringLiteral("PIT-37.html")));
}

} // namespace
