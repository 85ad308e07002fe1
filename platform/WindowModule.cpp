/*
 * Finds a component's window module in a folder beside the library that holds a given address,
 * loads it and returns one of its entry points. It also tells whether the process has a widget
 * application object.
 */
#include "WindowModule.h"

#include "Paths.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace quarn {

bool windowProgram()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // inherits compares by class name, so no widget header or library is needed to check.
    return app && app->inherits("QApplication");
}

QString windowModuleDirOf(const void* anchor)
{
    return moduleDirOf(anchor) + QStringLiteral(ZEFO_WINDOW_MODULE_DIR "/");
}

void* windowModuleEntry(const void* anchor, const char* fileName, const char* entry, QString* error)
{
    const QString path = windowModuleDirOf(anchor) + QString::fromUtf8(fileName);
    // Loaded for good: objects made by the module outlive any one call.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        if (error)
            *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    void* address = dlsym(module, entry);
    // A missing entry point still gives null, with the path in the message, and the module stays
    // loaded.
    if (!address && error)
        *error = QStringLiteral("%1: no entry point %2").arg(path, QString::fromUtf8(entry));
    return address;
}

} // namespace quarn
