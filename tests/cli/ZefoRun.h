#pragma once
// zefo run as a process from the build's program folder: its status, standard output
// and standard error; extra environment entries given as "NAME=value".

#include "tests/support/TestEnv.h"

#include <QProcess>
#include <QStringList>

namespace quarn::test {

struct Outcome {
    int status = -1;
    QByteArray out, err;
};

inline Outcome zefo(const QStringList& args, const QByteArray& input = {}, const QStringList& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.start(binDir() + QStringLiteral("zefo"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace quarn::test
