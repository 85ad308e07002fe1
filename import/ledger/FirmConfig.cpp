/*
 * Reads single values from a company's ini file. The file is looked up and loaded on the first
 * read and kept open for the reads that follow. Changing the directory or the file name drops the
 * open file, so the next read finds it again in the new place.
 */
#include "FirmConfig.h"

#include "LedgerFolder.h"
#include "PolishLetters.h"

namespace quarn::ledger {

FirmConfig::FirmConfig() = default;
FirmConfig::~FirmConfig() = default;

void FirmConfig::setDirectory(const QString& directory)
{
    directory_ = withDirectorySeparator(directory);
    // Clearing open_ makes the next read look the file up under the new directory.
    open_.reset();
}

void FirmConfig::setFileName(const QString& fileName)
{
    fileName_ = fileName;
    open_.reset();
}

QString FirmConfig::read(const QString& section, const QString& key)
{
    if (!open_) {
        const FoundEntry file = findLedgerEntry(directory_, fileName_);
        // A missing or refused file reads as empty and leaves open_ unset, so the next read tries
        // again.
        if (file.status != FoundEntry::Found)
            return {};
        auto ini = std::make_unique<IniFile>(file.path, IniFile::Encoding::Bytes);
        if (!ini->reload())
            return {};
        // open_ is set only after a successful reload, so a failed load is retried at the next
        // read.
        open_ = std::move(ini);
    }
    // The file was read byte for byte; the bytes are the ledger's code page.
    return ledgerText(IniFile::bytesOf(open_->readString(section, key)), codePage_);
}

} // namespace quarn::ledger
