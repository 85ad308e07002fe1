/*
 * Keeps one process-wide display pointer; each notice reads it once when made, so its hide goes to
 * the same display that showed it.
 */
#include "WaitNotice.h"

#include <atomic>

namespace quarn {
namespace {

std::atomic<const WaitNoticeDisplay*> display{nullptr};

} // namespace

void setWaitNoticeDisplay(const WaitNoticeDisplay* d)
{
    display = d;
}

WaitNotice::WaitNotice(const QString& message) : shown_(display.load())
{
    if (shown_)
        shown_->show(message);
}

WaitNotice::~WaitNotice()
{
    if (shown_)
        shown_->hide();
}

} // namespace quarn
