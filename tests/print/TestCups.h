#pragma once
// A CUPS server of the test's own: cupsd in a private folder, listening only on a
// socket there, with queues whose backend keeps every job as a file ("NAME-JOB.out",
// beside it "NAME-JOB.out.copies" with the copies asked for and "NAME-JOB.out.options"
// with the options the driver was given). Programs started with
// environment() and this process (after use()) talk to it and to no other server.

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quarn::test {

class TestCups {
public:
    // The server, started; null with the reason where CUPS cannot be started here.
    static std::unique_ptr<TestCups> start(QString* whyNot);
    ~TestCups();

    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    // "CUPS_SERVER=…" for a program the test starts.
    QStringList environment() const;
    // Points this process's libcups and its children at the server.
    void use() const;

    bool addQueue(const QString& name);
    // A queue with a printer's description (PPD) that offers choices: trays "Tray1",
    // "Tray2", "Manual", printing on both sides, 300, 600 and 1200 dpi; A4 or Letter.
    bool addQueueWithChoices(const QString& name);
    bool deleteQueue(const QString& name);
    bool stopQueue(const QString& name);
    bool startQueue(const QString& name);
    // The queue stays but refuses new jobs.
    bool rejectJobs(const QString& name);
    bool setDefault(const QString& name);
    // The server's error log, for a failure's message.
    QString log() const;
    // The files the queue's jobs left, oldest first.
    QStringList jobFiles(const QString& name) const;
    // Waits up to two seconds for the queue to have that many job files.
    QStringList waitForJobFiles(const QString& name, int count) const;
    // The attributes the server keeps for the job that left a job file (IPP
    // Get-Job-Attributes), each as its name and its value as IPP writes it.
    QMap<QString, QString> jobAttributes(const QString& jobFile) const;

private:
    TestCups() = default;
    bool admin(const QString& program, const QStringList& args) const;

    QTemporaryDir dir_;
    QProcess daemon_;
};

} // namespace quarn::test
