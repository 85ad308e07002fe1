/*
 * Runs the register_locker helper as a child process on a data folder and records whether its
 * first output begins with "locked"; the lock lasts until release, which the destructor also
 * calls. Copying is deleted because each object owns its child process.
 */
#pragma once
// Another program holding a register in an exclusive transaction (the register_locker
// helper) from lock() until release().

#include <QProcess>
#include <QString>

class LockingProgram {
public:
    LockingProgram() = default;
    explicit LockingProgram(const QString& dir) { lock(dir); }
    ~LockingProgram() { release(); }
    LockingProgram(const LockingProgram&) = delete;
    LockingProgram& operator=(const LockingProgram&) = delete;

    void lock(const QString& dir)
    {
        // Waits up to 10 seconds for the helper to start and 10 more for its first output; if
        // either wait runs out, locked() stays false.
        process_.start(QStringLiteral(REGISTER_LOCKER), {dir});
        if (process_.waitForStarted(10000))
            process_.waitForReadyRead(10000);
        locked_ = process_.readAllStandardOutput().startsWith("locked");
    }
    bool locked() const { return locked_; }
    // Does nothing when no helper is running; otherwise it closes the helper's standard input and
    // waits up to 10 seconds for it to finish.
    void release()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    bool locked_ = false;
};
