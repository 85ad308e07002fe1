/*
 * Parses the case text described in CaseFile.h into DeclarationCase records. parseCases splits the
 * text into lines numbered from 1 and hands each one to a Parser; readCaseFile first reads the
 * file as UTF-8. The Parser appends cases to the CaseFile and keeps a pointer to the block (input,
 * expected or one expected-with list) that Values lines go into. Each case is checked when the
 * next one begins and at the end. The first error stops the parse and stays in CaseFile::error.
 */
#include "CaseFile.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace quarn::forms::test {
namespace {

// A "#" starts a comment only at the start of the line or after a blank. "Nowak#1" keeps its "#1",
// while "Nowak #1" becomes "Nowak ", which the caller then trims.
QString withoutComment(const QString& line)
{
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == QLatin1Char('#') && (i == 0 || line[i - 1].isSpace()))
            return line.left(i);
    return line;
}

// An unknown name returns false and leaves *out as it was.
bool readCalculator(const QString& name, CaseCalculator* out)
{
    if (name == QLatin1String("none"))
        *out = CaseCalculator::None;
    else if (name == QLatin1String("scale2000"))
        *out = CaseCalculator::Scale2000;
    else
        return false;
    return true;
}

class Parser {
public:
    explicit Parser(CaseFile& file) : file_(file) {}

    // A "case" line is matched before the check for a current case; any other line before the
    // first case fails. A case name is one \w+ word, so "case A B" is not a case line at all.
    bool line(int at, const QString& raw)
    {
        at_ = at;
        const QString l = withoutComment(raw).trimmed();
        if (l.isEmpty())
            return true;
        static const QRegularExpression valuesLine(QStringLiteral("^(\\d+)=(.*)$"));
        static const QRegularExpression caseLine(QStringLiteral("^case\\s+(\\w+)$"));
        static const QRegularExpression field(QStringLiteral("^(taxation|calculator):\\s*(.*)$"));
        static const QRegularExpression expectedWith(QStringLiteral("^expected with (\\w+):$"));
        QRegularExpressionMatch m;
        if ((m = caseLine.match(l)).hasMatch())
            return startCase(m.captured(1));
        if (!current())
            return fail(QStringLiteral("\"%1\" before the first case").arg(l));
        if ((m = valuesLine.match(l)).hasMatch())
            return valuesEntry(m.captured(1).toInt(), m.captured(2).trimmed());
        if ((m = field.match(l)).hasMatch())
            return m.captured(1) == QLatin1String("taxation") ? taxation(m.captured(2))
                                                              : calculators(m.captured(2));
        if (l == QLatin1String("input:")) {
            block_ = &current()->input;
            return true;
        }
        if (l == QLatin1String("expected:")) {
            block_ = &current()->expected;
            return true;
        }
        if ((m = expectedWith.match(l)).hasMatch()) {
            CaseCalculator c;
            if (!readCalculator(m.captured(1), &c))
                return fail(QStringLiteral("unknown calculator \"%1\"").arg(m.captured(1)));
            // The list is indexed by the enum's value: none is 0 and scale2000 is 1.
            block_ = &current()->expectedWith[static_cast<int>(c)];
            return true;
        }
        return fail(QStringLiteral("cannot read \"%1\"").arg(l));
    }

    bool finish() { return finishCase(); }

private:
    // The case being read is always the last one appended.
    DeclarationCase* current() { return file_.cases.empty() ? nullptr : &file_.cases.back(); }

    bool fail(const QString& what)
    {
        file_.error = QStringLiteral("line %1: %2").arg(at_).arg(what);
        return false;
    }

    bool startCase(const QString& name)
    {
        // The previous case is checked first, so its error is reported before a duplicate name is.
        if (!finishCase())
            return false;
        for (const DeclarationCase& c : file_.cases)
            if (c.name == name)
                return fail(QStringLiteral("case %1 is there twice").arg(name));
        DeclarationCase c;
        c.name = name;
        c.fileLine = at_;
        file_.cases.push_back(std::move(c));
        // A Values line after a new "case" needs a fresh "input:" or "expected:" header.
        block_ = nullptr;
        return true;
    }

