#pragma once
// Helpers for tests that need files, the registry or other programs of the build.

#include "tests/support/Files.h"

#include <QString>
#include <QStringList>

namespace quarn::test {

// The program directory of the build (regsvr, component libraries, data).
QString binDir();

// Runs a program with arguments; returns its exit code (or -1) and its output.
int runProgram(const QString& program, const QStringList& args, QString* output = nullptr,
               const QStringList& extraEnvironment = {});

// Registers or unregisters a component library in this test run's registry through
// the regsvr program, in a process of its own. True on success.
bool registerLibrary(const QString& libraryPath);
bool unregisterLibrary(const QString& libraryPath);

} // namespace quarn::test
