// The forms database's copying of a whole register between its two storages.
#include "FormsDatabase.h"

#include "formsdb/FormRegister.h"
#include "formsdb/RegisterCopy.h"
#include "platform/com/Guarded.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::formsdb {
template <class Copy>
HRESULT TFormsDatabase::copy(int* copied, Copy work)
{
    return com::guarded([&] {
        if (!copied)
            return E_POINTER;
        *copied = 0;
        setError({});
        QString error;
        const std::optional<int> count = work(&error);
        if (!count) {
            setError(error.isEmpty() ? QStringLiteral("Nie skopiowano rejestru formularzy.") : error);
            return E_FAIL;
        }
        *copied = *count;
        return S_OK;
    });
}

HRESULT TFormsDatabase::CopyToServer(QString dataPath, QString host, int port, QString database, QString user,
                                     QString password, int* copied)
{
    return copy(copied, [&](QString* error) -> std::optional<int> {
        // Opening reads only the list's pages through: the whole file is, before its
        // forms are copied, so a damaged one is refused rather than copied in part.
        const QString file = QDir(dataPath).filePath(FormRegister::fileName());
        if (QFileInfo::exists(file) && FormRegister::checkFile(file, error) != RegisterStorage::Failure::None)
            return std::nullopt;
        return copyFileToServer(dataPath, ServerSettings{host, port, database, user, password}, error);
    });
}

HRESULT TFormsDatabase::CopyToFile(QString host, int port, QString database, QString user, QString password,
                                   QString dataPath, int* copied)
{
    return copy(copied, [&](QString* error) {
        return copyServerToFile(ServerSettings{host, port, database, user, password}, dataPath, error);
    });
}

} // namespace quarn::formsdb
