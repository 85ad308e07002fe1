// The archive menu of the main window with the real forms database: archive, restore
// (with the register open), what a bad archive leaves of the data, and the folder view.

#include "CabinetMaker.h"
#include "MainWindowFixture.h"

#include "host/archive/Cabinet.h"
#include "host/archive/DataFolderRestore.h"
#include "platform/FolderHold.h"
#include "tests/support/FullDisk.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quarn;
using namespace quarn::test;
using dialogs::Answer;
using dialogs::Kind;
using dialogs::Reply;
using dialogs::Request;
using dialogs::ScriptedAnswers;

// The exact confirmation restoreData shows before it touches anything. Tests compare it whole, so
// any change of wording in the program must be made here too.
const QString kQuestion = QString::fromUtf8("Odtworzenie danych zastąpi bieżące dane danymi z wybranego archiwum.\n"
                                            "Przedtem program zapisze kopię bezpieczeństwa bieżących danych\n"
                                            "(zefo2000_backup.cab), z której można je później odtworzyć.\n\n"
                                            "Czy na pewno chcesz odtworzyć dane?");
// Caption of the folder picker that restore opens after the confirmation.
const QString kRestorePicker = QString::fromUtf8("Wybierz katalog z kopią danych...");
// The end message of a restore. It is shown even when the restore then fails, and the failure
// follows as a separate message.
const QString kRestored = QStringLiteral("Odtwarzanie danych zakończone!");

// A reply that only presses a button, used for question dialogs; its text stays default.
Reply answer(Answer a)
{
    Reply r;
    r.answer = a;
    return r;
}

// A reply that only gives a path, which the scripted folder picker returns; its answer stays
// default.
Reply folder(const QString& path)
{
    Reply r;
    r.text = path;
    return r;
}

// Uses the MainWindowTest fixture's window_, dataDir(), programDir_, dir_ and start(). The data
// folder lies in programDir_, where the backup cabinet and any '._dane*' leftovers of restore work
// appear.
class ArchiveTest : public MainWindowTest {
protected:
    // Runs a command with the given answers; returns the questions asked, each as
    // "type|caption|text".
    QStringList run(const QList<Reply>& replies, const std::function<void()>& command)
    {
        // Replies are handed out in the order given. asked() afterwards holds the dialogs shown
        // while this object existed.
        ScriptedAnswers answers;
        for (const Reply& r : replies)
            answers.then(r);
        // The command runs to its end here; every dialog it opens is answered from the script.
        command();
        QStringList asked;
        // For a folder picker the text is the folder it starts in, so tests expect e.g.
        // "folder|<caption>|" followed by the home path.
        for (const Request& q : answers.asked())
            asked << q.type + QLatin1Char('|') + q.caption + QLatin1Char('|') + q.text;
        return asked;
    }

    void startWithTwoForms()
    {
        registerAll();
        {
            ScriptedAnswers answers; // the missing help viewer
            start();
            newFormOf(0);
            // Set only around the second form and cleared right after, so forms made later in a
            // test are not affected by it.
            qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
            newFormOf(1);
            qunsetenv("ZEFO_TEST_FORM_NAME");
        }
        // Later tests rely on exactly two forms, for instance the count "(2)" in the backup
        // warning.
        ASSERT_EQ(registerList().size(), 2);
    }

    QString folderNamed(const QString& name)
    {
        // The trailing '/' lets callers append a file name directly, as in folder +
        // "zefo2000_dane.cab".
        const QString path = dir_.filePath(name) + QLatin1Char('/');
        QDir().mkpath(path);
        return path;
    }

    // The files of the data folder with their contents.
    QMap<QString, QByteArray> dataFiles() const
    {
        QMap<QString, QByteArray> files;
        // Only plain files, hidden ones included, so a subfolder never counts. Comparing two such
        // maps checks names and bytes at once.
        for (const QFileInfo& info : QDir(dataDir()).entryInfoList(QDir::Files | QDir::Hidden))
            files[info.fileName()] = readFile(info.absoluteFilePath());
        return files;
    }

