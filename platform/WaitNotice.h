#pragma once
// A message shown while a long step runs ("Czekaj cierpliwie..."), for code that has no
// window of its own (the rules of a declaration). The window side of the program sets
// how it is shown; without one (the command line) nothing is shown.

#include <QString>

namespace quarn {

struct WaitNoticeDisplay {
    void (*show)(const QString& message);
    void (*hide)();
};

// The display of every later notice; null for none.
void setWaitNoticeDisplay(const WaitNoticeDisplay* display);

// Shows its message while it lives.
class WaitNotice {
public:
    explicit WaitNotice(const QString& message);
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

private:
    const WaitNoticeDisplay* shown_;
};

} // namespace quarn
