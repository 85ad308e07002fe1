// The archive window: what it shows, how its progress runs, and its look.

#include "host/archive/TQuarnCabinet.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using quarn::host::TQuarnCabinet;
using quarn::test::readFile;
using quarn::test::writeFile;

TEST(TQuarnCabinet, PacksAndUnpacksWithItsProgress)
{
    // The temporary directory is removed with its contents when the test ends, so the cabinet and
    // the restored files need no cleanup of their own.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The source path ends in a separator because every file below is named by plain
    // concatenation, source + name.
    const QString source = dir.filePath(QStringLiteral("_dane/"));
    for (const char* name : {"a.db", "b.txt", "c.txt"})
        ASSERT_TRUE(writeFile(source + QString::fromLatin1(name), QByteArray(name) + " zawartość"));
    // This file sits one level down, so the later checks can show that only the top-level files
    // are packed and restored.
    ASSERT_TRUE(writeFile(source + QStringLiteral("podkatalog/d.txt"), "d"));

    TQuarnCabinet window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Archiwizacja danych"));
    // The window starts at a fixed 400 by 99, which the layout test below holds it to after
    // showing.
    EXPECT_EQ(window.size(), QSize(400, 99));
    EXPECT_FALSE(window.isModal());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is centred on the primary screen: on a 1920 by 1080 screen that is ((1920 - 400)
    // / 2, (1080 - 99) / 2) = (760, 490).
    EXPECT_EQ(window.pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 99) / 2));

    // Without a source folder the mask builds no list.
    window.setFileMask(QStringLiteral("*.*"));
    // The mask was set while the source folder was still unset, and that call yields an empty
    // list.
    EXPECT_TRUE(window.fileList().isEmpty());
    window.setSourceFolder(source);
    window.setFileMask(QStringLiteral("*.*"));
    // The count is 3, not 4: d.txt in the subdirectory is not listed, only a.db, b.txt and c.txt
    // directly in the folder.
    EXPECT_EQ(window.fileList().size(), 3);
    // Without a cabinet file, packing does nothing.
    EXPECT_TRUE(window.pack());
    const QString cab = dir.filePath(QStringLiteral("zefo2000_dane.cab"));
    window.setCabinetFile(cab);
    window.setCaption(QStringLiteral("Archiwizacja danych..."));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Archiwizacja danych..."));
    // The three labels show the folder, the mask and the cabinet path exactly as they were set.
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbKatalog"))->text(), source);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbPliki"))->text(), QStringLiteral("*.*"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbPlikWynikowy"))->text(), cab);
    // On failure the window's own error text is printed, so a broken run shows its cause.
    ASSERT_TRUE(window.pack()) << window.errorString().toStdString();
    // The bar has one step per listed file, so the three files give a maximum of 3, and a finished
    // pack leaves it full at 3.
    EXPECT_EQ(window.progressBar()->maximum(), 3);
    EXPECT_EQ(window.progressBar()->value(), 3);
    // The window was never shown, and packing does not show it.
    EXPECT_FALSE(window.isVisible());

    // Without a target folder, unpacking does nothing.
    TQuarnCabinet restore;
    restore.setCabinetFile(cab);
    // Unpacking without a target folder is not an error: it reports success.
    EXPECT_TRUE(restore.unpack());
    const QString target = dir.filePath(QStringLiteral("odtworzone/"));
    restore.setTargetFolder(target);
    ASSERT_TRUE(restore.unpack()) << restore.errorString().toStdString();
    // The restoring window counts the three files held in the cabinet, the same as the packing
    // window did.
    EXPECT_EQ(restore.progressBar()->maximum(), 3);
    EXPECT_EQ(restore.progressBar()->value(), 3);
    // Each restored file must match its source byte for byte.
    for (const char* name : {"a.db", "b.txt", "c.txt"})
        EXPECT_EQ(readFile(target + QString::fromLatin1(name)), readFile(source + QString::fromLatin1(name)));
    // d.txt was never listed, so the cabinet holds no subdirectory and none is recreated.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("podkatalog")));

    // A cabinet that is not there is a failure that says which.
    restore.setCabinetFile(dir.filePath(QStringLiteral("brak.cab")));
    EXPECT_FALSE(restore.unpack());
    // The message must name the missing cabinet, so the user can tell which file failed.
    EXPECT_TRUE(restore.errorString().contains(QStringLiteral("brak.cab")));
}

// Long paths are shortened to the window; nothing overlaps or leaves the window.
TEST(TQuarnCabinet, EverythingFitsTheSmallWindow)
{
    TQuarnCabinet window;
    window.setCaption(QStringLiteral("Archiwizacja danych..."));
    // The source and cabinet paths are far wider than the 400-pixel window, so the labels must
    // shorten them to fit.
    window.setSourceFolder(QStringLiteral("/home/uzytkownik/programy/zefo2000/bardzo/dlugi/katalog/danych/_dane/"));
    window.setFileMask(QStringLiteral("*.*"));
    window.setCabinetFile(QStringLiteral("/media/uzytkownik/DYSKIETKA/archiwa/podatki/2000/zefo2000_dane.cab"));
    // A value of 3 in the range 0 to 4 is 3/4 of the way, which the bar must show as 75%.
    window.progressBar()->setRange(0, 4);
    window.progressBar()->setValue(3);
    window.show();
    // Running pending events lets the show and the layout take effect, so the geometries measured
    // below are final.
    QCoreApplication::processEvents();
    // Showing the window and laying out long texts must not grow it past its fixed size.
    EXPECT_EQ(window.size(), QSize(400, 99));
    QList<QWidget*> parts = window.findChildren<QWidget*>();
    for (QWidget* part : parts) {
        EXPECT_TRUE(window.rect().contains(part->geometry())) << part->objectName().toStdString();
        // No widget may be shorter than its own minimum size hint, or its text would be cut off at
        // the top or bottom.
        EXPECT_GE(part->height(), part->minimumSizeHint().height()) << part->objectName().toStdString();
        // Every pair is compared in both orders, so an overlap is reported twice, once under each
        // widget's name.
        for (QWidget* other : parts) {
            if (other != part) {
                EXPECT_FALSE(part->geometry().intersects(other->geometry()))
                    << part->objectName().toStdString() << " / " << other->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(window.progressBar()->text(), QStringLiteral("75%"));
    // A screenshot is saved only when ZEFO_RENDER_DIR is set; without it the test checks geometry
    // alone.
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/archiwizacja.png"));
}

} // namespace
