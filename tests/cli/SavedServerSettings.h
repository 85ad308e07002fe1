#pragma once
// The program's saved settings naming a server, as the settings tab stores them, for
// zefo run by a test; gone again at the end.

#include "formsdb/ServerRegister.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFile>

namespace quarn::test {

class SavedServerSettings {
public:
    SavedServerSettings(const formsdb::ServerSettings& server, bool chosen) : file_(quarn::ensureConfigDir() + QStringLiteral("zefo_2000.ini"))
    {
        quarn::IniFile ini(file_);
        const QString section = QStringLiteral("mainform");
        ini.writeString(section, QStringLiteral("rbRegisterServer_Checked"), chosen ? QStringLiteral("True") : QStringLiteral("False"));
        ini.writeString(section, QStringLiteral("EditServerHost_Text"), server.host);
        ini.writeString(section, QStringLiteral("EditServerPort_Text"), QString::number(server.port));
        ini.writeString(section, QStringLiteral("EditServerDatabase_Text"), server.database);
        ini.writeString(section, QStringLiteral("EditServerUser_Text"), server.user);
        saved_ = ini.save();
    }
    ~SavedServerSettings() { QFile::remove(file_); }
    SavedServerSettings(const SavedServerSettings&) = delete;
    SavedServerSettings& operator=(const SavedServerSettings&) = delete;
    bool saved() const { return saved_; }

private:
    QString file_;
    bool saved_ = false;
};

} // namespace quarn::test
