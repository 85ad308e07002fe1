// The help pages the program ships, as installed in the program directory: each opens
// in the help window with its title, reads as UTF-8, its links lead to pages that exist,
// and it says what the reader comes for.

#include "forms/help/TfrmViewHTML.h"

#include "platform/CodePage.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace {

using quarn::forms::TfrmViewHTML;

struct ShippedPage {
    const char* file; // relative to the program directory
    const char* title;
    std::vector<const char*> mentions;
};

const ShippedPage kPages[] = {
    {"help/zefo2000.html", "ZEFO 2000 — instrukcja obsługi",
     {"1 Nowy PIT", "2 Kartoteka PIT-ów", "3 Konfiguracja", "Enter", "Delete", "Insert", "F5", "Ctrl+H", "F7", "F2",
      "Esc", "F8", "F1", "F9", "F10", "Ctrl+U", "ZEFO"}},
    {"pit-37.html", "PIT-37 — objaśnienia do formularza", {"PIT-O", "PIT-D", "30 kwietnia 2001", "F9", "F10"}},
    {"pit-40.html", "PIT-40 — objaśnienia do formularza", {"PIT-37", "5 726,52 zł", "marzec", "F10", "REGON"}},
    {"pit-d.html", "PIT-D — objaśnienia do załącznika", {"PIT-36", "PIT-37", "PIT-28", "154 000 zł", "462,00 zł", "9 240 zł"}},
    {"pit-28.html", "PIT-28 — objaśnienia do formularza", {"PIT-28/A", "PIT-28/B", "3,0 %", "20%", "F9", "F10"}},
    {"pit-28a.html", "PIT-28/A — objaśnienia do załącznika", {"poz. 19–23", "F10 Pobierz z KPR..."}},
    {"pit-28b.html", "PIT-28/B — objaśnienia do załącznika", {"100 %", "poz. 25–29", "o grosz"}},
    {"druki/updf.html", "Ustawa o podatku dochodowym od osób fizycznych",
     {"Ustawa z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych", "Dzienniku Ustaw"}},
    {"druki/ur.html", "Ustawa o zryczałtowanym podatku dochodowym",
     {"Ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym od niektórych przychodów osiąganych "
      "przez osoby fizyczne",
      "Dzienniku Ustaw"}},
};

struct Links {
    QStringList targets; // hrefs
    QSet<QString> anchors;
};

Links linksOf(const QTextDocument& document)
{
    Links links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.anchorHref().isEmpty())
                links.targets << format.anchorHref();
            for (const QString& name : format.anchorNames())
                links.anchors.insert(name);
        }
    }
    return links;
}

TEST(ShippedHelpPages, OpenWithTheirTitlesAndLinksThatLeadSomewhere)
{
    for (const ShippedPage& shipped : kPages) {
        SCOPED_TRACE(shipped.file);
        const QString file = quarn::test::binDir() + QString::fromUtf8(shipped.file);
        const QByteArray bytes = quarn::test::readFile(file);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(quarn::isValidUtf8(bytes));
        EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));

        TfrmViewHTML window;
        window.loadFile(file);
        EXPECT_EQ(window.header(), QString::fromUtf8(shipped.title));
        // Line breaks of the source may fall inside a phrase.
        const QString text = window.view()->toPlainText().simplified();
        for (const char* mention : shipped.mentions)
            EXPECT_TRUE(text.contains(QString::fromUtf8(mention))) << mention;

        const Links links = linksOf(*window.view()->document());
        for (const QString& href : links.targets) {
            SCOPED_TRACE(href.toStdString());
            const QUrl url(href);
            ASSERT_TRUE(url.isRelative()); // our pages link only to our pages
            if (url.path().isEmpty()) {
                EXPECT_TRUE(links.anchors.contains(url.fragment()));
                continue;
            }
            const QString target = QFileInfo(file).absoluteDir().filePath(url.path());
            EXPECT_TRUE(QFileInfo(target).isFile());
        }
    }
}

} // namespace

namespace {

// The forms open the law texts beside their library, the program in "druki/": both
// places hold the same pages.
TEST(ShippedHelpPages, LawTextsLieWhereTheFormsAndTheProgramLookForThem)
{
    for (const char* name : {"updf.html", "ur.html"}) {
        const QByteArray beside = quarn::test::readFile(quarn::test::binDir() + QString::fromLatin1(name));
        EXPECT_FALSE(beside.isEmpty()) << name;
        EXPECT_EQ(beside, quarn::test::readFile(quarn::test::binDir() + QStringLiteral("druki/") + QString::fromLatin1(name)));
    }
}

} // namespace
