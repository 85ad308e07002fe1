// System errors said in Polish with the path: the reasons of the error numbers, and the
// failures of real files (missing, a folder, no permission, a full device, in use)
// through Qt's file classes, whose own texts are English.

#include "platform/IniFile.h"
#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The C library's own text (English under the tests' C locale) is not part of it.
void expectPolish(const QString& text, int code)
{
    const QString english = QString::fromLocal8Bit(std::strerror(code));
    EXPECT_FALSE(text.contains(english, Qt::CaseInsensitive)) << text.toStdString();
}

TEST(SystemError, EveryKnownErrorHasAPolishReasonAndQtsTextLeadsBackToIt)
{
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {ENOENT, "Nie ma takiego pliku ani folderu"},   {EACCES, "Brak uprawnień do pliku"},
        {EPERM, "Brak uprawnień do pliku"},             {ENOSPC, "Brak miejsca na dysku"},
        {EDQUOT, "Brak miejsca na dysku"},              {EROFS, "System plików tylko do odczytu"},
        {EBUSY, "Plik jest używany przez inny program"}, {ETXTBSY, "Plik jest używany przez inny program"},
        {EISDIR, "To jest folder, nie plik"},           {ENOTDIR, "Ścieżka nie prowadzi do folderu"},
        {EIO, "Błąd wejścia/wyjścia dysku"},            {EMFILE, "Za dużo otwartych plików"},
    };
    for (const auto& c : cases) {
        const QString text = quarn::systemErrorText(c.code, QStringLiteral("/dane/plik.txt"));
        EXPECT_EQ(text, QString::fromUtf8(c.reason) + QStringLiteral(": /dane/plik.txt")) << c.code;
        expectPolish(text, c.code);
        // Qt's text of the number (as QFile::errorString() gives it) is recognised.
        EXPECT_EQ(quarn::systemErrorReason(quarn::systemErrorCodeOf(qt_error_string(c.code))),
                  QString::fromUtf8(c.reason))
            << c.code;
    }
    // Anything rarer is still Polish, with its number to look up.
    EXPECT_EQ(quarn::systemErrorText(EPROTO, QStringLiteral("/x")), QStringLiteral("Błąd systemu nr %1: /x").arg(EPROTO));
    expectPolish(quarn::systemErrorText(EPROTO, QStringLiteral("/x")), EPROTO);
    EXPECT_EQ(quarn::systemErrorCodeOf(QStringLiteral("Unknown error")), 0);
    EXPECT_EQ(quarn::systemErrorCodeOf(QString()), 0);
}

class SystemErrorFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(SystemErrorFiles, RealFailuresOfQtsFileClassesAreSaidInPolish)
{
    QFile missing(path("brak.txt"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(quarn::fileErrorText(missing), QStringLiteral("Nie ma takiego pliku ani folderu: ") + path("brak.txt"));

    QFile inMissingFolder(path("brak/plik.txt"));
    EXPECT_FALSE(inMissingFolder.open(QIODevice::WriteOnly));
    EXPECT_EQ(quarn::fileErrorReason(inMissingFolder), QStringLiteral("Nie ma takiego pliku ani folderu"));

    QFile folder(dir_.path());
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(quarn::fileErrorText(folder, QStringLiteral("dane")), QStringLiteral("To jest folder, nie plik: dane"));

    // A file named as a folder in the path.
    QFile plain(path("zwykly"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QSaveFile under(path("zwykly/plik.txt"));
    EXPECT_FALSE(under.open(QIODevice::WriteOnly));
    EXPECT_EQ(quarn::fileErrorReason(under), QStringLiteral("Ścieżka nie prowadzi do folderu"));

    // A device that is always full.
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        EXPECT_EQ(full.write("podatek", 7), -1);
        EXPECT_EQ(quarn::fileErrorText(full), QStringLiteral("Brak miejsca na dysku: /dev/full"));
    }

    QTemporaryDir beside(path("brak/tmp-XXXXXX"));
    EXPECT_FALSE(beside.isValid());
    EXPECT_EQ(quarn::systemErrorReason(quarn::systemErrorCodeOf(beside.errorString())),
              QStringLiteral("Nie ma takiego pliku ani folderu"));
}

// Under root every file can be read, so a child process gives root's rights up first
// (to those of "nobody") and reports what it was told.
QString runWithoutRoot(const std::function<QString()>& attempt)
{
    if (::geteuid() != 0)
        return attempt();
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray said = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? attempt().toUtf8() : QByteArray("no setuid");
        (void)!::write(fds[1], said.constData(), static_cast<size_t>(said.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(said);
}

TEST_F(SystemErrorFiles, AFileWithoutPermissionIsSaidInPolish)
{
    const QString file = path("zamkniety.ini");
    {
        QFile locked(file);
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        locked.write("[A]\nb=1\n");
    }
    ASSERT_TRUE(QFile::setPermissions(file, {}));
    EXPECT_EQ(runWithoutRoot([&] {
                  QFile locked(file);
                  return locked.open(QIODevice::ReadOnly) ? QStringLiteral("opened") : quarn::fileErrorText(locked);
              }),
              QStringLiteral("Brak uprawnień do pliku: ") + file);
    // The settings file says it through its own message, and is left as it was.
    const QString saved = runWithoutRoot([&] {
        quarn::IniFile ini(file);
        QString error;
        return ini.save(&error) ? QStringLiteral("saved") : error;
    });
    EXPECT_TRUE(saved.contains(QStringLiteral("Brak uprawnień do pliku"))) << saved.toStdString();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A program being run cannot be written to (where the kernel still refuses it).
TEST_F(SystemErrorFiles, AProgramInUseIsSaidInPolish)
{
    QFile self(QCoreApplication::applicationFilePath());
    if (self.open(QIODevice::WriteOnly | QIODevice::Append))
        GTEST_SKIP() << "this kernel lets a running program be written to";
    EXPECT_EQ(quarn::fileErrorReason(self), QStringLiteral("Plik jest używany przez inny program"));
}

} // namespace