    // Whatever the archive work left beside the data folder.
    QStringList leftBeside() const
    {
        // '._dane*' entries are what archive and restore work may leave next to the data folder.
        // After each finished or refused run the tests expect none.
        return QDir(programDir_).entryList({QStringLiteral("._dane*")}, QDir::AllEntries | QDir::Hidden);
    }
};

// A restore killed after it began to move files (a crash, a power cut) is finished when
// the program starts again, before the register is opened, and the user is told.
TEST_F(ArchiveTest, ARestoreCutShortIsFinishedWhenTheProgramStartsAgain)
{
    startWithTwoForms();
    const QString good = folderNamed(QStringLiteral("dobra"));
    // Archived while the register lists two forms; this is the state the interrupted restore must
    // reach.
    run({folder(good)}, [&] { window_->archiveData(); });
    const QStringList archived = registerList();
    {
        ScriptedAnswers answers;
        // A third form after the archive, so a finished restore shows as the list going back to
        // two.
        newFormOf(0);
    }
    ASSERT_EQ(registerList().size(), 3);
    // The window is destroyed so the register is closed and the data folder released before
    // another process replaces its files.
    window_.reset();

    const quarn::host::cabinet::ReadResult read =
        quarn::host::cabinet::readCabinet(good + QStringLiteral("zefo2000_dane.cab"));
    ASSERT_EQ(read.status, quarn::host::cabinet::ReadResult::Status::Read);
    // The restore runs in a forked child so it can be stopped midway by _exit, leaving the files
    // as a killed process would, while the test process goes on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int steps = 0;
        // The seam is called at each restore step. On the second call the child exits with 9, and
        // the parent checks for exactly 9 to know the cut happened rather than a complete run
        // ending with 0.
        quarn::host::setRestoreStepSeam([&](quarn::host::RestoreStep) {
            if (++steps == 2)
                _exit(9); // as a kill would: the register file moved aside, the new one not in place
        });
        // Moves the cabinet's files into the data folder.
        quarn::host::replaceFolderFiles(dataDir(), read.files, {}, nullptr);
        // Reached only if fewer than two steps were taken; the exit code 0 then fails the parent's
        // check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);

    // Starting again must complete the cut restore before the register opens and say so in a
    // message containing "dokończono".
    const QStringList asked = run({}, [&] { start(); });
    EXPECT_TRUE(asked.join(QLatin1Char('\n')).contains(QString::fromUtf8("dokończono"))) << asked.join('\n').toStdString();
    // The register equals the archived one, so the restore was carried forward, not rolled back to
    // the three-form state.
    EXPECT_EQ(registerList(), archived);
    EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
    // While the window has the register open, the data folder is held: another program
    // does not restore into it.
    EXPECT_TRUE(quarn::folderHeld(dataDir()));
    // Destroying the window closes the register and releases the hold on the folder.
    window_.reset();
    EXPECT_FALSE(quarn::folderHeld(dataDir()));
}

