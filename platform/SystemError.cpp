/*
 * Turns errno values into Polish reasons. The number is recovered from Qt's English error text by
 * comparing that text with qt_error_string for each known code. fileErrorReason tries that first,
 * then looks at the file on disk for open failures, and only then falls back to the kind of error
 * Qt reports. The *Text variants append the path after ": ".
 */
#include "SystemError.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QtGlobal>

#include <array>
#include <cerrno>

namespace quarn {

QString systemErrorReason(int code)
{
    // Several codes share one text: ENOSPC, EDQUOT and EFBIG all read as a full disk. Any unlisted
    // code is given by its number, so the result is never empty.
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QString::fromUtf8("Brak miejsca na dysku");
    case EACCES:
    case EPERM:
        return QString::fromUtf8("Brak uprawnień do pliku");
    case EROFS:
        return QString::fromUtf8("System plików tylko do odczytu");
    case ENOENT:
        return QString::fromUtf8("Nie ma takiego pliku ani folderu");
    case ENOTDIR:
        return QString::fromUtf8("Ścieżka nie prowadzi do folderu");
    case EISDIR:
        return QString::fromUtf8("To jest folder, nie plik");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QString::fromUtf8("Plik jest używany przez inny program");
    case EIO:
        return QString::fromUtf8("Błąd wejścia/wyjścia dysku");
    case ENAMETOOLONG:
        return QString::fromUtf8("Za długa nazwa pliku");
    case EEXIST:
        return QString::fromUtf8("Plik już istnieje");
    case EMFILE:
    case ENFILE:
        return QString::fromUtf8("Za dużo otwartych plików");
    case ENOMEM:
        return QString::fromUtf8("Za mało pamięci");
    case ELOOP:
        return QString::fromUtf8("Za dużo dowiązań symbolicznych w ścieżce");
    case EXDEV:
        return QString::fromUtf8("Nie można przenieść pliku na inny dysk");
    default:
        return QString::fromUtf8("Błąd systemu nr %1").arg(code);
    }
}

QString systemErrorText(int code, const QString& path)
{
    return QStringLiteral("%1: %2").arg(systemErrorReason(code), path);
}

int systemErrorCodeOf(const QString& qtErrorText)
{
    // These are the same twenty codes the switch in systemErrorReason names, so any code found
    // here has its own Polish reason.
    static constexpr std::array kCodes{ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EFBIG, EROFS, EBUSY, ETXTBSY,
                                       EAGAIN, EISDIR, ENOTDIR, EIO, ENAMETOOLONG, EEXIST, EMFILE, ENFILE,
                                       ENOMEM, ELOOP, EXDEV};
    // 0 means that no code was found.
    if (qtErrorText.isEmpty())
        return 0;
    // The whole text must match exactly. A Qt message that adds words around the system's text
    // matches no code and yields 0.
    for (int code : kCodes)
        if (qt_error_string(code) == qtErrorText)
            return code;
    return 0;
}

QString fileErrorReason(const QFileDevice& file)
{
    // A code recovered from the text wins over Qt's coarser error kind, because it says more.
    if (const int code = systemErrorCodeOf(file.errorString()))
        return systemErrorReason(code);
    // Qt says some refusals in its own words, without the system's number.
    if (file.error() == QFileDevice::OpenError && !file.fileName().isEmpty()) {
        const QFileInfo info(file.fileName());
        // isDir is checked first because a folder also exists.
        if (info.isDir())
            return systemErrorReason(EISDIR);
        // A dangling symlink is not reported as missing, since the link itself is present.
        if (!info.exists() && !info.isSymLink())
            return systemErrorReason(ENOENT);
    }
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return systemErrorReason(EACCES);
    case QFileDevice::ResourceError:
        return QString::fromUtf8("Brak miejsca na dysku lub za mało zasobów systemu");
    case QFileDevice::ReadError:
        return QString::fromUtf8("Błąd odczytu pliku");
    case QFileDevice::WriteError:
        return QString::fromUtf8("Błąd zapisu pliku");
    case QFileDevice::OpenError:
        return QString::fromUtf8("Nie można otworzyć pliku");
    case QFileDevice::RenameError:
        return QString::fromUtf8("Nie można zmienić nazwy pliku");
    case QFileDevice::RemoveError:
        return QString::fromUtf8("Nie można usunąć pliku");
    case QFileDevice::CopyError:
        return QString::fromUtf8("Nie można skopiować pliku");
    default:
        return QString::fromUtf8("Błąd pliku");
    }
}

QString fileErrorText(const QFileDevice& file, const QString& path)
{
    // An empty path falls back to the file's own name.
    return QStringLiteral("%1: %2").arg(fileErrorReason(file), path.isEmpty() ? file.fileName() : path);
}

} // namespace quarn
