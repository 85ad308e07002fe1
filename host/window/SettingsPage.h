#pragma once
// The tab "3 Konfiguracja": where the ledger program and the data lie, the register's
// storage, the taxpayer's default address, the previous edition's folder and the
// settings of the form windows. The page scrolls up and down when the screen is too
// small for it. Enter moves to the next field.

#include <QScrollArea>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QRadioButton;

namespace quarn::host {

class RegisterStorageGroup;
struct Settings;

class SettingsPage : public QScrollArea {
public:
    // writeDir, programDir: where the program writes, shown when it is not the program's
    // folder. importerChanged: a field the importer reads has changed.
    SettingsPage(const QString& writeDir, const QString& programDir, std::function<void()> importerChanged);

    void showSettings(const Settings& s);
    void readSettings(Settings& s) const;

    // A window taller than the screen (windowHeight, at its smallest) lets this page
    // scroll instead, keeping room for the vertical scroll bar beside it.
    void fitToScreen(int windowHeight);
    // A key of the window while this tab is in front; true when it was taken.
    bool handleKey(QKeyEvent* key);

private:
    std::function<void()> importerChanged_;
    QLineEdit* EditKPRPath_ = nullptr;
    QRadioButton* rbKPRPL_Mazovia_ = nullptr;
    QRadioButton* rbKPRPL_CP852_ = nullptr;
    QLineEdit* EditDatabasePath_ = nullptr;
    QLineEdit* EditZefo99Path_ = nullptr;
    QLineEdit* Default_Kraj_ = nullptr;
    QLineEdit* Default_Wojewodztwo_ = nullptr;
    QLineEdit* Default_Powiat_ = nullptr;
    QLineEdit* Default_Gmina_ = nullptr;
    QLineEdit* Default_Miasto_ = nullptr;
    QLineEdit* Default_Kod_ = nullptr;
    QLineEdit* Default_Poczta_ = nullptr;
    RegisterStorageGroup* storage_ = nullptr;
};

} // namespace quarn::host