TEST_F(ArchiveTest, MenuOpensFromTheButtonAndF7OnTheRegisterTab)
{
    registerAll();
    ScriptedAnswers answers;
    // The answers stay in place for the whole test, so dialogs raised while starting or using the
    // window are answered.
    TfrmZefo2000& w = start();
    auto* button = w.findChild<QPushButton*>(QStringLiteral("btnArchiwizacja"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral(" Archiwizacja"));
    QStringList items;
    // Separators are recorded as "-" so the expected list shows where they sit.
    for (const QAction* a : w.archiveMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Archiwizacja danych"), QStringLiteral("Odtwarzanie danych"),
                                  QStringLiteral("-"), QString::fromUtf8("Pokaż zawartość katalogu...")}));

    // F7 elsewhere does nothing.
    w.tabs()->setCurrentIndex(TfrmZefo2000::NewFormTab);
    // F7 while the new-form tab is current must not open the menu.
    QTest::keyClick(w.listForms(), Qt::Key_F7);
    EXPECT_FALSE(w.archiveMenu()->isVisible());
    w.tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
    QTest::keyClick(w.gridForms(), Qt::Key_F7);
    EXPECT_TRUE(w.archiveMenu()->isVisible());
    // Below the button, at its right edge.
    const QRect menu = w.archiveMenu()->geometry();
    // (width, height) is the point just past the button's bottom-right pixel, mapped to screen
    // coordinates as the menu geometry is.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    EXPECT_EQ(menu.top(), corner.y());
    EXPECT_EQ(menu.right() + 1, corner.x());
    w.archiveMenu()->hide();
    button->click();
    EXPECT_TRUE(w.archiveMenu()->isVisible());
    // Only when ZEFO_RENDER_DIR is set are pictures of the window and menu saved there; otherwise
    // the test draws nothing.
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/kartoteka.png"));
        w.archiveMenu()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/menu-archiwizacji.png"));
    }
    w.archiveMenu()->hide();
}

TEST_F(ArchiveTest, ArchiveTakesTheDataFolderWithoutItsSubfoldersAndRemembersTheFolder)
{
    startWithTwoForms();
    // writeFile makes the subfolder, whose file the archive must leave out.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("podkatalog/plik.txt"), "nie do archiwum"));
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("notatki.txt"), "notatki"));
    const QString target = folderNamed(QStringLiteral("dyskietka"));
    // The folder is given without a trailing '/', and the setting below stores it as given.
    const QStringList asked = run({folder(dir_.filePath(QStringLiteral("dyskietka")))}, [&] { window_->archiveData(); });
    // The picker starts in the home folder because no archive folder is remembered yet.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("folder|Wybierz katalog docelowy...|") + QDir::homePath(),
                                  QString::fromUtf8("message|Informacje|Archiwizowanie danych zakończone!")}));
    EXPECT_EQ(window_->settings().archiveDir, dir_.filePath(QStringLiteral("dyskietka")));

    const host::cabinet::ReadResult read = host::cabinet::readCabinet(target + QStringLiteral("zefo2000_dane.cab"));
    ASSERT_EQ(read.status, host::cabinet::ReadResult::Status::Read) << read.error.toStdString();
    QMap<QString, QByteArray> archived;
    // Keyed by name so the comparison does not depend on the order of files in the cabinet.
    for (const auto& file : read.files)
        archived[file.name] = file.data;
    EXPECT_EQ(archived, dataFiles());
    EXPECT_TRUE(archived.contains(formsdb::FormRegister::fileName()));
}

// A symbolic link in the data folder may lead to any file of the machine: it is left
// out of the archive, and the user is told which.
TEST_F(ArchiveTest, ArchiveLeavesSymbolicLinksOutAndNamesThem)
{
    startWithTwoForms();
    ASSERT_TRUE(writeFile(dir_.filePath(QStringLiteral("obcy.txt")), "nie z katalogu danych"));
    // The link leads to a file outside the data folder.
    ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("obcy.txt")), dataDir() + QStringLiteral("link.txt")));
    const QString target = folderNamed(QStringLiteral("dyskietka"));
    const QStringList asked = run({folder(target)}, [&] { window_->archiveData(); });
    // Picker, end message and a warning naming the links that were left out.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[2].startsWith(QStringLiteral("message|Uwaga!|"))) << asked[2].toStdString();
    EXPECT_TRUE(asked[2].contains(dataDir() + QStringLiteral("link.txt"))) << asked[2].toStdString();
    const host::cabinet::ReadResult read = host::cabinet::readCabinet(target + QStringLiteral("zefo2000_dane.cab"));
    ASSERT_EQ(read.status, host::cabinet::ReadResult::Status::Read) << read.error.toStdString();
    for (const auto& file : read.files)
        EXPECT_NE(file.name, QStringLiteral("link.txt"));
}

