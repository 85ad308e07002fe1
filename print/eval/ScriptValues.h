#pragma once
// TScriptValues: how a running script turns its texts into values — coordinates,
// texts to print, conditions of "IF" lines, "SET" and "EVAL", parameter references in
// text blocks and the record commands of tables. Everything is text; numbers are
// read from texts only where a number is needed, and arithmetic goes through
// TMathParser. Names, parameters and tables that do not exist give empty texts.
//
// Names may refer to each other (an item's X written in terms of another item); an
// evaluation that nests too deeply or takes too many look-ups gives an empty result
// instead of running away. A job may also bound the evaluations of all its items
// together: one line can hold many thousand names, each costing many look-ups.

#include "print/script/PrintItems.h"

#include <QString>

#include <limits>

namespace quarn {

class TScriptValues {
public:
    // A text a script builds (joined by "STR", parameters put into a text-block line,
    // padded by "EVAL PAD") is cut at this length: no text anyone prints is longer, and
    // a text that doubles itself in a repetition would otherwise take all memory.
    static constexpr qsizetype kMaxTextLength = 100000;

    explicit TScriptValues(TPrintItems& items) : items_(items) {}

    // Starts counting evaluations (look-ups of names, arithmetic) anew; past limit every
    // evaluation gives an empty result until the next start.
    void StartWork(long long limit);
    long long WorkDone() const { return work_; }
    bool WorkExhausted() const { return work_ > workLimit_; }

    // A coordinate text (X, Y, W, H, radius, angle, offsets, counts): a plain number,
    // or the arithmetic value of the text; 0 when empty or failed.
    long double CoordinateValue(const QString& text);
    // "STR ", "EVAL ", "FORMAT ", a system name in brackets, or a literal.
    QString EvaluateByPrefix(const QString& text);
    // The text inside the braces of "IF"; empty is true.
    bool Condition(const QString& condition);

    QString Lookup(const QString& name);
    void Assign(const QString& target, const QString& text);
    QString ParamValue(int n) const;
    // "[n]" in a text-block line becomes parameter n; "[[" and "]]" a single bracket.
    QString SubstituteParams(const QString& line);
    // An "EVAL" function; false on an arithmetic failure that ends the run ("ROUND"
    // with a step of 0 and a non-zero value).
    bool EvalFunction(const QString& function, const QString& arguments);

    QString StringExpression(const QString& text);
    QString ArithmeticValue(const QString& text);
    bool ArithmeticNumber(const QString& text, long double& value);
    QString FormattedNumber(const QString& text);
    // PAGE, DATE, TIME, RECNO, RECORDCOUNT, FIELDCOUNT, RECORDLEFT.
    bool SystemValue(const QString& upperName, QString& value) const;
    QString ResolveOperand(const QString& operand);

    // Tables: "name:COMMAND" or "name:FIELD".
    QString TableReference(const QString& reference);
    int TableCommand(const QString& table, const QString& command, const QString& reference);
    QString TableField(const QString& table, const QString& field);
    // "NEXTRECORD" / "PREVRECORD" over the job's data file.
    void StepTable(const QString& name, bool forwards);
    // "PREPARESQL": (re)opens the query of an "SQL" block with its parameter.
    void PrepareQuery(const QString& name, const QString& parameter);

private:
    QString bracketParam(const QString& inner);
    QString replaceOperand(QStringView run);
    QString charAt(const QString& value, const QString& indexText);
    bool loadTable(const QString& upperName);
    QString lookup(const QString& name);

    TPrintItems& items_;
    int depth_ = 0;
    int budget_ = 0;
    bool aborted_ = false;
    long long work_ = 0;
    long long workLimit_ = std::numeric_limits<long long>::max();
};

} // namespace quarn
