#pragma once
// The results of a batch written into one folder: each file replaced whole (written
// beside its name, then renamed over it), and the files written made durable together
// at the end, with the folder, instead of one by one as they are written, which would
// wait for the disk a thousand times for a thousand returns.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quarn::cli {

class BatchOutput {
public:
    explicit BatchOutput(QString folder) : folder_(std::move(folder)) {}

    // False with the reason; no part of the file is left then.
    bool write(const QString& name, const QByteArray& bytes, QString* error);
    // Flushes everything written to the disk; false with the reason.
    bool sync(QString* error);

private:
    QString folder_;
    QStringList written_; // the files to sync
};

} // namespace quarn::cli
