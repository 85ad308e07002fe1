#pragma once
// Copies of the forms being filled, kept in the data folder's subfolder "odzysk" so that
// a crash or a killed program does not lose what was typed: one file a form window, with
// the form's type, its taxpayer, the time, the register entry it changes (none for a new
// form), its Values and its Comments. Each copy is written whole (WholeFile), private to
// its user, and is gone once its form is stored or abandoned.
//
// A running program holds each copy it writes (a lock on "<name>.lock" beside it,
// released by the system however the program ends), so the next start offers only the
// copies that no running program is writing: those a crash or a kill left behind.
//
// A copy file is a small JSON object; a file that is not one (cut short, garbage) is set
// aside as "<name>.json.uszkodzony", never deleted and never read as a form.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quarn::host {

struct RecoveryCopy {
    QString formName; // the type's short name, "PIT-37"
    QString taxpayer; // surname and first name from the form's boxes, may be empty
    QDateTime time;   // when the copy was written
    QString entryId;  // the register entry the form changes; empty for a new form
    QString values;   // the form's Values text
    QString comments; // the form's Comments text

    friend bool operator==(const RecoveryCopy&, const RecoveryCopy&) = default;
};

// The text of a copy file, and a copy read back from one; a text that is no copy gives
// none and why, in Polish.
QByteArray recoveryCopyText(const RecoveryCopy& copy);
std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray& text, QString* why = nullptr);

// One copy file held by this program: written again after each change, then dropped,
// or let go and left for the next start.
class RecoveryFile {
public:
    RecoveryFile() = default;
    RecoveryFile(QString folder, QString name);
    ~RecoveryFile(); // lets go; the file stays
    RecoveryFile(RecoveryFile&& other) noexcept;
    RecoveryFile& operator=(RecoveryFile&& other) noexcept;
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    bool isNull() const { return name_.isEmpty(); }
    // The copy file, whether written yet or not.
    QString path() const;
    bool held() const { return lock_ >= 0; }

    // Writes the copy whole, the folder made (0700) and the copy held first. False, with
    // the reason in Polish, when it cannot be; a copy written before is then as it was.
    bool write(const RecoveryCopy& copy, QString* error = nullptr);
    // Removes the copy (and its lock); false, with the reason, when the file stays.
    bool drop(QString* error = nullptr);
    // Lets the copy go, as it is, for the next start.
    void release();

private:
    friend class RecoveryStore;
    // Takes the copy's lock; false when a running program holds it.
    bool hold(QString* error = nullptr);
    void removeScraps() const;

    QString folder_;
    QString name_; // without ".json"
    int lock_ = -1;
};

class RecoveryStore {
public:
    // dataFolder: the data folder; the copies are kept in its subfolder "odzysk".
    explicit RecoveryStore(const QString& dataFolder);

    // With a trailing "/".
    const QString& folder() const { return folder_; }

    // A new copy for a form of the type formName; nothing is written yet.
    RecoveryFile newFile(const QString& formName) const;

    struct Found {
        RecoveryFile file; // held
        RecoveryCopy copy;
    };
    struct Left {
        std::vector<Found> copies; // oldest first
        QStringList setAside;      // broken copies, as they are named now
        QStringList failures;      // what could not be read or set aside, in Polish
    };
    // The copies no running program holds, each held now until dropped or let go. A
    // broken one is set aside and named; leftovers of a write a kill cut short, with no
    // copy of their own, are removed.
    Left takeLeft() const;

private:
    QString folder_;
};

// The copy's file names: "<name>.json", its lock "<name>.lock", a broken one set aside.
inline constexpr QLatin1String kRecoveryFolder{"odzysk"};
inline constexpr QLatin1String kRecoverySuffix{".json"};
inline constexpr QLatin1String kRecoveryLockSuffix{".lock"};
inline constexpr QLatin1String kBrokenSuffix{".uszkodzony"};
// A copy file longer than this is no copy of a form.
inline constexpr qint64 kRecoveryMaxBytes = 16 * 1024 * 1024;

} // namespace quarn::host
