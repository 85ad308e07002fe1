// Test program entry: a private configuration directory and registry for the whole
// run, so no test reads or writes the user's own, and one application object. Files
// are made private, as every program of ours makes them.

#include "platform/BoxNumbers.h"
#include "platform/PrivateFiles.h"
#include "tests/support/Palettes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    quarn::keepFilesPrivate();
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("QUARN_REGISTRY", QFile::encodeName(home.path() + QStringLiteral("/registry.ini")));
    // No test sends pages to the machine's printers: the tests of printing start a CUPS
    // server of their own.
    qputenv("CUPS_SERVER", QFile::encodeName(home.path() + QStringLiteral("/no-cups.sock")));
    // The checks before F2 and F8 would stand between every form test and its
    // confirmation; the tests of the checks switch them on themselves.
    quarn::setFormChecksShown(false);
    QApplication app(argc, argv);
    // For looking at the windows as under a dark desktop theme (ZEFO_RENDER_DIR).
    if (qgetenv("ZEFO_RENDER_PALETTE") == "dark") {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(quarn::test::darkPalette());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
