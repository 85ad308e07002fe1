/*
 * Checks the file CloseLog writes: each add puts its text on the file followed by a line break,
 * and close adds an END line with a date and time, a dashed line and a blank line. The file's
 * earlier content is replaced, not appended to.
 */
#include "host/components/CloseLog.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(CloseLog, CleanShutdownLayout)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("close.dat"));
    // Old content is written first so that the ^ anchor below proves the log starts the file
    // afresh.
    ASSERT_TRUE(quarn::test::writeFile(file, "old content that goes away\r\n"));
    quarn::host::CloseLog log(file);
    for (const char* label : {"HelpViewer Close...", "PitHelpViewer Close...", "PrintManager Close...",
                              "TaxCalculator Close...", "DBManager Close...", "MOVAX_Get Close..."}) {
        log.add(QString::fromLatin1(label));
        log.add(QStringLiteral("OK.\r\n"));
    }
    ASSERT_TRUE(log.close());
    const QString text = QString::fromLatin1(quarn::test::readFile(file));
    const QRegularExpression expected(QStringLiteral(
        "^HelpViewer Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "PitHelpViewer Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "PrintManager Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "TaxCalculator Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "DBManager Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "MOVAX_Get Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "END: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d ---------------------- \r\n\r\n$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

// Without the OK line, the next label follows straight after the previous one's line break, so a
// failed release shows as two labels in a row.
TEST(CloseLog, MissingOkLineWhenAReleaseFails)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("close.dat"));
    quarn::host::CloseLog log(file);
    log.add(QStringLiteral("HelpViewer Close..."));
    log.add(QStringLiteral("PitHelpViewer Close..."));
    log.add(QStringLiteral("OK.\r\n"));
    ASSERT_TRUE(log.close());
    // Only the start is compared because the END line carries the current time.
    EXPECT_TRUE(quarn::test::readFile(file).startsWith("HelpViewer Close...\r\nPitHelpViewer Close...\r\nOK.\r\n\r\nEND: "));
}

} // namespace
