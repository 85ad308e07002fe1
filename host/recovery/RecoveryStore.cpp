/*
 * Stores recovery copies of forms as JSON files in one folder, each guarded by a sibling lock file
 * held with flock. RecoveryFile owns one copy's name and its lock descriptor: write makes the
 * folder, takes the lock and writes the copy; drop removes the copy, its scraps and the lock file;
 * release only closes the lock. RecoveryStore names new files, and takeLeft collects copies left
 * by an earlier run. It skips those another process holds, renames unreadable ones aside and
 * returns the rest oldest first.
 */
#include "RecoveryStore.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn::host {
namespace {

// What marks a copy file as ours.
const QString kMarkKey = QStringLiteral("zefo2000");
const QString kMarkValue = QStringLiteral("niezapisany formularz");

const QString kFormKey = QStringLiteral("formularz");
const QString kTaxpayerKey = QStringLiteral("podatnik");
const QString kTimeKey = QStringLiteral("czas");
const QString kEntryKey = QStringLiteral("kartoteka");
const QString kValuesKey = QStringLiteral("Values");
const QString kCommentsKey = QStringLiteral("Comments");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The folder of the copies, made private when it is made here.
bool makeFolder(const QString& folder, QString* error)
{
    // Mode 0700 makes a new folder private to the user. An existing directory is accepted as it
    // is, while an existing non-directory fails with EEXIST.
    if (::mkdir(encoded(folder).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir()))
        return true;
    return fail(error, systemErrorText(errno, folder));
}

// The whole file, up to kRecoveryMaxBytes + 1 bytes (more tells it is too long).
std::optional<QByteArray> readUpToLimit(const QString& path, QString* error)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, systemErrorText(errno, path));
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    // Reading stops once more than kRecoveryMaxBytes are held, so an oversized file costs at most
    // one extra buffer before readRecoveryCopy rejects it by size.
    while (bytes.size() <= kRecoveryMaxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            fail(error, systemErrorText(code, path));
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// A name that is free beside path: path + ".uszkodzony", or with a number after it.
QString asidePath(const QString& path)
{
    QString aside = path + kBrokenSuffix;
    // Tries .2, .3 and so on. A dangling symlink counts as taken, because QFileInfo::exists
    // follows links.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + kBrokenSuffix + QLatin1Char('.') + QString::number(n);
    return aside;
}

QString fileNamePart(const QString& formName)
{
    QString part;
    for (QChar c : formName)
        part += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return part.isEmpty() ? QStringLiteral("formularz") : part;
}

} // namespace

