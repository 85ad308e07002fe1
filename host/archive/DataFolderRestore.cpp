#include "DataFolderRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace quarn::host {
namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Renames an entry (a link too, as itself) within one file system.
bool moveEntry(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool removeEntry(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
    return !ec;
}

bool entryExists(const QString& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(fsPath(path), ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool isRealFolder(const QString& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(fsPath(path), ec).type() == std::filesystem::file_type::directory;
}

// What was done to one name of the data folder, so it can be undone.
struct Step {
    QString name;
    bool movedAside = false; // the old file is in the folder of previous files
    bool placed = false;     // the new file is in the data folder
};

} // namespace

bool replaceFolderFiles(const QString& folder, const QList<cabinet::StoredFile>& files,
                        const cabinet::Progress& progress, QString* error)
{
    for (const cabinet::StoredFile& file : files)
        if (!cabinet::isBareName(file.name))
            return fail(error, QStringLiteral("Niedozwolona nazwa pliku \"%1\".").arg(file.name));

    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("Nie można utworzyć katalogu danych %1.").arg(folder));
    // The real folder, so the temporary folders beside it are on its file system and
    // every move below is a rename.
    const QString target = QFileInfo(folder).canonicalFilePath();
    const QFileInfo targetInfo(target);
    const QString beside = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName();

    QTemporaryDir staging(beside + QStringLiteral(".odtwarzanie-XXXXXX"));
    if (!staging.isValid())
        return fail(error, QStringLiteral("Nie można utworzyć katalogu tymczasowego obok katalogu danych %1.\n%2")
                               .arg(target, staging.errorString()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        QSaveFile out(staging.filePath(files[i].name));
        if (!out.open(QIODevice::WriteOnly) || out.write(files[i].data) != files[i].data.size() || !out.commit())
            return fail(error, QStringLiteral("Błąd zapisu pliku %1.\n%2").arg(out.fileName(), out.errorString()));
        if (progress)
            progress(static_cast<int>(i + 1));
    }

    QTemporaryDir previous(beside + QStringLiteral(".poprzednie-XXXXXX"));
    if (!previous.isValid())
        return fail(error, QStringLiteral("Nie można utworzyć katalogu tymczasowego obok katalogu danych %1.\n%2")
                               .arg(target, previous.errorString()));

    QList<Step> steps;
    QString why;
    for (const cabinet::StoredFile& file : files) {
        const QString dest = target + QLatin1Char('/') + file.name;
        Step step{file.name};
        if (entryExists(dest)) {
            if (isRealFolder(dest)) {
                why = QStringLiteral("W katalogu danych jest podkatalog %1: plik archiwum o tej nazwie nie może "
                                     "zająć jego miejsca.")
                          .arg(dest);
                break;
            }
            if (!moveEntry(dest, previous.filePath(file.name))) {
                why = QStringLiteral("Nie można zastąpić pliku %1.").arg(dest);
                break;
            }
            step.movedAside = true;
        }
        steps.append(step);
        if (!moveEntry(staging.filePath(file.name), dest)) {
            why = QStringLiteral("Nie można wstawić pliku %1.").arg(dest);
            break;
        }
        steps.last().placed = true;
    }
    if (why.isEmpty())
        return true;

    // Undo, last step first: the new file out, the old one back.
    bool undone = true;
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        const QString dest = target + QLatin1Char('/') + step->name;
        if (step->placed)
            undone = removeEntry(dest) && undone;
        if (step->movedAside)
            undone = moveEntry(previous.filePath(step->name), dest) && undone;
    }
    if (!undone) {
        previous.setAutoRemove(false);
        why += QStringLiteral("\nNie wszystkie pliki udało się przywrócić: pliki sprzed odtwarzania są w katalogu %1.")
                   .arg(previous.path());
    } else {
        why += QStringLiteral("\nKatalog danych pozostał bez zmian.");
    }
    return fail(error, why);
}

} // namespace quarn::host
