#include "RegisterCopy.h"

#include "formsdb/FormRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarn::formsdb {
namespace {

QString registerFileIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(FormRegister::fileName());
}

} // namespace

std::optional<int> copyRegister(const RegisterStorage& from, RegisterStorage& to, QString* error)
{
    // A chunk of entries at a time: the copy holds little of the register in memory,
    // whatever its size, and the target takes all of it in one transaction or nothing.
    const std::unique_ptr<RegisterStorage::EntryReader> reader = from.readEntries(error);
    if (!reader)
        return std::nullopt;
    const std::optional<qint64> written = to.writeEntries(*reader, error);
    if (!written)
        return std::nullopt;
    return static_cast<int>(*written);
}

std::optional<int> copyFileToServer(const QString& dataFolder, const ServerSettings& server, QString* error)
{
    // Opening a folder's register makes one where there is none: look first.
    if (!QFileInfo(registerFileIn(dataFolder)).isFile()) {
        if (error)
            *error = QStringLiteral("W katalogu danych %1 nie ma rejestru formularzy (%2); nie ma czego kopiować.")
                         .arg(dataFolder, FormRegister::fileName());
        return std::nullopt;
    }
    FormRegister file;
    if (!file.open(dataFolder, error))
        return std::nullopt;
    ServerRegister target;
    if (!target.open(server, error))
        return std::nullopt;
    return copyRegister(file, target, error);
}

std::optional<int> copyServerToFile(const ServerSettings& server, const QString& dataFolder, QString* error)
{
    if (!QFileInfo(dataFolder).isDir()) {
        if (error)
            *error = QStringLiteral("Katalog danych %1 nie istnieje.").arg(dataFolder);
        return std::nullopt;
    }
    ServerRegister source;
    if (!source.open(server, error))
        return std::nullopt;
    const QString path = registerFileIn(dataFolder);
    const QString journal = path + QStringLiteral("-journal");
    const bool fileWasThere = QFileInfo::exists(path);
    const bool journalWasThere = QFileInfo::exists(journal);
    FormRegister target;
    std::optional<int> copied;
    if (target.open(dataFolder, error))
        copied = copyRegister(source, target, error);
    // A register file made for the copy goes again, unless somebody stored into it
    // meanwhile: the folder is left as it was found.
    if (!copied && !fileWasThere && (!target.isOpen() || target.count() == 0)) {
        target.close();
        QFile::remove(path);
        if (!journalWasThere)
            QFile::remove(journal);
    }
    return copied;
}

} // namespace quarn::formsdb
