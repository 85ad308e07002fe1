#pragma once
// Cabinet archives of the data folder: the folder's files packed into one Microsoft
// cabinet (MSZIP, one folder, set 0, at most kMaxCabinetSize bytes) under their bare
// names, and a cabinet read back whole into memory with every stored name checked.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quarn::host::cabinet {

// The largest cabinet written: the data must fit one floppy-sized archive.
inline constexpr qint64 kMaxCabinetSize = 900000;
// The most a cabinet read may unpack to, all files together, and the largest cabinet
// file read: far above any data folder of the program, well below what would exhaust
// memory.
inline constexpr qint64 kMaxUnpackedSize = 256 * 1024 * 1024;

// The files of folder whose names match mask, by name; "*.*" (or "*") is every file.
// Subfolders and what they hold are not taken, nor symbolic links: a link may lead to
// a file out of the folder that is not the user's to pack; their paths go to links.
// Full paths.
QStringList folderFiles(const QString& folder, const QString& mask, QStringList* links = nullptr);

// Whether name may be written into a folder as it is: a plain file name that cannot
// lead out of that folder (no separator of either kind, no drive, not "." or "..").
bool isBareName(const QString& name);

// Called with the number of files handled so far, before the next one.
using Progress = std::function<void(int done)>;

// Packs files (full paths) into a new cabinet at cabinetPath, each under its bare name,
// in the given order, MSZIP-compressed. The cabinet is built in memory and written in
// one piece, so a file already at cabinetPath is replaced only by a complete cabinet.
// False (error says why, for the user) when a file cannot be read, two files have the
// same name, the cabinet would be larger than kMaxCabinetSize or cannot be written.
bool packFiles(const QStringList& files, const QString& cabinetPath, const Progress& progress, QString* error);

struct StoredFile {
    QString name;
    QByteArray data;
};

struct ReadResult {
    enum class Status {
        Read,       // files holds every stored file, in the cabinet's order
        NotCabinet, // the file is not a cabinet
        Empty,      // a cabinet without files
        Unsafe,     // a stored name would lead out of the folder it is unpacked to
        Failed,     // cannot be opened, damaged, cut short, or too large
    };
    Status status = Status::Failed;
    QList<StoredFile> files;
    QString error; // for the user, when status is not Read
};

// Reads a whole cabinet: every name is checked before anything is unpacked, and the
// files are unpacked to memory only when all names are bare and the sizes they declare
// add up to at most maxUnpacked.
ReadResult readCabinet(const QString& path, qint64 maxUnpacked = kMaxUnpackedSize);
ReadResult readCabinetData(const QByteArray& bytes, qint64 maxUnpacked = kMaxUnpackedSize);

} // namespace quarn::host::cabinet
