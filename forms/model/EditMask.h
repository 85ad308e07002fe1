#pragma once
// The edit mask of a masked box, in the format the forms are written in:
// "mask;save literals;blank", e.g. "999-999-99-99;1;_" or "\2\0##;1;_".
//
// Mask characters: 0 digit (required), 9 digit, # digit or sign, L letter (required),
// l letter, A letter or digit (required), a letter or digit, C any character
// (required), c any character; > upper-cases and < lower-cases the following input
// positions, <> stops that; \ makes the next character a literal; _ stands for a
// literal space; ! is accepted and ignored. Every other character is a literal.
// The second field "0" drops the literals from the value text; the third field is the
// character shown in unfilled positions ("_" when omitted).
//
// The box keeps its shown text: one character per mask position, the literals in
// place and the blank character in every unfilled position.

#include <QString>

#include <vector>

namespace quarn::forms {

class EditMask {
public:
    enum class Input : unsigned char { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };

    EditMask() = default; // no mask: the box is a plain text box
    explicit EditMask(const QString& maskText);

    bool isEmpty() const { return slots_.empty(); }
    const QString& source() const { return source_; }
    QChar blank() const { return blank_; }
    bool savesLiterals() const { return saveLiterals_; }
    int length() const { return static_cast<int>(slots_.size()); }

    bool isLiteral(int position) const;
    // Whether c may stand in the input position (false for literal positions).
    bool accepts(int position, QChar c) const;
    bool isRequired(int position) const;

    // The shown text of an empty box: literals and blanks.
    QString emptyText() const;
    // Puts a text through the mask and returns the shown text. The text is read
    // position by position: a character equal to the literal of a literal position is
    // taken as that literal, any other is kept for the next input position (so both
    // "1234567890" and "123-456-78-90" fill a NIP mask); a blank, a space or a
    // character the position does not accept leaves that position unfilled.
    // Characters beyond the mask are dropped. `whole`, when given, tells whether every
    // character of the text found its place (blanks, spaces and the mask's literal
    // characters out of place carry nothing and count as taken).
    QString apply(const QString& text, bool* whole = nullptr) const;
    // The value text of a shown text: unfilled positions read as spaces; without the
    // literals when the mask does not save them.
    QString valueText(const QString& shown) const;

    Input inputAt(int position) const;
    // '>' upper, '<' lower, 0 as typed.
    char caseAt(int position) const;

private:
    enum class Case : unsigned char { Keep, Upper, Lower };
    struct Slot {
        Input input = Input::Literal;
        bool required = false;
        Case caseMode = Case::Keep;
        QChar literal;
    };

    QChar fitted(int position, QChar c) const;

    QString source_;
    std::vector<Slot> slots_;
    QChar blank_ = QLatin1Char('_');
    bool saveLiterals_ = true;
};

} // namespace quarn::forms
