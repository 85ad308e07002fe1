#include "RegisterStorage.h"

#include <algorithm>

namespace quarn::formsdb {

bool RegisterStorage::notOpen(QString* error) const
{
    failure_ = Failure::Other;
    if (error)
        *error = QStringLiteral("Rejestr formularzy nie jest otwarty.");
    return false;
}

bool RegisterStorage::acceptable(const QString& text, QString* error) const
{
    if (!text.contains(QChar(0)))
        return true;
    failure_ = Failure::Other;
    if (error)
        *error = QString::fromUtf8("Tekst zawiera znak NUL, którego rejestr formularzy nie przechowuje; nic nie zostało "
                                   "zapisane.");
    return false;
}

bool RegisterStorage::acceptable(const FormContent& c, QString* error) const
{
    for (const QString* text : {&c.formName, &c.description1, &c.description2, &c.description3, &c.values, &c.comments,
                               &c.nip, &c.taxOffice})
        if (!acceptable(*text, error))
            return false;
    return true;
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

QString RegisterStorage::newerVersion(int version, int known) const
{
    return QStringLiteral("Rejestr formularzy %1 pochodzi z nowszej wersji programu (wersja %2, ten program zna "
                          "wersje do %3).")
        .arg(path())
        .arg(version)
        .arg(known);
}

QString RegisterStorage::stampNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

std::pair<QDateTime, QDateTime> RegisterStorage::timesOf(const QString& created, const QString& changed)
{
    return {QDateTime::fromString(created, Qt::ISODateWithMs), QDateTime::fromString(changed, Qt::ISODateWithMs)};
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

qint64 RegisterStorage::nextIdFor(const Contents& contents, qint64 ownNext)
{
    qint64 next = std::max(contents.nextId, ownNext);
    for (const Entry& entry : contents.entries)
        next = std::max(next, entry.id + 1);
    return next;
}

} // namespace quarn::formsdb
