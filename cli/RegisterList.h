#pragma once
// zefo register list: the register's entries, narrowed to a form and to what a search
// finds (as the window's search box does), ordered by a column, as tab-separated
// lines or as JSON.

#include "Register.h"

#include "host/RegisterSearch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

namespace quarn::cli {

struct ListOptions {
    QString form;   // empty: every form; otherwise the form's short name, case ignored
    QString search; // as typed into the window's search box
    std::optional<host::RegisterColumn> sort; // none: the register's order
    bool json = false;
    // Without --format the lines keep the five columns scripts read before the others
    // were kept; --format tsv adds them.
    bool allColumns = false;

    enum class Taken { No, Yes, Bad };
    // Takes one of list's options at args[*i] (and its value, moving *i past it); Bad
    // with the usage problem for a missing or wrong value.
    Taken take(const QStringList& args, int* i, QString* problem);
    bool given() const { return given_; }

    // Whether an entry of that form is listed (the search is the register's).
    bool chosen(const QString& formName) const;
    // Lines go out as the entries come, unless they are to be ordered or made one JSON
    // document.
    bool streamed() const { return !json && !sort; }
    // A line of tsv: the identifier, form, taxpayer, remark, "zablokowany" or empty,
    // then (allColumns) NIP, tax office, created, changed, printed (UTC, ISO 8601) and
    // the entry corrected.
    void appendLine(const host::RegisterRow& row, QByteArray* out) const;
    // The entries chosen, ordered, in the format asked for.
    QByteArray render(std::vector<RegisterEntry> entries) const;

private:
    bool given_ = false;
};

// zefo register list: the register of the data folder `dataDir`, or (onServer) the
// server's the settings name, read through the forms database component an entry at a
// time, searched by the register (on a server, in the database), written to `out`;
// false with the reason.
bool listRegister(const ListOptions& options, bool onServer, const host::Settings& settings, const QString& dataDir,
                  std::FILE* out, QString* error);

} // namespace quarn::cli
