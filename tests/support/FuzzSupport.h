#pragma once
// Small pieces the fuzz targets share: the input written where a reader expects its
// file, and the one application object that windows need.

#include "tests/support/Files.h"

#include <QApplication>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace quarn::test {

inline QByteArrayView fuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Replaces the file's content by the bytes; false when it cannot be written.
inline bool writeFuzzFile(const QString& path, QByteArrayView bytes)
{
    return writeFile(path, QByteArray::fromRawData(bytes.data(), bytes.size()));
}

// A private configuration directory and registry for the whole run, so no fuzz target
// reads or writes the user's own (window placements, settings).
inline void isolateConfiguration()
{
    static QTemporaryDir home;
    static const bool done = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        qputenv("QUARN_REGISTRY", QFile::encodeName(home.path() + QStringLiteral("/registry.ini")));
        return true;
    }();
    (void)done;
}

// The application object (offscreen unless told otherwise), created on first use in
// the private configuration and kept for the whole run.
inline void ensureApplication()
{
    isolateConfiguration();
    if (QApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace quarn::test
