#pragma once
// Runs the event loop until a condition holds or the time is up, for tests of what
// arrives through the event loop (timers, sockets); no sleep decides the outcome.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace quarn::test {

// done() at the end: true when it came to hold in time.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

} // namespace quarn::test
