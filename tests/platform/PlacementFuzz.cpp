// Any bytes as a window placement file: restoring never crashes and never puts the
// window out of reach of the screen.

#include "platform/FormStorage.h"
#include "tests/support/FuzzSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

// Each input is written whole as the settings file of form "frmPit37", then restored onto a widget
// with a minimum size. A restored rectangle smaller than that minimum, or one not touching the
// primary screen's available area, aborts so the fuzzer records a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quarn::test::ensureApplication();
    // Static, so the folder is made once per process and each input overwrites the same file in
    // it.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quarndruki.ini"));
    // An input that cannot be written out is skipped rather than reported.
    if (!quarn::test::writeFuzzFile(file, quarn::test::fuzzBytes(data, size)))
        return 0;
    const quarn::FormStorage storage(file, QStringLiteral("frmPit37"));
    QWidget window;
    // 630 by 440 is the same minimum the check below compares the restored geometry with.
    window.setMinimumSize(630, 440);
    (void)storage.readString(QStringLiteral("State"));
    if (storage.restorePlacement(&window)) {
        const QRect placed = window.geometry();
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (placed.width() < 630 || placed.height() < 440)
            std::abort();
        // The reach check runs only when there is a primary screen with a non-empty available
        // area; otherwise only the size is checked.
        if (screen && !screen->availableGeometry().isEmpty() && !screen->availableGeometry().intersects(placed))
            std::abort();
    }
    return 0;
}
