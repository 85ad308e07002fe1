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

bool RegisterStorage::writeAllRefused(const Contents& contents, qint64 present, QString* error) const
{
    failure_ = Failure::Other;
    if (present > 0) {
        if (error)
            *error = QStringLiteral("Rejestr formularzy %1 nie jest pusty (formularzy: %2). Rejestr kopiuje się "
                                    "tylko do pustego, aby niczego w nim nie zastąpić ani nie wymieszać; nic nie "
                                    "skopiowano.")
                         .arg(path())
                         .arg(present);
        return true;
    }
    qint64 last = 0;
    for (const Entry& entry : contents.entries) {
        if (entry.id <= last || entry.id >= contents.nextId) {
            if (error)
                *error = QStringLiteral("Kopiowany rejestr jest niespójny (formularz nr %1 poza kolejnością "
                                        "identyfikatorów); nic nie skopiowano do %2.")
                             .arg(entry.id)
                             .arg(path());
            return true;
        }
        last = entry.id;
    }
    failure_ = Failure::None;
    return false;
}

} // namespace quarn::formsdb
