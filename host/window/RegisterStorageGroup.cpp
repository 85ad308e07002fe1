/*
 * A group box for choosing where the register of forms is kept: a pair of radio buttons picks the
 * data folder or a PostgreSQL server, and four fields below hold the server's host, port, database
 * and user. The fields are enabled only while the server choice is checked. showSettings fills the
 * widgets from a Settings value, and readSettings writes them back, trimming the text fields and
 * keeping the old port when the typed one is not usable.
 */
#include "RegisterStorageGroup.h"

#include "host/Settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace quarn::host {

RegisterStorageGroup::RegisterStorageGroup(QWidget* parent) : QGroupBox(QStringLiteral(" Rejestr formularzy "), parent)
{
    auto* grid = new QGridLayout(this);
    rbRegisterFolder_ = new QRadioButton(QStringLiteral("w folderze danych"), this);
    rbRegisterFolder_->setObjectName(QStringLiteral("rbRegisterFolder"));
    rbRegisterServer_ = new QRadioButton(QStringLiteral("na serwerze PostgreSQL"), this);
    rbRegisterServer_->setObjectName(QStringLiteral("rbRegisterServer"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(rbRegisterFolder_);
    choice->addWidget(rbRegisterServer_);
    choice->addStretch();
    grid->addLayout(choice, 0, 0, 1, 4);
    const auto field = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    EditServerHost_ = field(QStringLiteral("EditServerHost"));
    EditServerPort_ = field(QStringLiteral("EditServerPort"));
    EditServerPort_->setValidator(new QIntValidator(1, 65535, EditServerPort_));
    // Wide enough for six digits plus 16 pixels for the frame and margins, so any five-digit port
    // fits without the field stretching.
    EditServerPort_->setFixedWidth(EditServerPort_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    EditServerDatabase_ = field(QStringLiteral("EditServerDatabase"));
    EditServerUser_ = field(QStringLiteral("EditServerUser"));
    // Serwer: [host ............ ] Port: [port]
    // Baza danych: [database] Użytkownik: [user]
    const auto label = [this](const char* text, QLineEdit* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(EditServerHost_, 1);
    hostRow->addWidget(label("Port:", EditServerPort_));
    hostRow->addWidget(EditServerPort_);
    grid->addWidget(label("Serwer:", EditServerHost_), 1, 0);
    grid->addLayout(hostRow, 1, 1, 1, 3);
    grid->addWidget(label("Baza danych:", EditServerDatabase_), 2, 0);
    grid->addWidget(EditServerDatabase_, 2, 1);
    grid->addWidget(label("Użytkownik:", EditServerUser_), 2, 2);
    grid->addWidget(EditServerUser_, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Only the server button is watched: the two buttons share this parent and are auto-exclusive,
    // so checking either one toggles it.
    connect(rbRegisterServer_, &QRadioButton::toggled, this, [this](bool server) {
        for (QLineEdit* edit : {EditServerHost_, EditServerPort_, EditServerDatabase_, EditServerUser_})
            edit->setEnabled(server);
    });
}

void RegisterStorageGroup::showSettings(const Settings& s)
{
    // Any stored value other than 1 shows the folder as chosen.
    rbRegisterServer_->setChecked(s.registerStorage == 1);
    rbRegisterFolder_->setChecked(s.registerStorage != 1);
    // Set explicitly rather than left to the toggled handler, because setChecked emits nothing
    // when the state does not change, and the fields would then stay enabled with the folder
    // chosen.
    for (QLineEdit* edit : {EditServerHost_, EditServerPort_, EditServerDatabase_, EditServerUser_})
        edit->setEnabled(s.registerStorage == 1);
    EditServerHost_->setText(s.serverHost);
    EditServerPort_->setText(QString::number(s.serverPort));
    EditServerDatabase_->setText(s.serverDatabase);
    EditServerUser_->setText(s.serverUser);
}

void RegisterStorageGroup::readSettings(Settings& s) const
{
    s.registerStorage = rbRegisterServer_->isChecked() ? 1 : 0;
    s.serverHost = EditServerHost_->text().trimmed();
    bool portOk = false;
    // The validator only limits typing, so the range is checked again here; text that does not
    // parse, or lies outside 1 to 65535, leaves s.serverPort unchanged.
    const int port = EditServerPort_->text().toInt(&portOk);
    if (portOk && port > 0 && port <= 65535) // a port left empty keeps the one it had
        s.serverPort = port;
    s.serverDatabase = EditServerDatabase_->text().trimmed();
    s.serverUser = EditServerUser_->text().trimmed();
}

} // namespace quarn::host