QByteArray recoveryCopyText(const RecoveryCopy& copy)
{
    QJsonObject o;
    o.insert(kMarkKey, kMarkValue);
    o.insert(kFormKey, copy.formName);
    o.insert(kTaxpayerKey, copy.taxpayer);
    // The time is written in UTC with milliseconds; readRecoveryCopy parses it with the same
    // format.
    o.insert(kTimeKey, copy.time.toUTC().toString(Qt::ISODateWithMs));
    o.insert(kEntryKey, copy.entryId);
    o.insert(kValuesKey, copy.values);
    o.insert(kCommentsKey, copy.comments);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray& text, QString* why)
{
    auto broken = [why](const QString& reason) -> std::optional<RecoveryCopy> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (text.size() > kRecoveryMaxBytes)
        return broken(QStringLiteral("plik jest za duży na kopię formularza"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return broken(QStringLiteral("zapis jest uszkodzony lub ucięty"));
    const QJsonObject o = document.object();
    // object() of a non-object document is empty, so isObject decides. The mark must match
    // exactly.
    if (!document.isObject() || o.value(kMarkKey).toString() != kMarkValue)
        return broken(QStringLiteral("to nie jest kopia formularza"));
    // Every field must be present as a string, even one that may be empty, such as entryId for a
    // new form.
    for (const QString& key : {kFormKey, kTaxpayerKey, kTimeKey, kEntryKey, kValuesKey, kCommentsKey})
        if (!o.value(key).isString())
            return broken(QStringLiteral("brak pola „%1”").arg(key));
    RecoveryCopy copy;
    copy.formName = o.value(kFormKey).toString();
    copy.taxpayer = o.value(kTaxpayerKey).toString();
    copy.time = QDateTime::fromString(o.value(kTimeKey).toString(), Qt::ISODateWithMs);
    copy.entryId = o.value(kEntryKey).toString();
    copy.values = o.value(kValuesKey).toString();
    copy.comments = o.value(kCommentsKey).toString();
    if (copy.formName.trimmed().isEmpty())
        return broken(QStringLiteral("brak nazwy formularza"));
    // A time no program wrote (a year 10000 would not even be written back).
    const int year = copy.time.toUTC().date().year();
    // Only years from 1970 to 9000 pass; an invalid time is rejected as well.
    if (!copy.time.isValid() || year < 1970 || year > 9000)
        return broken(QStringLiteral("błędny czas zapisu"));
    return copy;
}

// ----- one copy ------------------------------------------------------------------

RecoveryFile::RecoveryFile(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name)) {}

RecoveryFile::~RecoveryFile()
{
    release();
}

RecoveryFile::RecoveryFile(RecoveryFile&& other) noexcept
    : folder_(std::move(other.folder_)), name_(std::move(other.name_)), lock_(std::exchange(other.lock_, -1))
{
    other.name_.clear();
}

RecoveryFile& RecoveryFile::operator=(RecoveryFile&& other) noexcept
{
    if (this != &other) {
        // The lock held now is closed before the other's lock is taken over.
        release();
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        lock_ = std::exchange(other.lock_, -1);
        other.name_.clear();
    }
    return *this;
}

QString RecoveryFile::path() const
{
    return isNull() ? QString() : folder_ + name_ + kRecoverySuffix;
}

bool RecoveryFile::hold(QString* error)
{
    // A second call keeps the one descriptor already held.
    if (held())
        return true;
    const QString lockPath = folder_ + name_ + kRecoveryLockSuffix;
    const int fd = ::open(encoded(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(error, systemErrorText(errno, lockPath));
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting. The
    // descriptor is closed on failure, and on success stays in lock_ for as long as the lock
    // lasts.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(error, code == EWOULDBLOCK ? QStringLiteral("Kopię formularza zapisuje inny program: %1").arg(path())
                                               : systemErrorText(code, lockPath));
    }
    lock_ = fd;
    return true;
}

bool RecoveryFile::write(const RecoveryCopy& copy, QString* error)
{
    if (isNull())
        return fail(error, QStringLiteral("Brak pliku kopii formularza."));
    // The folder and the lock are taken before every write, so a write after drop or release locks
    // again.
    if (!makeFolder(folder_, error) || !hold(error))
        return false;
    return writeFileWhole(path(), recoveryCopyText(copy), error);
}

// What a write cut short by a kill leaves: the hidden file the new text went to first.
void RecoveryFile::removeScraps() const
{
    // Scrap names are '.', the name, the suffix and ".zapis-" followed by anything. The dot makes
    // them hidden, hence QDir::Hidden.
    const QString prefix = QLatin1Char('.') + name_ + kRecoverySuffix + QStringLiteral(".zapis-");
    const QDir dir(folder_);
    for (const QString& scrap : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder_ + scrap);
}

bool RecoveryFile::drop(QString* error)
{
    if (isNull())
        return true;
    if (!held()) {
        if (!QFileInfo::exists(path()) && !QFileInfo(path()).isSymLink())
            return true; // never written
        QString reason;
        // An existing copy is removed only after its lock is taken, so a copy another program
        // holds is not deleted.
        if (!hold(&reason))
            return fail(error, reason);
    }
    // ENOENT counts as success, since the copy is gone either way.
    if (::unlink(encoded(path()).constData()) != 0 && errno != ENOENT)
        return fail(error, systemErrorText(errno, path()));
    removeScraps();
    ::unlink(encoded(folder_ + name_ + kRecoveryLockSuffix).constData());
    release();
    return true;
}

void RecoveryFile::release()
{
    if (lock_ >= 0)
        ::close(lock_);
    lock_ = -1;
}

// ----- the folder ----------------------------------------------------------------

RecoveryStore::RecoveryStore(const QString& dataFolder)
    : folder_(QDir(dataFolder).filePath(kRecoveryFolder) + QLatin1Char('/'))
{
}

RecoveryFile RecoveryStore::newFile(const QString& formName) const
{
    // The form part, the local time to the second and a random 32-bit number in 8 hex digits are
    // joined. Two copies of one form begun in the same second still differ.
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(fileNamePart(formName),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return RecoveryFile(folder_, name);
}

RecoveryStore::Left RecoveryStore::takeLeft() const
{
    Left left;
    const QDir dir(folder_);
    if (!dir.exists())
        return left;
    const QDir::Filters files = QDir::Files | QDir::System;
    for (const QString& fileName : dir.entryList({QStringLiteral("*") + kRecoverySuffix}, files, QDir::Name)) {
        RecoveryFile file(folder_, fileName.chopped(kRecoverySuffix.size()));
        // Any failure to take the lock, not only another holder, skips the file without a message.
        if (!file.hold())
            continue; // a running program writes it
        QString why;
        const std::optional<QByteArray> text = readUpToLimit(file.path(), &why);
        if (!text) {
            left.failures << QStringLiteral("Nie można odczytać kopii formularza: %1").arg(why);
            continue;
        }
        if (std::optional<RecoveryCopy> copy = readRecoveryCopy(*text, &why)) {
            // A good copy keeps its lock inside the returned RecoveryFile, so it stays held while
            // the caller decides.
            file.removeScraps();
            left.copies.push_back({std::move(file), std::move(*copy)});
            continue;
        }
        const QString aside = asidePath(file.path());
        // The rename frees the copy's name while keeping the broken text beside it. A failed
        // rename leaves the file as it is and only reports.
        if (::rename(encoded(file.path()).constData(), encoded(aside).constData()) != 0) {
            left.failures << QStringLiteral("Uszkodzonej kopii formularza %1 (%2) nie można odłożyć: %3")
                                 .arg(file.path(), why, systemErrorText(errno, file.path()));
            continue;
        }
        syncFolder(folder_);
        left.setAside << QStringLiteral("%1 (%2)").arg(aside, why);
        file.drop(); // its lock and scraps; the copy itself is set aside
    }
    // Locks whose copy was never written whole: a kill during the first write.
    for (const QString& fileName : dir.entryList({QStringLiteral("*") + kRecoveryLockSuffix}, files, QDir::Name)) {
        const QString name = fileName.chopped(kRecoveryLockSuffix.size());
        RecoveryFile file(folder_, name);
        // A lock whose copy does not exist is dropped only if it can be taken, so a program still
        // in its first write keeps its lock file.
        if (!QFileInfo::exists(file.path()) && !QFileInfo(file.path()).isSymLink() && file.hold())
            file.drop();
    }
    // Copies come out oldest first. stable_sort keeps the name order among equal times.
    std::stable_sort(left.copies.begin(), left.copies.end(),
                     [](const Found& a, const Found& b) { return a.copy.time < b.copy.time; });
    return left;
}

} // namespace quarn::host
