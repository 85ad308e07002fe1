#include "Paths.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

namespace quarn {

QString withTrailingSlash(const QString& text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

QString configDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return withTrailingSlash(QDir::cleanPath(base)) + QStringLiteral("zefo2000/");
}

QString ensureConfigDir()
{
    const QString dir = configDir();
    QDir().mkpath(dir);
    return dir;
}

QString programDir()
{
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return withTrailingSlash(QFileInfo(exe.symLinkTarget()).absolutePath());
}

QString userDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withTrailingSlash(QDir::cleanPath(base)) + QStringLiteral("zefo2000/");
}

QString writableDir(const QString& programDir)
{
    const QString dir = withTrailingSlash(programDir);
    if (access(QFile::encodeName(dir).constData(), W_OK) == 0)
        return dir;
    const QString data = userDataDir();
    QDir().mkpath(data);
    return data;
}

bool isInstalledProgram(const QString& programDir)
{
    return QFileInfo::exists(withTrailingSlash(programDir) + QStringLiteral("zefo2000.installed"));
}

QString modulePathOf(const void* address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    const QString path = QFile::decodeName(info.dli_fname);
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString moduleDirOf(const void* address)
{
    const QString path = modulePathOf(address);
    return path.isEmpty() ? QString() : withTrailingSlash(QFileInfo(path).absolutePath());
}

} // namespace quarn
