#pragma once
// Copying a whole register from one storage to another: every entry with its
// identifier, texts, remark, lock marker and times, and the next identifier, written
// into an empty register in one transaction.

#include "formsdb/RegisterStorage.h"
#include "formsdb/ServerRegister.h"

#include <optional>

namespace quarn::formsdb {

// Copies every entry of `from` into `to`, which must hold no entry; the number of
// entries copied, or none (and why, in Polish) with `to` left as it was.
std::optional<int> copyRegister(const RegisterStorage& from, RegisterStorage& to, QString* error);

// The register file of dataFolder into the server's register. A folder without a
// register file is refused: nothing is made in it.
std::optional<int> copyFileToServer(const QString& dataFolder, const ServerSettings& server, QString* error);

// The server's register into the register file of dataFolder, a folder that exists; the
// file is made when missing, and a file made here is removed again when the copy fails.
std::optional<int> copyServerToFile(const ServerSettings& server, const QString& dataFolder, QString* error);

} // namespace quarn::formsdb
