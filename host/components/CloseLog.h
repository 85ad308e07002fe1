#pragma once
// The close log "close.dat": the order in which the shared components were released at
// shutdown. Lines are kept in memory and written when the log is closed, ending in
// CR LF. When the old file cannot be deleted, its lines are kept and the new ones follow.

#include <QString>
#include <QStringList>

namespace quarn::host {

class CloseLog {
public:
    // Opens the log on fileName, deleting an old file first.
    explicit CloseLog(QString fileName);

    void add(const QString& line);
    // Adds the END line with the current date and time and an empty line, then writes
    // the file. Returns false when it could not be written.
    bool close();

    const QStringList& lines() const { return lines_; }

private:
    QString fileName_;
    QStringList lines_;
    bool closed_ = false;
};

} // namespace quarn::host
