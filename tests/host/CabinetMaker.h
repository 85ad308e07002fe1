#pragma once
// Cabinets made for tests the way another program would make them: any stored names,
// including those the program itself never writes; and data that do not compress.

#include <libgcab.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRandomGenerator>

namespace quarn::test {

// A cabinet (MSZIP unless stored) holding the given names and contents, in order.
inline QByteArray makeCabinet(const QList<QPair<QByteArray, QByteArray>>& files, bool compressed = true)
{
    GCabCabinet* cabinet = gcab_cabinet_new();
    GCabFolder* folder = gcab_folder_new(compressed ? GCAB_COMPRESSION_MSZIP : GCAB_COMPRESSION_NONE);
    gcab_cabinet_add_folder(cabinet, folder, nullptr);
    for (const auto& [name, data] : files) {
        GBytes* bytes = g_bytes_new(data.constData(), static_cast<gsize>(data.size()));
        GCabFile* file = gcab_file_new_with_bytes(name.constData(), bytes);
        gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr);
        g_object_unref(file);
        g_bytes_unref(bytes);
    }
    GOutputStream* out = g_memory_output_stream_new_resizable();
    QByteArray result;
    if (gcab_cabinet_write_simple(cabinet, out, nullptr, nullptr, nullptr, nullptr)) {
        auto* memory = G_MEMORY_OUTPUT_STREAM(out);
        result = QByteArray(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                            static_cast<qsizetype>(g_memory_output_stream_get_data_size(memory)));
    }
    g_object_unref(out);
    g_object_unref(folder);
    g_object_unref(cabinet);
    return result;
}

// Bytes that do not compress, the same for the same seed.
inline QByteArray noise(qsizetype size, quint32 seed = 11)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace quarn::test
