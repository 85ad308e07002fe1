#pragma once
// " Rejestr formularzy " on the settings tab: the register in the data folder's file or
// on a PostgreSQL server, whose fields are open only with the server chosen. The choice
// takes effect at the next start, as a changed data folder does.

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

namespace quarn::host {

struct Settings;

class RegisterStorageGroup : public QGroupBox {
public:
    explicit RegisterStorageGroup(QWidget* parent);

    void showSettings(const Settings& s);
    void readSettings(Settings& s) const;

private:
    QRadioButton* rbRegisterFolder_ = nullptr;
    QRadioButton* rbRegisterServer_ = nullptr;
    QLineEdit* EditServerHost_ = nullptr;
    QLineEdit* EditServerPort_ = nullptr;
    QLineEdit* EditServerDatabase_ = nullptr;
    QLineEdit* EditServerUser_ = nullptr;
};

} // namespace quarn::host
