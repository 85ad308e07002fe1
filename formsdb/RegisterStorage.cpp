#include "RegisterStorage.h"

namespace quarn::formsdb {

bool RegisterStorage::notOpen(QString* error) const
{
    failure_ = Failure::Other;
    if (error)
        *error = QStringLiteral("Rejestr formularzy nie jest otwarty.");
    return false;
}

bool RegisterStorage::missing(qint64 id, QString* error) const
{
    failure_ = Failure::Missing;
    if (error)
        *error = QStringLiteral("Formularza nr %1 nie ma w rejestrze %2 (mógł go usunąć inny program).")
                     .arg(id)
                     .arg(path());
    return false;
}

} // namespace quarn::formsdb
