#pragma once
// The register a cabinet holds, opened as a restore would leave it: written into a
// folder of its own and opened there by a forms database of its own, so a damaged
// register, or a file that only bears its name, is found before the data folder is
// touched, and the forms it holds can be counted.

#include "Cabinet.h"

#include <QList>
#include <QString>

namespace quarn::host {

// The register's file in a data folder, as the forms database names it.
inline const QString kRegisterFileName = QStringLiteral("zefo2000_rejestr.db");

struct ArchivedRegister {
    enum class State {
        None,       // the files hold no register
        NoDatabase, // no forms database to open it with
        Opens,      // it opens; forms says how many it holds
        Refused,    // it could not be written or opened; why says why
    };
    State state = State::None;
    int forms = 0;
    QString why;
};

ArchivedRegister openArchivedRegister(const QList<cabinet::StoredFile>& files);

} // namespace quarn::host
