#pragma once
// Keeps a window's placement (position, size, state) and a few stored properties in a
// section of an ini file. A file name without a folder lies in the configuration
// directory (our Windows directory), e.g. "quarndruki.ini", section "frmPit37".

#include <QString>

class QWidget;

namespace quarn {

class FormStorage {
public:
    FormStorage(const QString& iniFileName, QString section);

    const QString& fileName() const { return fileName_; }
    const QString& section() const { return section_; }

    // Applies the stored placement, if any, keeping the window on a visible screen.
    // Returns false when nothing was stored.
    bool restorePlacement(QWidget* window) const;
    // Stores the window's placement (its normal geometry when maximised or minimised).
    bool savePlacement(const QWidget* window) const;

    QString readString(const QString& key, const QString& defaultValue = {}) const;
    bool writeString(const QString& key, const QString& value) const;

    // Resolves a file name given without a folder to the configuration directory.
    static QString resolve(const QString& iniFileName);

private:
    QString fileName_;
    QString section_;
};

} // namespace quarn
