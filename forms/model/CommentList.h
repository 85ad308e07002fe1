#pragma once
// The per-box comments of a form: at most one per box, one line each, "Nr=comment",
// with every line break of a comment written as "&#&$". As one text (Comments) the
// lines are joined by "^%1*", each line followed by one:
//
//   12=uwaga^%1*44=first line&#&$second line^%1*

#include <QString>
#include <QStringList>

#include <functional>

namespace quarn::forms {

inline constexpr QLatin1String kCommentLineBreak{"&#&$"};
inline constexpr QLatin1String kCommentsLineEnd{"^%1*"};

class CommentList {
public:
    // The comment of box Nr with its "&#&$" line breaks; empty when none.
    QString comment(int number) const;
    bool hasComment(int number) const { return !comment(number).isEmpty(); }
    // Sets the comment of box Nr (appended when the box has none); empty text removes
    // it. Line breaks in the text are written as "&#&$" so a comment stays one line.
    void setComment(int number, const QString& text);

    // Comments get and put. Put replaces the whole list; empty text empties it.
    QString text() const;
    void setText(const QString& text);

    const QStringList& lines() const { return lines_; }

    // Called after every change (for the comment markers of a window).
    void setOnChanged(std::function<void()> f) { onChanged_ = std::move(f); }

    // "&#&$" to CR LF and back, for showing and editing a comment.
    static QString toLineBreaks(const QString& comment);
    static QString fromLineBreaks(const QString& text);

private:
    int indexOf(int number) const;
    void changed();

    QStringList lines_;
    std::function<void()> onChanged_;
};

} // namespace quarn::forms