// An archive onto a full disk: the error names the cause and the older cabinet stays
// byte for byte.
TEST_F(ArchiveTest, ArchiveOntoAFullDiskKeepsTheOlderCabinet)
{
    startWithTwoForms();
    // Noise does not compress, so the cabinet stays above 8192 bytes and cannot fit a disk full at
    // 4096.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("duzy.bin"), noise(20000)));
    const QString target = folderNamed(QStringLiteral("dyskietka"));
    run({folder(target)}, [&] { window_->archiveData(); });
    const QByteArray older = readFile(target + QStringLiteral("zefo2000_dane.cab"));
    ASSERT_GT(older.size(), 8192);
    // A different seed, so the new cabinet would differ from the older one; equal bytes then prove
    // the older cabinet was kept.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("duzy.bin"), noise(20000, 12)));
    QStringList asked;
    {
        // The disk is full only while this object lives; it goes at the closing brace.
        quarn::test::FullDisk disk(4096);
        asked = run({folder(target)}, [&] { window_->archiveData(); });
    }
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[2].startsWith(QString::fromUtf8("message|Błąd!!!|"))) << asked[2].toStdString();
    EXPECT_TRUE(asked[2].contains(QStringLiteral("Brak miejsca na dysku"))) << asked[2].toStdString();
    EXPECT_EQ(readFile(target + QStringLiteral("zefo2000_dane.cab")), older);
}

TEST_F(ArchiveTest, ArchiveOfAnEmptyDataFolderWritesNoCabinet)
{
    // With nothing in the data folder there is nothing to pack.
    registerAll(false); // no database: nothing in the data folder
    {
        ScriptedAnswers answers;
        start();
    }
    const QString target = folderNamed(QStringLiteral("dyskietka"));
    const QStringList asked = run({folder(target)}, [&] { window_->archiveData(); });
    // Only the picker and the end message: an empty folder is no error, yet no cabinet is written.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], QString::fromUtf8("message|Informacje|Archiwizowanie danych zakończone!"));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("zefo2000_dane.cab")));
}

// A failure is told after the end message, and the archive already there is kept.
TEST_F(ArchiveTest, DataTooLargeForOneCabinet)
{
    startWithTwoForms();
    // 1 000 000 bytes of noise cannot compress below the 900 000-byte cabinet limit.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("duzy.bin"), noise(1000000)));
    const QString target = folderNamed(QStringLiteral("dyskietka"));
    ASSERT_TRUE(writeFile(target + QStringLiteral("zefo2000_dane.cab"), "poprzednie"));
    const QStringList asked = run({folder(target)}, [&] { window_->archiveData(); });
    ASSERT_EQ(asked.size(), 3);
    // The end message comes first and the failure after it.
    EXPECT_EQ(asked[1], QString::fromUtf8("message|Informacje|Archiwizowanie danych zakończone!"));
    EXPECT_TRUE(asked[2].startsWith(QString::fromUtf8("message|Błąd!!!|Dane nie mieszczą się"))) << asked[2].toStdString();
    EXPECT_EQ(readFile(target + QStringLiteral("zefo2000_dane.cab")), "poprzednie");
}

