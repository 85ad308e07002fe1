#pragma once
// A ledger file that cannot be read as the ledger program writes it: missing bytes, a
// length not made of whole records, a text longer than its field, a number that is
// not one. The message names the file and what is wrong, in the user's language.

#include <QString>

#include <stdexcept>

namespace quarn::ledger {

class LedgerError : public std::runtime_error {
public:
    explicit LedgerError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace quarn::ledger
