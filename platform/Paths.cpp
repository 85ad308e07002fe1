/*
 * Works out where the program's folders are. The XDG config and data folders each get a fixed
 * program subfolder, the running executable's folder comes from /proc/self/exe, and the folder of
 * the loaded file that holds a given address comes from dladdr. Every folder passes through
 * withTrailingSlash, so callers can append file names directly. Only ensureConfigDir and
 * writableDir create folders.
 */
#include "Paths.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

namespace quarn {

QString withTrailingSlash(const QString& text)
{
    // An empty text stays empty rather than becoming "/", which would name the root folder.
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

namespace {

// The program's folder in the XDG base folder named by variable, or in the home folder's
// fallback when the variable is unset or not an absolute path (as XDG says).
QString xdgFolder(const char* variable, const char* fallback)
{
    QString base = qEnvironmentVariable(variable);
    // A relative value is ignored as XDG requires: XDG_CONFIG_HOME=cfg gives
    // $HOME/.config/zefo2000/.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
    // cleanPath drops doubled and trailing slashes, so "/x//y/" becomes "/x/y" before one slash
    // and the program folder are added.
    return withTrailingSlash(QDir::cleanPath(base)) + QStringLiteral("zefo2000/");
}

} // namespace

QString configDir()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

QString ensureConfigDir()
{
    const QString dir = configDir();
    QDir().mkpath(dir);
    return dir;
}

QString programDir()
{
    // /proc/self/exe is the kernel's link to the running executable, so its target's folder is the
    // program's folder.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return withTrailingSlash(QFileInfo(exe.symLinkTarget()).absolutePath());
}

QString userDataDir()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

QString writableDir(const QString& programDir)
{
    const QString dir = withTrailingSlash(programDir);
    // access() tests write permission on the folder itself, using the real user ID.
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
    // canonicalFilePath is empty when the file no longer exists on disk, so the absolute form of
    // dladdr's name is used instead.
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString moduleDirOf(const void* address)
{
    const QString path = modulePathOf(address);
    return path.isEmpty() ? QString() : withTrailingSlash(QFileInfo(path).absolutePath());
}

} // namespace quarn