TEST_F(ArchiveTest, RestoreNotConfirmedChangesNothing)
{
    startWithTwoForms();
    const QStringList list = registerList();
    const auto files = dataFiles();
    const QString source = folderNamed(QStringLiteral("dyskietka"));
    // A cabinet with a file the data folder lacks: a restore that wrongly went ahead would show in
    // dataFiles().
    ASSERT_TRUE(writeFile(source + QStringLiteral("zefo2000_dane.cab"), makeCabinet({{"obcy.txt", "obcy"}})));
    const struct {
        const char* what;
        QList<Reply> replies;
        int questions;
    } cases[] = {
        {"No", {answer(Answer::No)}, 1},
        {"picker cancelled", {answer(Answer::Yes), answer(Answer::Cancel)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        window_->restoreData();
        ASSERT_EQ(answers.asked().size(), c.questions);
        EXPECT_EQ(answers.asked()[0].kind, Kind::WarningQuestion);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Uwaga!"));
        EXPECT_EQ(answers.asked()[0].text, kQuestion);
        EXPECT_EQ(registerList(), list);
        EXPECT_EQ(dataFiles(), files);
        // No backup is written unless a folder was chosen, so a cancelled restore leaves nothing
        // beside the program.
        EXPECT_FALSE(QFileInfo::exists(programDir_ + QStringLiteral("zefo2000_backup.cab")));
    }
}

// The register is open in the program while it is restored: it is closed, replaced,
// opened again and lists what the archive held; the backup holds what was there before.
TEST_F(ArchiveTest, RestoreBringsBackTheArchivedRegister)
{
    startWithTwoForms();
    const QStringList archivedList = registerList();
    const QString source = folderNamed(QStringLiteral("dyskietka"));
    run({folder(source)}, [&] { window_->archiveData(); });
    ASSERT_TRUE(QFileInfo::exists(source + QStringLiteral("zefo2000_dane.cab")));

    {
        ScriptedAnswers answers;
        qputenv("ZEFO_TEST_FORM_NAME", "Wisniewski");
        newFormOf(0);
        qunsetenv("ZEFO_TEST_FORM_NAME");
    }
    ASSERT_EQ(registerList().size(), 3);
    // A file the archive does not hold; the restore must keep it.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("notatki.txt"), "spoza archiwum"));
    const QByteArray registerBefore = readFile(dataDir() + formsdb::FormRegister::fileName());

    // While the archive window works (it lets timers run between files), the register is closed.
    QStringList pathsWhileWorking;
    // A zero-interval timer fires whenever events are processed. Because restore lets timers run
    // between files, each firing records where the database manager's data path points during the
    // work.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QString path;
        window_->components().DBManager->get_DataPath(&path);
        pathsWhileWorking << path;
    });
    probe.start();
    const QStringList asked = run({answer(Answer::Yes), folder(source)}, [&] { window_->restoreData(); });
    probe.stop();
    // At least one firing is needed, or the check below would prove nothing.
    EXPECT_FALSE(pathsWhileWorking.isEmpty());
    // No recorded path names the data folder, so the register was closed there while files were
    // replaced.
    EXPECT_EQ(pathsWhileWorking.filter(QStringLiteral("_dane")), QStringList{});
    EXPECT_EQ(asked, (QStringList{QStringLiteral("message|Uwaga!|") + kQuestion,
                                  QStringLiteral("folder|") + kRestorePicker + QLatin1Char('|') + QDir::homePath(),
                                  QStringLiteral("message|Informacje|") + kRestored}));
    EXPECT_EQ(registerList(), archivedList);
    EXPECT_EQ(readFile(dataDir() + QStringLiteral("notatki.txt")), "spoza archiwum"); // not in the archive: kept
    EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
    EXPECT_EQ(window_->settings().archiveDir, source);

    // The backup beside the program holds the register as it was before the restore.
    const auto backup = host::cabinet::readCabinet(programDir_ + QStringLiteral("zefo2000_backup.cab"));
    ASSERT_EQ(backup.status, host::cabinet::ReadResult::Status::Read) << backup.error.toStdString();
    QByteArray backedUp;
    for (const auto& file : backup.files)
        if (file.name == formsdb::FormRegister::fileName())
            backedUp = file.data;
    // The backup is taken before replacing, so it holds the three-form register.
    EXPECT_EQ(backedUp, registerBefore);

    // The restored register is the program's register now.
    {
        ScriptedAnswers answers;
        // A form added now goes into the restored register: two archived plus one gives three.
        newFormOf(1);
    }
    EXPECT_EQ(registerList().size(), 3);
    window_->close();
    window_.reset();
    {
        ScriptedAnswers answers;
        // Three after starting anew, so the new form was written to the restored register file on
        // disk.
        start();
    }
    EXPECT_EQ(registerList().size(), 3);
}

