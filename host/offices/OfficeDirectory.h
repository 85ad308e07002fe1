#pragma once
// The tax office directory: "help/urzedy.csv" in the program folder, a cp1250 text of
// ";"-separated lines. The first line titles the list, a line whose first field begins
// with "WOJEW" opens a voivodeship's group, every other line is a tax office (or, with
// an empty first field, a continuation of the office above). The window shows each
// line in fixed columns; this is the list as the window shows it, built without one.

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace quarn::host {

struct OfficeRow {
    // Display columns 0.. (column 0 is the group button's and always empty).
    QStringList cells;
    // A title or voivodeship line: the first row of its group.
    bool header = false;
    // An office line with its own first field: drawn silver with navy text.
    bool silver = false;
};

struct OfficeGroup {
    int headerRow = 0; // the group's first row
    int size = 1;      // rows, the header included
};

struct OfficeDirectory {
    QVector<OfficeRow> rows;
    QVector<OfficeGroup> groups;
};

// Builds the list from the file's text (already decoded). An empty text gives an empty list.
OfficeDirectory parseOfficeDirectory(const QString& text);

// Reads and builds the list; nullopt with the reason in `error` when the file cannot be
// read or is not a text (NUL bytes, larger than any list of offices could be).
std::optional<OfficeDirectory> loadOfficeDirectory(const QString& path, QString* error);

} // namespace quarn::host
