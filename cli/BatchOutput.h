#pragma once
// The results of a batch written into one folder: each file replaced whole (written
// beside its name, then renamed over it), and the whole folder's files made durable
// with one sync at the end instead of one per file, which would cost a thousand disk
// flushes for a thousand returns.

#include <QByteArray>
#include <QString>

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
};

} // namespace quarn::cli
