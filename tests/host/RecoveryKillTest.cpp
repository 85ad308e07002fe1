// A program killed with SIGKILL while a changed form is open loses nothing of it: the
// next start offers "Przywróć niezapisany formularz" and the typed values come back.
// Both programs are the main window with its real components in a process of its own
// (recovery_child), driven by keys; this test kills the first one.

#include "host/recovery/RecoveryStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

namespace {

using namespace quarn::test;
using quarn::host::readRecoveryCopy;

class RecoveryKillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        programDir_ = dir_.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("zefo_2000.ini"),
                              "[FORMS]\r\n"
                              "1={DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE\r\n"));
        for (const char* library : {"formsdb.so", "quarn_obliczenia.so", "zefo_2000.so"})
            ASSERT_TRUE(registerLibrary(binDir() + QString::fromLatin1(library)));
    }

    // Starts the child in `mode` and reads its lines until one starts with `until` (or
    // it ends); the child is left as it is then.
    QStringList runUntil(QProcess& child, const QString& mode, const QString& until, int ms = 120000)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(RECOVERY_CHILD), {mode, programDir_});
        EXPECT_TRUE(child.waitForStarted(20000));
        QStringList lines;
        QByteArray pending;
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            child.waitForReadyRead(200);
            pending += child.readAllStandardOutput();
            while (pending.contains('\n')) {
                const qsizetype end = pending.indexOf('\n');
                lines << QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                if (!until.isEmpty() && lines.last().startsWith(until))
                    return lines;
            }
            if (child.state() == QProcess::NotRunning && !child.bytesAvailable())
                break;
        }
        return lines;
    }

    QString copiesDir() const { return programDir_ + QStringLiteral("_dane/odzysk/"); }

    QTemporaryDir dir_;
    QString programDir_;
    // A home of the test's own, empty, for both programs.
    ScopedEnv home_{"HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home")))};
    ScopedEnv data_{"XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home/.local/share")))};
    ScopedEnv delay_{"ZEFO_RECOVERY_MS", "300"};
};

TEST_F(RecoveryKillTest, KilledWithAFormOpenTheNextStartBringsTheFormBack)
{
    // 1. Typed into an open PIT-37; killed once the copy is down.
    QString copyPath;
    {
        QProcess typing;
        const QStringList lines = runUntil(typing, QStringLiteral("type"), QStringLiteral("COPY "));
        ASSERT_FALSE(lines.isEmpty());
        ASSERT_TRUE(lines.last().startsWith(QStringLiteral("COPY "))) << lines.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(typing.state(), QProcess::Running) << "the form must be open when the program is killed";
        copyPath = lines.last().mid(5);
        ASSERT_EQ(::kill(static_cast<pid_t>(typing.processId()), SIGKILL), 0);
        ASSERT_TRUE(typing.waitForFinished(20000));
        EXPECT_EQ(typing.exitStatus(), QProcess::CrashExit);
        EXPECT_FALSE(typing.readAllStandardOutput().contains("CLOSED")) << "the form never closed";
    }
    const std::optional<quarn::host::RecoveryCopy> copy = readRecoveryCopy(readFile(copyPath));
    ASSERT_TRUE(copy) << copyPath.toStdString();
    EXPECT_EQ(copy->formName, QStringLiteral("PIT-37"));
    EXPECT_EQ(copy->taxpayer, QStringLiteral("Kowalski Jan"));

    // 2. The next start offers the copy, opens it with the typed values and stores it.
    QProcess next;
    const QStringList lines = runUntil(next, QStringLiteral("restore"), {});
    ASSERT_TRUE(next.state() == QProcess::NotRunning || next.waitForFinished(60000));
    EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(next.exitCode(), 0);
    const QString all = lines.join(QLatin1Char('\n'));
    const QStringList offers = lines.filter(QStringLiteral("ASKED Przywróć niezapisany formularz|"));
    ASSERT_EQ(offers.size(), 1) << all.toStdString();
    EXPECT_TRUE(offers[0].contains(QStringLiteral("PIT-37"))) << offers[0].toStdString();
    EXPECT_TRUE(offers[0].contains(QStringLiteral("Kowalski Jan"))) << offers[0].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("RESTORED 12=Kowalski 13=Jan"))) << all.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("ENTRY ")), QStringList{QStringLiteral("ENTRY Kowalski Jan|PIT-37")})
        << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("LEFT "))) << "the copy and its lock are gone: " << all.toStdString();
    EXPECT_FALSE(QFileInfo::exists(copyPath));
}

} // namespace
