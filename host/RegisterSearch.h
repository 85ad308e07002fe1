#pragma once
// Finding and ordering entries of the register list the way a clerk types: letters
// without regard to case or Polish diacritics ("zolc" finds "Żółć"), a NIP by its
// digits with or without the dashes. The window's list and `zefo register list` share it.

#include "platform/SearchText.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::host {

// One entry of the register list with everything shown of it.
struct RegisterRow {
    QString id;
    QString formName;
    QString surname;
    QString firstName;
    QString nip;
    QString taxOffice;
    QString remark;
    QString created; // UTC, ISO 8601 with milliseconds; empty when unknown
    QString changed;
    QString printed;
    QString correctionOf; // the identifier of the entry corrected, empty when none
    QString lock;         // "xxx" when locked

    QString taxpayer() const { return (surname + QLatin1Char(' ') + firstName).trimmed(); }
};

// The columns one can order by, with the names `--sort` takes.
enum class RegisterColumn { Id, Form, Taxpayer, Nip, TaxOffice, Remark, Created, Changed, Printed, CorrectionOf, Lock };
std::optional<RegisterColumn> registerColumnNamed(const QString& name);
QStringList registerColumnNames();

// A text folded for searching: lower case, Polish letters and other accented ones
// without their marks, runs of blanks as one.
using quarn::searchFolded;

// Whether the entry matches what was typed (already folded by searchFolded): over the
// taxpayer, the NIP (also by its digits alone), the remark and the form. Every word
// typed must be found somewhere; an empty query matches every entry.
bool matchesSearch(const RegisterRow& row, const QString& foldedQuery);

// What a search looks through, folded once for an entry that is searched again and
// again (the window's list, at every key typed into its search box); matched against
// the words of a query by quarn::matchesSearch.
using SearchText = quarn::SearchedTexts;
SearchText searchTextOf(const RegisterRow& row);

// The text an entry is ordered by in a column: letters folded, so "Ł" sorts by "l"
// beside "L" rather than after "Z", identifiers by number, times as stored.
QString sortKey(const RegisterRow& row, RegisterColumn column);
// Strict ordering of two entries by a column, equal keys by identifier.
bool sortsBefore(const RegisterRow& a, const RegisterRow& b, RegisterColumn column);

// A stored time as the user reads it: local time, "dd.MM.yyyy HH:mm"; empty for none.
QString shownTime(const QString& stored);

} // namespace quarn::host
