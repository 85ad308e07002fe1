/*
 * Saves and restores window geometry and string values in one section of an ini file, loading the
 * file anew on every call. restorePlacement clamps the stored numbers, applies the window's size
 * limits, fits the rectangle onto the screen under its centre, then reapplies the maximised state.
 * savePlacement stores the normal geometry, so a maximised or minimised window comes back at its
 * earlier size.
 */
#include "FormStorage.h"

#include "IniFile.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quarn {
namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kState = QStringLiteral("State"); // 0 normal, 1 minimised, 2 maximised
constexpr int kFarthest = 1000000;                 // pixels, far beyond any screen

} // namespace

QString FormStorage::resolve(const QString& iniFileName)
{
    // An absolute name is kept as given; any other name, even one with folders, is placed under
    // the configuration directory.
    if (QFileInfo(iniFileName).isAbsolute())
        return iniFileName;
    return configDir() + iniFileName;
}

FormStorage::FormStorage(const QString& iniFileName, QString section)
    : fileName_(resolve(iniFileName)), section_(std::move(section))
{
}

bool FormStorage::restorePlacement(QWidget* window) const
{
    const IniFile ini(fileName_);
    // Both width and height must be stored; a stored position alone is no placement.
    if (!ini.valueExists(section_, kWidth) || !ini.valueExists(section_, kHeight))
        return false;
    // Numbers far beyond any screen are cut down first, so the rectangle's edges stay
    // within range.
    auto read = [&](const QString& key, int fallback) {
        return std::clamp(ini.readInteger(section_, key, fallback), -kFarthest, kFarthest);
    };
    const int width = read(kWidth, window->width());
    const int height = read(kHeight, window->height());
    // A stored size of zero or below counts as no placement, and the window is left untouched.
    if (width <= 0 || height <= 0)
        return false;
    QRect r(read(kLeft, window->x()), read(kTop, window->y()), width, height);
    r.setSize(r.size().expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
    // A placement from a larger, detached or differently scaled screen is fitted to the
    // screen the window goes to: no larger than its free area (unless the window cannot
    // be made smaller) and wholly on it.
    QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        if (!avail.isEmpty()) {
            // Shrunk to the free area, then grown back to the minimum size, so the minimum wins on
            // a screen that is too small.
            r.setSize(r.size().boundedTo(avail.size()).expandedTo(window->minimumSize()));
            // Right and bottom are pulled in first, then left and top, so a window wider than the
            // area keeps its top-left corner visible. E.g. with an area 0..1919, left 1800 and
            // width 400, the right edge 2199 moves to 1919 and left becomes 1520.
            r.moveRight(std::min(r.right(), avail.right()));
            r.moveBottom(std::min(r.bottom(), avail.bottom()));
            r.moveLeft(std::max(r.left(), avail.left()));
            r.moveTop(std::max(r.top(), avail.top()));
        }
    }
    window->setGeometry(r);
    // Only 2 is applied; a stored minimised state opens the window normal.
    const int state = ini.readInteger(section_, kState, 0);
    if (state == 2)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

bool FormStorage::savePlacement(const QWidget* window) const
{
    IniFile ini(fileName_);
    // The normal geometry of a maximised or minimised window is stored, so the next restore has a
    // usable size.
    const QRect r = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    ini.writeInteger(section_, kLeft, r.x());
    ini.writeInteger(section_, kTop, r.y());
    ini.writeInteger(section_, kWidth, r.width());
    ini.writeInteger(section_, kHeight, r.height());
    ini.writeInteger(section_, kState, window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0);
    // The file's folder is made before saving, for a first run.
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    return ini.save();
}

QString FormStorage::readString(const QString& key, const QString& defaultValue) const
{
    return IniFile(fileName_).readString(section_, key, defaultValue);
}

bool FormStorage::writeString(const QString& key, const QString& value) const
{
    IniFile ini(fileName_);
    ini.writeString(section_, key, value);
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    return ini.save();
}

} // namespace quarn
