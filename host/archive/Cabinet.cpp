// GLib's headers first: Qt's keyword macros would otherwise clash with their member names.
#include <libgcab.h>

#include "Cabinet.h"

#include "platform/CodePage.h"
#include "platform/WholeFile.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace quarn::host::cabinet {
namespace {

// Deleter that drops one GObject reference, so a GPtr owns the reference a GLib constructor
// returned and releases it on every return path.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

// The GError's message for the user, or an empty string when no error object was set.
QString detail(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}

// The cabinet is built in memory; the stream may not grow much past the largest
// cabinet allowed, so data far too large for one cabinet stops early. GLib grows the
// stream to powers of two: twice the limit leaves room for the last step below it.
gpointer limitedRealloc(gpointer data, gsize size)
{
    // Refusing to grow makes the memory stream's write fail with G_IO_ERROR_NO_SPACE, which
    // packFiles reports as too large. With the 900 000 limit the buffer may reach 1 800 000 bytes,
    // so growth from 1 048 576 to 2 097 152 is stopped.
    if (size > static_cast<gsize>(2 * kMaxCabinetSize))
        return nullptr;
    return g_realloc(data, size);
}

// Shared with beforeFile through the callback's user pointer: the progress callback and the count
// of files started so far.
struct PackState {
    const Progress* progress;
    int done = 0;
};

gboolean beforeFile(GCabFile*, gpointer user)
{
    auto* state = static_cast<PackState*>(user);
    // Reports the count before incrementing it, so the first file is announced as 0 done;
    // returning TRUE lets writing go on.
    if (*state->progress)
        (*state->progress)(state->done);
    ++state->done;
    return TRUE;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A stored name as the cabinet keeps it: UTF-8 when it says so (or is valid UTF-8),
// otherwise the Windows code page of the program's data.
QString storedName(const char* raw, guint32 attributes)
{
    // A null name is read as empty, which isBareName then rejects.
    const QByteArrayView bytes(raw ? raw : "");
    if ((attributes & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF) || isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes, CodePage::Cp1250);
}

ReadResult failed(ReadResult::Status status, const QString& error)
{
    ReadResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

QStringList folderFiles(const QString& folder, const QString& mask, QStringList* links)
{
    QDir dir(folder);
    // QDir's filter "*.*" would keep only names containing a dot, so it becomes "*" to take every
    // file.
    const QString pattern = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    dir.setNameFilters({pattern});
    // Hidden and system files are included; folders are not, since Dirs is not in the filter.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    QStringList files;
    for (const QFileInfo& info : dir.entryInfoList()) {
        // A link is skipped whatever it points at; its path goes to links only when the caller
        // passed a list.
        if (info.isSymLink()) {
            if (links)
                *links << info.absoluteFilePath();
            continue;
        }
        files << info.absoluteFilePath();
    }
    return files;
}

bool isBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A drive ("C:name" is relative to that drive's folder on the system the cabinet came from).
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    return true;
}

bool packFiles(const QStringList& files, const QString& cabinetPath, const Progress& progress, QString* error)
{
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    // Every file goes into this single MSZIP folder; no other folder is added.
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    gcab_cabinet_add_folder(cabinet.get(), folder, nullptr);
    g_object_unref(folder); // the cabinet keeps it

    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        GPtr<GFile> source(g_file_new_for_path(QFile::encodeName(path).constData()));
        // Stored under its bare name in UTF-8, while the path itself is handed to GLib in the file
        // system's encoding.
        GPtr<GCabFile> file(gcab_file_new_with_file(name.toUtf8().constData(), source.get()));
        GError* raw = nullptr;
        // A failure here returns before anything is written, so a cabinet already at cabinetPath
        // is left as it was.
        if (!gcab_folder_add_file(folder, file.get(), FALSE, nullptr, &raw)) {
            const ErrorPtr why(raw);
            return fail(error, QStringLiteral("Nie można dodać pliku %1 do archiwum.\n%2").arg(path, detail(raw)));
        }
    }

    // The cabinet is written into this growing buffer through limitedRealloc; g_free releases the
    // buffer with the stream.
    GPtr<GOutputStream> memory(g_memory_output_stream_new(nullptr, 0, limitedRealloc, g_free));
    PackState state{&progress};
    GError* raw = nullptr;
    const bool written =
        gcab_cabinet_write_simple(cabinet.get(), memory.get(), beforeFile, &state, nullptr, &raw);
    const ErrorPtr why(raw);
    auto* stream = G_MEMORY_OUTPUT_STREAM(memory.get());
    const gsize size = g_memory_output_stream_get_data_size(stream);
    // Too large either way: the write stopped by limitedRealloc, or a complete cabinet of, say, 1
    // 000 000 bytes that fit the 1 800 000-byte buffer but exceeds kMaxCabinetSize.
    const bool tooLarge = (!written && g_error_matches(raw, G_IO_ERROR, G_IO_ERROR_NO_SPACE)) ||
                          (written && size > static_cast<gsize>(kMaxCabinetSize));
    if (tooLarge)
        return fail(error, QStringLiteral("Dane nie mieszczą się w jednym archiwum: spakowane przekraczają "
                                          "900 000 bajtów.\nArchiwum %1 nie zostało zapisane.")
                               .arg(cabinetPath));
    if (!written)
        return fail(error, QStringLiteral("Błąd tworzenia archiwum %1.\n%2").arg(cabinetPath, detail(raw)));

    // Only a complete cabinet within the limit reaches the disk, in one whole-file write.
    QString writeError;
    if (!writeFileWhole(cabinetPath,
                        QByteArray(static_cast<const char*>(g_memory_output_stream_get_data(stream)),
                                   static_cast<qsizetype>(size)),
                        &writeError))
        return fail(error, QStringLiteral("Błąd zapisu archiwum %1.\n%2").arg(cabinetPath, writeError));
    return true;
}

ReadResult readCabinet(const QString& path, qint64 maxUnpacked)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ReadResult::Status::Failed,
                      QStringLiteral("Nie można otworzyć archiwum %1.\n%2").arg(path, fileErrorReason(file) + QLatin1Char('.')));
    // The file's own size is checked before readAll, so a file larger than maxUnpacked is never
    // loaded into memory.
    if (file.size() > maxUnpacked)
        return failed(ReadResult::Status::Failed, QStringLiteral("Plik %1 jest za duży na archiwum danych.").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(ReadResult::Status::Failed,
                      QStringLiteral("Błąd odczytu archiwum %1.\n%2").arg(path, fileErrorReason(file) + QLatin1Char('.')));
    ReadResult result = readCabinetData(bytes, maxUnpacked);
    // Errors found in the data get the path prefixed on a line of its own.
    if (result.status != ReadResult::Status::Read)
        result.error = path + QLatin1Char('\n') + result.error;
    return result;
}

ReadResult readCabinetData(const QByteArray& bytes, qint64 maxUnpacked)
{
    // A cabinet starts with the bytes MSCF; anything else is NotCabinet, before libgcab is asked
    // to parse it.
    if (!bytes.startsWith("MSCF"))
        return failed(ReadResult::Status::NotCabinet, QStringLiteral("To nie jest archiwum danych."));

    // The stream reads the bytes in place; they outlive it.
    GPtr<GInputStream> in(g_memory_input_stream_new_from_data(bytes.constData(), bytes.size(), nullptr));
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GError* raw = nullptr;
    if (!gcab_cabinet_load(cabinet.get(), in.get(), nullptr, &raw)) {
        const ErrorPtr why(raw);
        return failed(ReadResult::Status::Failed,
                      QStringLiteral("Archiwum jest uszkodzone lub niekompletne.\n%1").arg(detail(raw)));
    }

    // Every name and size is looked at before anything is unpacked.
    ReadResult result;
    QSet<QString> names;
    qint64 total = 0;
    // First pass: nothing is unpacked until every name is found bare and unique and the declared
    // sizes are summed.
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet.get());
    for (guint i = 0; i < folders->len; ++i) {
        GSList* list = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* l = list; l; l = l->next) {
            auto* file = GCAB_FILE(l->data);
            const QString name = storedName(gcab_file_get_name(file), gcab_file_get_attributes(file));
            if (!isBareName(name)) {
                // The file list is freed on every return from inside the loop as well as after it.
                g_slist_free(list);
                return failed(ReadResult::Status::Unsafe,
                              QStringLiteral("Archiwum zawiera plik o niedozwolonej nazwie \"%1\", która "
                                             "wskazuje poza katalog danych. Archiwum nie zostało odtworzone.")
                                  .arg(name));
            }
            // A second file with the same name is Failed, since both would land on one path when
            // written out.
            if (names.contains(name)) {
                g_slist_free(list);
                return failed(ReadResult::Status::Failed,
                              QStringLiteral("Archiwum jest uszkodzone: plik %1 występuje w nim dwa razy.").arg(name));
            }
            names.insert(name);
            total += gcab_file_get_size(file);
            // Each entry is added with empty data now and filled by position in the second pass,
            // which walks folders and files in the same order.
            result.files.append({name, {}});
        }
        g_slist_free(list);
    }
    // Empty is checked before the size limit, so a cabinet with no files is never reported as too
    // large.
    if (result.files.isEmpty())
        return failed(ReadResult::Status::Empty, QStringLiteral("Archiwum nie zawiera żadnych plików."));
    // Example: two files declaring 209 715 200 bytes each total 419 430 400, above the 268 435 456
    // default, and nothing is unpacked.
    if (total > maxUnpacked)
        return failed(ReadResult::Status::Failed,
                      QStringLiteral("Pliki archiwum są za duże: razem %1 bajtów.").arg(total));

    // Unpacks everything only after all the checks above have passed.
    if (!gcab_cabinet_extract(cabinet.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &raw)) {
        const ErrorPtr why(raw);
        return failed(ReadResult::Status::Failed,
                      QStringLiteral("Archiwum jest uszkodzone lub niekompletne.\n%1").arg(detail(raw)));
    }
    int index = 0;
    for (guint i = 0; i < folders->len; ++i) {
        GSList* list = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* l = list; l; l = l->next) {
            auto* file = GCAB_FILE(l->data);
            GBytes* data = gcab_file_get_bytes(file);
            gsize size = 0;
            const auto* p = data ? static_cast<const char*>(g_bytes_get_data(data, &size)) : nullptr;
            // A missing buffer, or one whose size differs from the declared size, marks the
            // cabinet as cut short; the name comes from the first pass by the same index.
            if (!data || size != gcab_file_get_size(file)) {
                g_slist_free(list);
                return failed(ReadResult::Status::Failed,
                              QStringLiteral("Archiwum jest uszkodzone: plik %1 jest niekompletny.")
                                  .arg(result.files[index].name));
            }
            result.files[index++].data = QByteArray(p, static_cast<qsizetype>(size));
        }
        g_slist_free(list);
    }
    result.status = ReadResult::Status::Read;
    return result;
}

} // namespace quarn::host::cabinet
