#pragma once
// For benchmarks that start the program: an environment with a registry and a
// configuration folder of their own in which every component library of the program
// directory is registered, and the program set to quit as soon as its window is up.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment programEnvironment(const QString& privateDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARN_REGISTRY"), privateDir + QStringLiteral("/registry.ini"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), privateDir + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZEFO2000_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    const QString bin = QStringLiteral(ZEFO_BIN_DIR "/");
    for (const QString& lib : QDir(bin).entryList({QStringLiteral("*.so")})) {
        if (lib.startsWith(QLatin1String("lib")))
            continue;
        QProcess regsvr;
        regsvr.setProcessEnvironment(env);
        regsvr.start(bin + QStringLiteral("regsvr"), {bin + lib});
        regsvr.waitForFinished();
    }
    return env;
}

// Settings in privateDir's configuration folder that name dataDir as the data folder.
inline void setDataFolder(const QString& privateDir, const QString& dataDir)
{
    QDir().mkpath(privateDir + QStringLiteral("/config/zefo2000"));
    QFile settings(privateDir + QStringLiteral("/config/zefo2000/zefo_2000.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[mainform]\r\nEditDatabasePath_Text=" + QFile::encodeName(dataDir) + "\r\n");
}
