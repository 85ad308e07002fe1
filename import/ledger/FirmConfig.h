#pragma once
// The company settings file "firmatxt.ini" of the chosen company: Windows ini syntax,
// values in the ledger's code page. A missing section, key or file reads as empty;
// a file that cannot be opened is tried again at the next read.

#include "platform/IniFile.h"

#include <QString>

#include <memory>

namespace quarn::ledger {

inline constexpr char kFirmConfigFileName[] = "firmatxt.ini";

class FirmConfig {
public:
    FirmConfig();
    ~FirmConfig();

    void setDirectory(const QString& directory);
    const QString& directory() const { return directory_; }
    void setFileName(const QString& fileName);
    const QString& fileName() const { return fileName_; }
    void setCodePage(int codePage) { codePage_ = codePage; }
    int codePage() const { return codePage_; }

    // One value, converted from the ledger's code page; empty when missing.
    QString read(const QString& section, const QString& key);

private:
    QString directory_;
    QString fileName_ = QString::fromLatin1(kFirmConfigFileName);
    int codePage_ = 1;
    std::unique_ptr<IniFile> open_;
};

} // namespace quarn::ledger