    bool finishCase()
    {
        const DeclarationCase* c = current();
        if (!c)
            return true;
        const auto where = [&](const QString& what) {
            file_.error = QStringLiteral("line %1: case %2 %3").arg(c->fileLine).arg(c->name, what);
            return false;
        };
        if (c->calculators.empty())
            return where(QStringLiteral("names no calculator"));
        bool expects = !c->expected.empty();
        // Goes over both calculators. An expected-with list for a calculator the case does not run
        // with is an error, and the case must expect at least one box in some list.
        for (int k = 0; k < 2; ++k) {
            const auto calc = static_cast<CaseCalculator>(k);
            const bool runs = std::find(c->calculators.begin(), c->calculators.end(), calc) != c->calculators.end();
            if (!c->expectedWith[k].empty() && !runs)
                return where(QStringLiteral("expects boxes with %1 but does not run with it").arg(calculatorName(calc)));
            expects = expects || !c->expectedWith[k].empty();
        }
        if (!expects)
            return where(QStringLiteral("expects no box"));
        return true;
    }

    bool valuesEntry(int number, const QString& value)
    {
        if (!block_)
            return fail(QStringLiteral("a Values line outside \"input:\" or \"expected:\""));
        if (number <= 0)
            return fail(QStringLiteral("box number %1").arg(number));
        // Duplicates are looked for only within the current block, so one box may stand in both
        // input and expected.
        for (const CaseLine& l : *block_)
            if (l.number == number)
                return fail(QStringLiteral("box %1 is there twice (line %2)").arg(number).arg(l.fileLine));
        block_->push_back({number, value, at_});
        return true;
    }

    bool taxation(const QString& text)
    {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n <= 0)
            return fail(QStringLiteral("taxation takes a box number, not \"%1\"").arg(text));
        // A later taxation line replaces an earlier one, and Values lines after it need a new
        // header.
        current()->taxation = n;
        block_ = nullptr;
        return true;
    }

    // Names are split on commas and blanks, and a repeated name is kept once: "none none
    // scale2000" gives {None, Scale2000}. A second calculator line replaces the first, and an
    // empty one leaves the list empty, which finishCase reports as "names no calculator".
    bool calculators(const QString& text)
    {
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        auto& list = current()->calculators;
        list.clear();
        for (const QString& name : text.split(separators, Qt::SkipEmptyParts)) {
            CaseCalculator c;
            if (!readCalculator(name, &c))
                return fail(QStringLiteral("unknown calculator \"%1\" (none, scale2000)").arg(name));
            if (std::find(list.begin(), list.end(), c) == list.end())
                list.push_back(c);
        }
        block_ = nullptr;
        return true;
    }

    CaseFile& file_;
    // Points into the last case's vectors; startCase clears it because appending a case can move
    // the earlier ones.
    std::vector<CaseLine>* block_ = nullptr;
    int at_ = 0;
};

} // namespace

QString calculatorName(CaseCalculator calculator)
{
    return calculator == CaseCalculator::None ? QStringLiteral("none") : QStringLiteral("scale2000");
}

CaseFile parseCases(const QString& text, const QString& path)
{
    CaseFile file;
    file.path = path;
    Parser parser(file);
    // CRLF, a lone CR and LF each end one line, so mixed endings still give the right line
    // numbers; the empty piece after a final newline is skipped as blank.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!parser.line(static_cast<int>(i) + 1, lines[i]))
            return file;
    parser.finish();
    return file;
}

CaseFile readCaseFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        CaseFile file;
        file.path = path;
        // An open failure has no line number, only the device's error text.
        file.error = QStringLiteral("cannot be read: %1").arg(f.errorString());
        return file;
    }
    return parseCases(QString::fromUtf8(f.readAll()), path);
}

} // namespace quarn::forms::test