TEST_F(ArchiveTest, RestoreFromAFolderWithoutAnArchive)
{
    startWithTwoForms();
    const QStringList list = registerList();
    const auto files = dataFiles();
    const QString empty = folderNamed(QStringLiteral("pusta"));
    const QStringList asked = run({answer(Answer::Yes), folder(empty)}, [&] { window_->restoreData(); });
    // Confirmation, picker, end message, then an error naming the missing cabinet's full path.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[2], QStringLiteral("message|Informacje|") + kRestored);
    EXPECT_TRUE(asked[3].startsWith(QString::fromUtf8("message|Błąd!!!|"))) << asked[3].toStdString();
    EXPECT_TRUE(asked[3].contains(empty + QStringLiteral("zefo2000_dane.cab"))) << asked[3].toStdString();
    // The backup was already written before the missing cabinet was found.
    EXPECT_TRUE(QFileInfo::exists(programDir_ + QStringLiteral("zefo2000_backup.cab")));
    EXPECT_EQ(registerList(), list); // opened again
    EXPECT_EQ(dataFiles(), files);
}

// An archive that cannot be restored whole is not restored at all: the data folder
// stays as it was and nothing is written outside it.
TEST_F(ArchiveTest, BadArchiveLeavesTheDataAsTheyWere)
{
    startWithTwoForms();
    const QString good = folderNamed(QStringLiteral("dobra"));
    run({folder(good)}, [&] { window_->archiveData(); });
    const QByteArray archive = readFile(good + QStringLiteral("zefo2000_dane.cab"));
    ASSERT_GT(archive.size(), 100);
    {
        ScriptedAnswers answers; // the data change after the archive
        // The data change after the archive, so the cut-in-the-middle case, were it restored,
        // would differ from the current data.
        newFormOf(0);
    }
    const QStringList list = registerList();
    const auto files = dataFiles();

    const struct {
        const char* what;
        QByteArray cabinet;
        const char* said;
    } cases[] = {
        {"names leading out", makeCabinet({{"zefo2000_rejestr.db", "obcy"}, {"..\\..\\zly.txt", "zly"}}),
         "niedozwolonej nazwie"},
        {"absolute name", makeCabinet({{"zefo2000_rejestr.db", "obcy"}, {"/tmp/zly.txt", "zly"}}),
         "niedozwolonej nazwie"},
        {"cut in the middle", archive.left(archive.size() / 2), "uszkodzone"},
        {"not a cabinet", "To nie jest archiwum.", "nie jest archiwum"},
        {"no files", makeCabinet({}), "nie zawiera"},
        {"a register that is none", makeCabinet({{"zefo2000_rejestr.db", "to nie jest rejestr\n"}}),
         "nie daje się otworzyć"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate source folder for each case, named after it.
        const QString source = folderNamed(QString::fromLatin1(c.what));
        ASSERT_TRUE(writeFile(source + QStringLiteral("zefo2000_dane.cab"), c.cabinet));
        const QStringList asked = run({answer(Answer::Yes), folder(source)}, [&] { window_->restoreData(); });
        ASSERT_EQ(asked.size(), 4);
        EXPECT_EQ(asked[2], QStringLiteral("message|Informacje|") + kRestored);
        EXPECT_TRUE(asked[3].startsWith(QString::fromUtf8("message|Błąd!!!|"))) << asked[3].toStdString();
        EXPECT_TRUE(asked[3].contains(QString::fromUtf8(c.said))) << asked[3].toStdString();
        EXPECT_EQ(dataFiles(), files);
        EXPECT_EQ(registerList(), list);
        EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
    }
    // Walks everything under the test folder to make sure no case wrote "zly.txt" anywhere, also
    // through names leading out of the data folder.
    QDirIterator all(dir_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        EXPECT_NE(all.next().section(QLatin1Char('/'), -1), QStringLiteral("zly.txt"));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/zly.txt")));
}

// Two restores in a row: the second would put a backup of the emptied data in place of
// the backup holding the forms. It asks first; "Nie" leaves everything as it was.
TEST_F(ArchiveTest, ABackupWithMoreFormsIsNotReplacedWithoutAsking)
{
    startWithTwoForms();
    QTemporaryDir emptyRegister;
    {
        // Opening a register in an empty folder writes an empty register file. The inner scope
        // closes it before its file is read below.
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(emptyRegister.path() + QLatin1Char('/'), nullptr));
    }
    const QString source = folderNamed(QStringLiteral("pusta"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("zefo2000_dane.cab"),
                          makeCabinet({{"zefo2000_rejestr.db",
                                        readFile(emptyRegister.filePath(formsdb::FormRegister::fileName()))}})));
    // The first restore empties the register and leaves a backup holding the two forms.
    run({answer(Answer::Yes), folder(source)}, [&] { window_->restoreData(); });
    ASSERT_TRUE(registerList().isEmpty());
    const QByteArray backup = readFile(programDir_ + QStringLiteral("zefo2000_backup.cab"));

    // Now the new backup would hold fewer forms than the existing one. The third reply answers the
    // warning about that with "No".
    const QStringList asked = run({answer(Answer::Yes), folder(source), answer(Answer::No)},
                                  [&] { window_->restoreData(); });
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[2].contains(QString::fromUtf8("więcej formularzy (2)"))) << asked[2].toStdString();
    // The two-form backup is kept byte for byte.
    EXPECT_EQ(readFile(programDir_ + QStringLiteral("zefo2000_backup.cab")), backup);
}

