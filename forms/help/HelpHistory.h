#pragma once
// The documents the help window showed, newest first, with the position of the one on
// screen: "Wstecz" goes to an older entry and "Dalej" back to a newer one, as in any
// browser. Opening a new document drops the newer entries that "Wstecz" left behind;
// the list keeps at most 50 documents, the oldest dropping out.

#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::forms {

class HelpHistory {
public:
    static constexpr int kMaxEntries = 50;

    // A document opened by name or by a followed link becomes the newest entry and
    // the current one. Opening the current document again changes nothing.
    void visit(const QString& document);

    // The document to show for "Wstecz" (older) or "Dalej" (newer), with the position
    // moved to it; nothing when there is none in that direction.
    std::optional<QString> back();
    std::optional<QString> forward();

    // Forgets every entry but the given current document (none when empty).
    void restart(const QString& current = {});

    // Newest first.
    const QStringList& entries() const { return entries_; }
    // Index of the current document in entries(); -1 when there is none.
    int position() const { return position_; }

private:
    QStringList entries_;
    int position_ = -1;
};

} // namespace quarn::forms
