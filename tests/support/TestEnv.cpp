/*
 * Runs other programs of the build for the tests and waits for each one, collecting its output. It
 * also registers component libraries through regsvr from the build's program folder.
 */
#include "TestEnv.h"

#include <QProcess>

namespace quarn::test {

QString binDir()
{
    // The trailing slash lets callers append a file name directly.
    return QStringLiteral(ZEFO_BIN_DIR "/");
}

int runProgram(const QString& program, const QStringList& args, QString* output, const QStringList& extraEnvironment)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : extraEnvironment) {
        const qsizetype eq = kv.indexOf(QLatin1Char('='));
        // A pair without '=' gives eq == -1, so both left(-1) and mid(0) are the whole string,
        // used as name and value alike.
        env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return -1;
    p.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A crash and a start timeout both give -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool registerLibrary(const QString& libraryPath)
{
    return runProgram(binDir() + QStringLiteral("regsvr"), {libraryPath}) == 0;
}

bool unregisterLibrary(const QString& libraryPath)
{
    return runProgram(binDir() + QStringLiteral("regsvr"), {QStringLiteral("-u"), libraryPath}) == 0;
}

} // namespace quarn::test
