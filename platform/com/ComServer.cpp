/*
 * Writes and removes the registry entries of a component server described by its table of classes
 * and its type library. Each change reads the whole ini file, edits sections in memory and saves
 * it back. All of this runs under an exclusive flock on a lock file beside the registry, so that
 * concurrent registrations do not lose each other's changes. Registration replaces each class,
 * ProgID and type library section whole. Unregistration erases the same sections, found from the
 * table rather than from the library path.
 */
#include "ComServer.h"

#include "ComRegistry.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcComServer, "quarn.com")

namespace quarn::com {
namespace {

// Registering is a read, a change and a write of the whole registry file; a program
// doing the same at the same moment would have its change overwritten. So the whole
// of it runs under an exclusive lock on a file beside the registry (taken by every
// process of ours that writes the registry, held until the write is done).
class RegistryLock {
public:
    RegistryLock()
    {
        const QString registry = registryFilePath();
        // The folder is made first so the lock file can be created in a configuration directory
        // that does not exist yet.
        QDir().mkpath(QFileInfo(registry).absolutePath());
        fd_ = ::open(QFile::encodeName(registry + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                     0644);
        // Without a descriptor, locked_ stays false and the caller refuses to write.
        if (fd_ < 0)
            return;
        int rc;
        // flock may be interrupted by a signal; it is retried until it succeeds or fails for
        // another reason.
        do
            rc = ::flock(fd_, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    ~RegistryLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

bool saveRegistry(const IniFile& registry)
{
    QDir().mkpath(QFileInfo(registry.fileName()).absolutePath());
    QString error;
    if (!registry.save(&error)) {
        qCWarning(lcComServer) << "cannot write the registry" << registry.fileName() << ":" << error;
        return false;
    }
    return true;
}

} // namespace

QString progIdOf(const ServerInfo& server, const ClassInfo& cls)
{
    // For example, a type library named example_lib and a class Example give example_lib.Example.
    return QString::fromUtf8(server.typeLib.name) + QLatin1Char('.') + QString::fromUtf8(cls.className);
}

HRESULT registerServer(const ServerInfo& server, const QString& libraryPath)
{
    try {
        // An empty path would register classes without InprocServer32, which lookupClass's callers
        // treat as unregistered, so it is refused.
        if (libraryPath.isEmpty())
            return SELFREG_E_CLASS;
        const RegistryLock lock;
        if (!lock.locked())
            return REGDB_E_WRITEREGDB;
        IniFile registry(registryFilePath(), IniFile::Encoding::Utf8);
        for (const ClassInfo& cls : server.classes) {
            const QString section = classSection(cls.clsid);
            const QString progId = progIdOf(server, cls);
            // Erasing first drops keys that an earlier registration wrote and this one does not.
            registry.eraseSection(section);
            registry.writeString(section, QStringLiteral("InprocServer32"), libraryPath);
            registry.writeString(section, QStringLiteral("ThreadingModel"), QString::fromUtf8(cls.threadingModel));
            registry.writeString(section, QStringLiteral("ProgID"), progId);
            registry.writeString(section, QStringLiteral("Description"), QString::fromUtf8(cls.description));
            registry.writeString(section, QStringLiteral("TypeLib"), server.typeLib.libid.toString());
            // The ProgID section is rebuilt too, so the ProgID points at this class even if
            // another class held it before.
            registry.eraseSection(progIdSection(progId));
            registry.writeString(progIdSection(progId), QStringLiteral("CLSID"), cls.clsid.toString());
        }
        const QString lib = typeLibSection(server.typeLib.libid);
        registry.eraseSection(lib);
        registry.writeString(lib, QStringLiteral("Name"), QString::fromUtf8(server.typeLib.name));
        registry.writeString(lib, QStringLiteral("HelpString"), QString::fromUtf8(server.typeLib.helpString));
        // Version is written as major.minor, for example 1.0 by default.
        registry.writeString(lib, QStringLiteral("Version"),
                             QStringLiteral("%1.%2").arg(server.typeLib.majorVersion).arg(server.typeLib.minorVersion));
        registry.writeString(lib, QStringLiteral("Path"), libraryPath);
        // Every edit above is only in memory until this save.
        return saveRegistry(registry) ? S_OK : REGDB_E_WRITEREGDB;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT unregisterServer(const ServerInfo& server, const QString& libraryPath)
{
    // Entries are found from the server table, so the path is not needed.
    Q_UNUSED(libraryPath);
    try {
        const RegistryLock lock;
        if (!lock.locked())
            return REGDB_E_WRITEREGDB;
        IniFile registry(registryFilePath(), IniFile::Encoding::Utf8);
        for (const ClassInfo& cls : server.classes) {
            registry.eraseSection(classSection(cls.clsid));
            registry.eraseSection(progIdSection(progIdOf(server, cls)));
        }
        registry.eraseSection(typeLibSection(server.typeLib.libid));
        return saveRegistry(registry) ? S_OK : REGDB_E_WRITEREGDB;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace quarn::com
