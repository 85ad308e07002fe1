/*
 * Keeps the help browsing list with the newest document at index 0. Visiting prepends, "Wstecz"
 * raises position_, and "Dalej" lowers it.
 */
#include "HelpHistory.h"

namespace quarn::forms {

void HelpHistory::visit(const QString& document)
{
    // A position_ of -1 marks an empty list, which keeps at() from being called on it.
    if (position_ >= 0 && entries_.at(position_) == document)
        return;
    // What lay ahead of the current document is left behind for good.
    entries_.remove(0, position_ > 0 ? position_ : 0);
    // For example, at position 2 after two steps back, remove(0, 2) first drops the two newer
    // entries, and only then does the new document go in front.
    entries_.prepend(document);
    while (entries_.size() > kMaxEntries)
        entries_.removeLast();
    position_ = 0;
}

std::optional<QString> HelpHistory::back()
{
    // This also covers the empty list: -1 + 1 >= 0.
    if (position_ + 1 >= entries_.size())
        return std::nullopt;
    ++position_;
    return entries_.at(position_);
}

std::optional<QString> HelpHistory::forward()
{
    if (position_ <= 0)
        return std::nullopt;
    --position_;
    return entries_.at(position_);
}

void HelpHistory::restart(const QString& current)
{
    entries_.clear();
    position_ = -1;
    if (!current.isEmpty())
        visit(current);
}

} // namespace quarn::forms