// Without a backup of the current data nothing is replaced.
TEST_F(ArchiveTest, RestoreWithoutABackupIsNotDone)
{
    startWithTwoForms();
    const QString source = folderNamed(QStringLiteral("dyskietka"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("zefo2000_dane.cab"), makeCabinet({{"obcy.txt", "obcy"}})));
    // A placeholder for an earlier backup that must survive.
    ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("zefo2000_backup.cab"), "poprzednia kopia"));
    // Too large for one cabinet, so the backup of the current data cannot be written and the
    // restore must stop.
    ASSERT_TRUE(writeFile(dataDir() + QStringLiteral("duzy.bin"), noise(1000000)));
    const auto files = dataFiles();
    const QStringList asked = run({answer(Answer::Yes), folder(source)}, [&] { window_->restoreData(); });
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked[3].contains(QString::fromUtf8("kopii bezpieczeństwa"))) << asked[3].toStdString();
    EXPECT_EQ(dataFiles(), files);
    EXPECT_EQ(readFile(programDir_ + QStringLiteral("zefo2000_backup.cab")), "poprzednia kopia");
    EXPECT_EQ(registerList().size(), 2);
}

// Receives the URLs QDesktopServices::openUrl would pass to the system, so no file manager is
// opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The slot name matches the "open" string passed to setUrlHandler.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(ArchiveTest, ViewFolderOpensThePickedFolder)
{
    registerAll();
    {
        ScriptedAnswers answers;
        start();
    }
    UrlCatcher catcher;
    // file: URLs go to the catcher until the handler is unset below, before the checks, so a
    // failing check does not leave it in place.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    const QString shown = folderNamed(QStringLiteral("pokaz"));
    // Cancel in the picker opens nothing and asks nothing more.
    EXPECT_EQ(run({answer(Answer::Cancel)}, [&] { window_->viewFolder(); }).size(), 1);
    EXPECT_TRUE(catcher.urls.isEmpty());
    const QStringList asked = run({folder(shown)}, [&] { window_->viewFolder(); });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("folder|Wybierz katalog do obejrzenia...|") + QDir::homePath()});
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(shown)});
    // Viewing a folder remembers it as the archive folder too.
    EXPECT_EQ(window_->settings().archiveDir, shown);
}

} // namespace

#include "ArchiveTest.moc"
