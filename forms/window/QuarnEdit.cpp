/*
 * A one-line text box bound to a Box, with an optional EditMask translated into a Qt input mask.
 * User edits go into the box through userEdited under a writing_ guard. Box changes come back
 * through boxChanged, which rewrites the text only when it differs from the box's text and keeps
 * the cursor where it can.
 */
#include "QuarnEdit.h"

namespace quarn::forms {

QuarnEdit::QuarnEdit(QWidget* parent) : QuarnEditBase(parent)
{
    // textEdited fires only for user edits, so setText in boxChanged does not write back into the
    // box.
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
}

QuarnEdit::~QuarnEdit()
{
    if (box_ && box_->view() == this)
        box_->setView(nullptr);
}

QString QuarnEdit::qtInputMask(const EditMask& mask)
{
    if (mask.isEmpty())
        return {};
    QString out;
    const QString empty = mask.emptyText();
    char caseMode = 0;
    for (int i = 0; i < mask.length(); ++i) {
        const char c = mask.caseAt(i);
        // A case directive is emitted only where the mode changes; a mode of 0 becomes "!", which
        // turns conversion off.
        if (c != caseMode) {
            out += c == 0 ? QStringLiteral("!") : QString(QLatin1Char(c));
            caseMode = c;
        }
        const bool required = mask.isRequired(i);
        using Input = EditMask::Input;
        switch (mask.inputAt(i)) {
        case Input::Literal:
            // Literal characters that Qt would read as mask codes are escaped with a backslash.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(empty.at(i)))
                out += QLatin1Char('\\');
            out += empty.at(i);
            break;
        // A required position takes Qt's mandatory code and an optional one its optional code.
        case Input::Digit: out += required ? QLatin1Char('9') : QLatin1Char('0'); break;
        case Input::DigitOrSign: out += QLatin1Char('#'); break;
        case Input::Letter: out += required ? QLatin1Char('A') : QLatin1Char('a'); break;
        case Input::LetterOrDigit: out += required ? QLatin1Char('N') : QLatin1Char('n'); break;
        case Input::Any: out += required ? QLatin1Char('X') : QLatin1Char('x'); break;
        }
    }
    out += QLatin1Char(';');
    // After the ";" comes the character Qt shows in unfilled positions.
    out += mask.blank();
    return out;
}

void QuarnEdit::setEditMask(const QString& mask)
{
    mask_ = EditMask(mask);
    setInputMask(qtInputMask(mask_));
    // Re-shows the bound box's text under the new mask.
    if (box_)
        boxChanged();
}

void QuarnEdit::bind(Box* box)
{
    if (box_ && box_->view() == this)
        box_->setView(nullptr);
    box_ = box;
    if (!box_)
        return;
    box_->setView(this);
    setBoxNumber(box_->number());
    setUserData(box_->def().userData);
    if (box_->kind() == BoxKind::Masked)
        setEditMask(box_->def().mask);
    boxChanged();
}

void QuarnEdit::boxChanged()
{
    if (!box_ || writing_)
        return;
    if (isEnabled() != box_->isEnabled())
        setEnabled(box_->isEnabled());
    // Compares what this edit would hand the box with the box's current text.
    const QString shown = mask_.isEmpty() ? text() : mask_.apply(displayText());
    if (shown != box_->text()) {
        const int cursor = cursorPosition();
        setText(box_->text());
        // The cursor is kept only while focused, clamped to the new text's length.
        if (hasFocus())
            setCursorPosition(std::min(cursor, static_cast<int>(text().size())));
    }
}

void QuarnEdit::userEdited()
{
    if (!box_)
        return;
    writing_ = true;
    // A masked box gets displayText, with its literals and blanks.
    box_->setText(mask_.isEmpty() ? text() : displayText());
    writing_ = false;
}

int QuarnEdit::entryCursorPosition() const
{
    if (mask_.isEmpty())
        return static_cast<int>(text().size());
    // A masked box is entered at its first input position (after "20" of a year box).
    int p = 0;
    // Skips the leading literals; a mask made only of literals returns its full length.
    while (p < mask_.length() && mask_.isLiteral(p))
        ++p;
    return p;
}

} // namespace quarn::forms
