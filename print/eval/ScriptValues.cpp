/*
 * Resolves what a print script refers to: parameters written as "[n]", item names with properties,
 * system values, table references, string and arithmetic expressions, and conditions.
 * EvaluateByPrefix picks string, arithmetic or formatted evaluation from a "STR ", "EVAL " or
 * "FORMAT " head, and operands are resolved through ResolveOperand and Lookup. ArithmeticNumber
 * replaces the names in arithmetic text and hands the text to TMathParser, while Lookup can reach
 * ArithmeticNumber again through CoordinateValue, so both enter a Nesting sharing depth_, budget_,
 * aborted_ and work_. StartWork sets the limit that work is counted against for a job.
 */
#include "print/eval/ScriptValues.h"

#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"
#include "print/eval/MathParser.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"

#include <QDate>
#include <QTime>

namespace quarn {

using namespace script;

namespace {

// These are the bounds for Nesting: the nesting depth and the look-ups allowed per outermost
// evaluation; kMaxRuns bounds the runs that ArithmeticNumber cuts one text into.
constexpr int kMaxDepth = 24;
constexpr int kLookupBudget = 20000;
constexpr int kMaxRuns = 100;

// Appends part to text, up to the longest text a script may build.
void appendCapped(QString& text, QStringView part)
{
    // When text already holds kMaxTextLength characters nothing is added; the max keeps the count
    // from going negative.
    text += part.left(std::max<qsizetype>(0, TScriptValues::kMaxTextLength - text.size()));
}

bool isBracketed(QStringView text)
{
    return text.size() >= 2 && text.front() == u'[' && text.back() == u']';
}

bool isQuoted(QStringView text)
{
    return text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'';
}

bool isRunSeparator(QChar c)
{
    // Blanks, parentheses and + - * / split runs; "^", "." and "," do not, so "A^2" stays one run.
    switch (c.unicode()) {
    case u' ': case u'(': case u'+': case u'-': case u'*': case u'/': case u')': return true;
    default: return false;
    }
}

QChar decimalSeparator() { return RegionalSettings::current().decimalSeparator; }

// Nesting of evaluations that may come back to names: a depth bound, a bound on the
// look-ups one outermost evaluation may take, and the evaluations the whole job may
// make. Once one is passed, the whole outermost evaluation fails.
class Nesting {
public:
    // Only the outermost entry, at depth 0, refills the budget and clears the abort flag; every
    // entry takes one look-up and adds one unit of work. The abort stays set until the next
    // outermost evaluation, so an inner failure fails every level above it.
    Nesting(int& depth, int& budget, bool& aborted, long long& work, long long workLimit)
        : depth_(depth)
        , aborted_(aborted)
    {
        if (depth_ == 0) {
            budget = kLookupBudget;
            aborted_ = false;
        }
        ++depth_;
        if (depth_ > kMaxDepth || --budget < 0 || ++work > workLimit)
            aborted_ = true;
    }
    ~Nesting() { --depth_; }
    bool aborted() const { return aborted_; }

private:
    int& depth_;
    bool& aborted_;
};

} // namespace

void TScriptValues::StartWork(long long limit)
{
    work_ = 0;
    workLimit_ = limit;
}

// ---- numbers and prefixes -------------------------------------------------------------

long double TScriptValues::CoordinateValue(const QString& text)
{
    // A strict number is taken as it is, and arithmetic is tried next; text that is neither gives
    // 0.
    long double v = 0;
    if (readStrict(text, v))
        return v;
    if (ArithmeticNumber(text, v))
        return v;
    return 0;
}

QString TScriptValues::EvaluateByPrefix(const QString& text)
{
    const QString t = trimmed(text);
    // Each prefix needs its trailing blank and is matched in any case within the first seven
    // characters.
    const QString head = upper(QStringView(t).left(7));
    if (head.startsWith(u"STR "))
        return StringExpression(t.mid(4));
    if (head.startsWith(u"EVAL "))
        return ArithmeticValue(t.mid(5));
    if (head.startsWith(u"FORMAT "))
        return FormattedNumber(t.mid(7));
    // A whole "[NAME]", whose first "]" is its last character, gives the system value, or else the
    // uppercased name itself; any other text comes back untrimmed.
    if (t.startsWith(u'[') && t.indexOf(u']') == t.size() - 1) {
        const QString name = upper(trimmed(QStringView(t).mid(1, t.size() - 2)));
        QString value;
        return SystemValue(name, value) ? value : name;
    }
    return text;
}

// RECORDLEFT includes the current record: RecNo 2 of 5 gives 4, and RecNo 0, before the first
// record, gives all 5. An unknown name returns false and leaves value unchanged.
bool TScriptValues::SystemValue(const QString& upperName, QString& value) const
{
    const TDataTable& t = items_.Table;
    if (upperName == u"PAGE")
        value = QString::number(items_.PageCounter);
    else if (upperName == u"DATE")
        value = RegionalSettings::current().formatDate(QDate::currentDate());
    else if (upperName == u"TIME")
        value = RegionalSettings::current().formatTime(QTime::currentTime());
    else if (upperName == u"RECNO")
        value = QString::number(t.RecNo);
    else if (upperName == u"RECORDCOUNT")
        value = QString::number(t.RecordCount);
    else if (upperName == u"FIELDCOUNT")
        value = QString::number(t.FieldCount);
    else if (upperName == u"RECORDLEFT")
        value = QString::number(t.RecNo > 0 ? t.RecordCount - t.RecNo + 1 : t.RecordCount);
    else
        return false;
    return true;
}

QString TScriptValues::StringExpression(const QString& text)
{
    const QString whole = trimmed(text);
    // A lone quoted sign is returned whole, because cutting the text at that sign would lose it.
    if (whole == u"'+'" || whole == u"'-'")
        return whole.mid(1, 1);
    QString result;
    QChar op = u'+';
    // A "+" operand is appended up to the length cap; a "-" operand removes its first occurrence
    // from the result, so "'AB'-'B'" gives "A".
    auto apply = [&](const QString& value) {
        if (op == u'+') {
            appendCapped(result, value);
        } else if (!value.isEmpty()) {
            const qsizetype at = result.indexOf(value);
            if (at >= 0)
                result.remove(at, value.size());
        }
    };
    QString rest = text;
    for (;;) {
        // The text is cut at a "-" only when no "+" is left in the rest, so "A-B+C" resolves "A-B"
        // as one operand.
        qsizetype cut = rest.indexOf(u'+');
        QChar next = u'+';
        if (cut < 0) {
            cut = rest.indexOf(u'-');
            next = u'-';
        }
        if (cut < 0) {
            apply(ResolveOperand(trimmed(rest)));
            break;
        }
        apply(ResolveOperand(trimmed(QStringView(rest).left(cut))));
        op = next;
        rest = rest.mid(cut + 1);
        if (rest.isEmpty())
            break;
    }
    return result;
}

// System names come first, with or without brackets, so "[PAGE]" and "PAGE" both give the page
// counter; after them come bracketed parameters, quoted literals without their quotes, and Lookup.
QString TScriptValues::ResolveOperand(const QString& operand)
{
    const QStringView bare = isBracketed(operand) ? QStringView(operand).mid(1, operand.size() - 2) : QStringView(operand);
    QString value;
    if (SystemValue(upper(trimmed(bare)), value))
        return value;
    if (isBracketed(operand))
        return bracketParam(bare.toString());
    if (isQuoted(operand))
        return operand.mid(1, operand.size() - 2);
    return Lookup(operand);
}

QString TScriptValues::bracketParam(const QString& inner)
{
    int n = 0;
    // The inner text may be arithmetic, so "[2+1]" reads parameter 3; when toInt rejects the value
    // the result is empty.
    if (toInt(CoordinateValue(upper(trimmed(inner))), n))
        return ParamValue(n);
    return {};
}

QString TScriptValues::replaceOperand(QStringView run)
{
    QString withPoint = run.toString();
    // A run that reads strictly as a number once the local decimal separator becomes "." is kept
    // in that form.
    withPoint.replace(decimalSeparator(), u'.');
    long double v = 0;
    if (readStrict(withPoint, v))
        return withPoint;
    const QString value = isBracketed(run) ? bracketParam(run.mid(1, run.size() - 2).toString()) : Lookup(run.toString());
    // A name with no value becomes "0" so that the expression still parses.
    if (value.isEmpty())
        return QStringLiteral("0");
    // A negative value goes in as one operand: "-[4]" with -5 must read -(-5), not --5.
    if (value.startsWith(u'-'))
        return u'(' + value + u')';
    return value;
}

bool TScriptValues::ArithmeticNumber(const QString& text, long double& value)
{
    const Nesting nesting(depth_, budget_, aborted_, work_, workLimit_);
    if (nesting.aborted())
        return false;
    const QChar sep = decimalSeparator();
    TMathParser parser;
    bool syntaxError = false;
    parser.OnParseError = [&](TMathParser&, std::int32_t) { syntaxError = true; };

    // Plain arithmetic (numbers, operators, functions, "MOD", "^") evaluates as it is
    // written; only a text with names in it is cut into runs and has them replaced.
    QString direct = text;
    direct.replace(sep, u'.');
    parser.SetParseString(direct);
    parser.Parse();
    if (!parser.ParseFailed()) {
        value = parser.ParseResult();
        return true;
    }
    // A math error in text that parsed cannot be helped by replacing names, so the evaluation
    // fails at once.
    if (!syntaxError)
        return false; // a math error

    QString joined;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Runs alternate between separators and other text; separators are kept and the other runs
    // replaced. With A holding "-5", "A*2" becomes "(-5)*2" and gives -10. Text past kMaxRuns runs
    // is dropped.
    for (int runs = 0; i < n && runs < kMaxRuns; ++runs) {
        const bool separator = isRunSeparator(text[i]);
        qsizetype j = i;
        while (j < n && isRunSeparator(text[j]) == separator)
            ++j;
        const QStringView run = QStringView(text).mid(i, j - i);
        if (separator)
            joined += run;
        else
            joined += replaceOperand(run);
        i = j;
    }
    // Replaced values may bring local decimal separators of their own.
    joined.replace(sep, u'.');
    parser.SetParseString(joined);
    parser.Parse();
    // A look-up inside may have aborted after some values were already replaced.
    if (aborted_ || parser.ParseFailed())
        return false;
    value = parser.ParseResult();
    return true;
}

QString TScriptValues::ArithmeticValue(const QString& text)
{
    long double v = 0;
    return ArithmeticNumber(text, v) ? formatGeneral(v) : QString();
}

// The expression ends at the first comma and the mask follows it; without a mask the plain value
// comes back. The first "." in the formatted text becomes the local decimal separator.
QString TScriptValues::FormattedNumber(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    const QString value = ArithmeticValue(comma < 0 ? text : text.left(comma));
    const QString mask = comma < 0 ? QString() : trimmed(QStringView(text).mid(comma + 1));
    if (mask.isEmpty())
        return value;
    QString result = formatMask(mask, readSystemDef(value));
    const qsizetype point = result.indexOf(u'.');
    if (point >= 0)
        result[point] = decimalSeparator();
    return result;
}

// ---- conditions ---------------------------------------------------------------------

bool TScriptValues::Condition(const QString& condition)
{
    if (trimmed(condition).isEmpty())
        return true;
    // Operators are tried in this order, and the first one found anywhere in the text wins, so
    // "<=" is tried before "<", and "A<B=C" splits at "=".
    static const char16_t* const kOperators[] = {u"<>", u"<=", u">=", u"=", u"<", u">", u"$"};
    QStringView op;
    qsizetype at = -1;
    for (const char16_t* o : kOperators) {
        at = condition.indexOf(QStringView(o));
        if (at >= 0) {
            op = QStringView(o);
            break;
        }
    }
    auto startsWithWord = [](const QString& text, QStringView word) { return upper(text).startsWith(word); };
    // With no operator, the condition holds when its string or arithmetic value is not empty.
    if (at < 0) {
        QString t = trimmed(condition);
        if (!startsWithWord(t, u"STR") && !startsWithWord(t, u"EVAL"))
            t.prepend(u"STR ");
        return !EvaluateByPrefix(t).isEmpty();
    }
    QString left = trimmed(QStringView(condition).left(at));
    QString right = trimmed(QStringView(condition).mid(at + op.size()));
    // A left side starting with EVAL makes the comparison numeric and gives the right side an EVAL
    // prefix; otherwise both sides are string expressions.
    const bool numeric = startsWithWord(left, u"EVAL");
    if (!numeric && !startsWithWord(left, u"STR"))
        left.prepend(u"STR ");
    if (!numeric && !startsWithWord(right, u"STR "))
        right.prepend(u"STR ");
    else if (numeric && !startsWithWord(right, u"EVAL "))
        right.prepend(u"EVAL ");
    // Both sides are uppercased, so string comparisons ignore case.
    const QString l = trimmed(upper(EvaluateByPrefix(left)));
    const QString r = trimmed(upper(EvaluateByPrefix(right)));

    int order = 0;
    if (numeric) {
        // Containment has no numeric meaning, so "$" always holds for numeric comparisons.
        if (op == u"$")
            return true;
        // Only the text before the first blank is compared as a number.
        auto number = [](const QString& s) {
            const qsizetype blank = s.indexOf(u' ');
            return readTolerant(blank < 0 ? QStringView(s) : QStringView(s).left(blank));
        };
        const long double a = number(l);
        const long double b = number(r);
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        if (op == u"$")
            return l.contains(r);
        // By the character codes of the script's code page.
        const QByteArray a = encode(l, CodePage::Cp1250);
        const QByteArray b = encode(r, CodePage::Cp1250);
        order = a < b ? -1 : (b < a ? 1 : 0);
    }
    if (op == u"=")
        return order == 0;
    if (op == u"<>")
        return order != 0;
    if (op == u"<=")
        return order <= 0;
    if (op == u">=")
        return order >= 0;
    if (op == u"<")
        return order < 0;
    return order > 0;
}

// ---- names ------------------------------------------------------------------------------

QString TScriptValues::ParamValue(int n) const
{
    const int index = items_.FindParam(n);
    return index < 0 ? QString() : items_.Item(index).Value;
}

QString TScriptValues::charAt(const QString& value, const QString& indexText)
{
    int k = 0;
    // The index is 1-based, and any index outside the value gives a single blank: "ABC" at 2 gives
    // "B", and at 4 gives " ".
    if (!toInt(CoordinateValue(indexText), k) || k < 1 || k > value.size())
        return QStringLiteral(" ");
    return value.mid(k - 1, 1);
}

QString TScriptValues::Lookup(const QString& name)
{
    // A value found after an inner step aborted is discarded.
    const Nesting nesting(depth_, budget_, aborted_, work_, workLimit_);
    if (nesting.aborted())
        return {};
    QString value = lookup(name);
    return aborted_ ? QString() : value;
}

QString TScriptValues::lookup(const QString& name)
{
    // A colon makes a table reference, and system names come next; otherwise the text before the
    // first dot names an item and the rest is its property, as in "LABEL.TEXT[2]".
    const QString u = upper(trimmed(name));
    if (u.contains(u':'))
        return TableReference(u);
    QString value;
    if (SystemValue(u, value))
        return value;
    const qsizetype dot = u.indexOf(u'.');
    const QString itemName = dot < 0 ? u : u.left(dot);
    const QString property = dot < 0 ? QString() : u.mid(dot + 1);
    const int index = items_.FindName(itemName);
    if (index < 0)
        return {};
    const TPrintItem& item = items_.Item(index);
    const bool textIndex = property.startsWith(u"TEXT[") && property.endsWith(u']');
    const QString kText = textIndex ? property.mid(5, property.size() - 6) : QString();
    // A Set item gives its value, or one character of it for TEXT[k], whatever other property is
    // named.
    if (item.Code == TItemCode::Set)
        return textIndex ? charAt(item.Value, kText) : item.Value;
    if (property == u"X" || property == u"Y" || property == u"H") {
        // X, Y and H are evaluated as coordinates, so an expression stored there comes back as a
        // number.
        const QString coordinate = property == u"X" ? item.X : (property == u"Y" ? item.Y : item.H);
        return formatGeneral(CoordinateValue(coordinate));
    }
    if (property == u"W")
        return item.WProperty;
    if (property == u"TEXT")
        return item.Value;
    if (textIndex)
        return charAt(item.Value, kText);
    return {};
}

void TScriptValues::Assign(const QString& target, const QString& text)
{
    // An integer target, with or without brackets, writes parameter n; any other text writes the
    // item of that uppercased name. A target that matches nothing is ignored.
    QString t = trimmed(target);
    if (isBracketed(t))
        t = trimmed(QStringView(t).mid(1, t.size() - 2));
    int n = 0;
    if (readPlainInt(t, n)) {
        const int index = items_.FindParam(n);
        if (index >= 0)
            items_.Item(index).Value = text;
        return;
    }
    const int index = items_.FindName(upper(t));
    if (index >= 0)
        items_.Item(index).Value = text;
}

// Replaces each "[n]" with parameter n, so "Total [3]" gives "Total 12" when parameter 3 holds
// "12". "[[" gives "[", "]]" before any "[" gives "]", and brackets around other text are kept. A
// lone "]" with no "[" before it stops substitution, and the rest is copied unchanged.
QString TScriptValues::SubstituteParams(const QString& line)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        const qsizetype close = line.indexOf(u']', i);
        if (close < 0)
            break;
        const qsizetype open = line.indexOf(u'[', i);
        if (open < 0 || open > close) {
            // No "[" before the first "]": only a doubled "]" goes on.
            if (close + 1 < n && line[close + 1] == u']') {
                appendCapped(out, QStringView(line).mid(i, close - i));
                appendCapped(out, u"]");
                i = close + 2;
                continue;
            }
            break;
        }
        appendCapped(out, QStringView(line).mid(i, open - i));
        if (open + 1 < n && line[open + 1] == u'[') {
            appendCapped(out, u"[");
            i = open + 2;
            continue;
        }
        const QStringView inner = QStringView(line).mid(open + 1, close - open - 1);
        int number = 0;
        if (readPlainInt(inner, number))
            appendCapped(out, ParamValue(number));
        else
            appendCapped(out, QStringView(line).mid(open, close - open + 1));
        i = close + 1;
    }
    appendCapped(out, QStringView(line).mid(i));
    return out;
}

} // namespace quarn
