/*
 * Keeps the per-box comments as a list of "Nr=comment" lines, found by box number through indexOf
 * and joined into or split from the single Comments text. Every change that alters the list ends
 * in changed(), which calls the registered callback.
 */
#include "CommentList.h"

#include "TextLines.h"

namespace quarn::forms {

int CommentList::indexOf(int number) const
{
    const QString name = QString::number(number);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // The first line whose name matches the number wins, and -1 means the box has no comment.
        if (lineName(lines_.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString CommentList::comment(int number) const
{
    const int i = indexOf(number);
    return i < 0 ? QString() : lineValue(lines_.at(i)).toString();
}

void CommentList::setComment(int number, const QString& text)
{
    // A comment is one line of the list: line breaks become "&#&$", and a "^%1*" in
    // the text would end the line in the Comments text, so it is broken up.
    QString value = joinLineBreaks(text, kCommentLineBreak);
    // Inserting a space turns "^%1*" into "^%1 *", which can no longer be read as a line end when
    // the list is joined.
    value.replace(kCommentsLineEnd, QLatin1String("^%1 *"));
    const int i = indexOf(number);
    // Nothing is notified when removing a comment that does not exist or when writing a line
    // identical to the stored one.
    if (value.isEmpty()) {
        if (i < 0)
            return;
        lines_.removeAt(i);
    } else {
        const QString line = QString::number(number) + QLatin1Char('=') + value;
        if (i < 0)
            lines_.append(line);
        else if (lines_.at(i) != line)
            lines_[i] = line;
        else
            return;
    }
    changed();
}

QString CommentList::text() const
{
    QString out;
    for (const QString& line : lines_) {
        out += line;
        out += kCommentsLineEnd;
    }
    return out;
}

void CommentList::setText(const QString& text)
{
    QString t = text;
    // Each line end becomes CR LF so splitLines can cut the text into "Nr=comment" lines. Unlike
    // setComment, this notifies even when nothing changed.
    t.replace(kCommentsLineEnd, QLatin1String("\r\n"));
    lines_ = splitLines(t);
    changed();
}

QString CommentList::toLineBreaks(const QString& comment)
{
    QString t = comment;
    return t.replace(kCommentLineBreak, QLatin1String("\r\n"));
}

QString CommentList::fromLineBreaks(const QString& text)
{
    return joinLineBreaks(text, kCommentLineBreak);
}

void CommentList::changed()
{
    if (onChanged_)
        onChanged_();
}

} // namespace quarn::forms
