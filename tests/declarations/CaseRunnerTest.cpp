// Every declaration's calculation cases, read from cases/<declaration>.cases and run
// on the declaration's own model: a new form, the input put as a Values text, the
// taxation switched on, the rules run once with the calculator the case names, then
// every expected box compared. A failure names the file and line, the case and the
// box.

#include "CaseFile.h"
#include "RegisteredDeclarations.h"

#include "forms/model/Form.h"
#include "tests/support/Scale2000.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <ostream>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

struct CaseRun {
    const FormClass* formClass = nullptr;
    QString file; // the case file, relative to this folder
    DeclarationCase c;
    CaseCalculator calculator = CaseCalculator::None;
    QString problem; // set instead of a case when the files do not fit the class table
};

void PrintTo(const CaseRun& r, std::ostream* os)
{
    *os << r.file.toStdString() << ": " << r.c.name.toStdString() << " with "
        << calculatorName(r.calculator).toStdString();
}

CaseRun problem(const QString& file, const QString& what)
{
    CaseRun r;
    r.file = file;
    r.problem = what;
    return r;
}

// One run per case and calculator of every case file; a file without a declaration, a
// declaration without a file and a file that does not read are runs that fail.
std::vector<CaseRun> allRuns()
{
    std::vector<CaseRun> runs;
    const QString dir = declarationTestDir();
    const QStringList files = QDir(dir + QStringLiteral("cases")).entryList({QStringLiteral("*.cases")}, QDir::Files,
                                                                             QDir::Name);
    const auto declarations = registeredDeclarations();
    for (const FormClass* c : declarations)
        if (!files.contains(fileStem(*c) + QStringLiteral(".cases")))
            runs.push_back(problem(QStringLiteral("cases/%1.cases").arg(fileStem(*c)),
                                   QStringLiteral("%1 is registered but has no case file")
                                       .arg(QString::fromUtf8(c->shortName))));
    for (const QString& name : files) {
        const QString rel = QStringLiteral("cases/") + name;
        const FormClass* formClass = nullptr;
        for (const FormClass* c : declarations)
            if (fileStem(*c) + QStringLiteral(".cases") == name)
                formClass = c;
        if (!formClass) {
            runs.push_back(problem(rel, QStringLiteral("no registered declaration goes by this name")));
            continue;
        }
        const CaseFile file = readCaseFile(dir + rel);
        if (!file.error.isEmpty()) {
            runs.push_back(problem(rel, file.error));
            continue;
        }
        for (const DeclarationCase& c : file.cases)
            for (CaseCalculator calc : c.calculators)
                runs.push_back({formClass, rel, c, calc, {}});
    }
    return runs;
}

std::string testName(const ::testing::TestParamInfo<CaseRun>& info)
{
    const CaseRun& r = info.param;
    QString name = QFileInfo(r.file).completeBaseName() + QLatin1Char('_');
    name += r.problem.isEmpty() ? r.c.name + QLatin1Char('_') + calculatorName(r.calculator)
                                : QStringLiteral("Problem%1").arg(info.index);
    for (QChar& ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128))
            ch = QLatin1Char('_');
    return name.toStdString();
}

class DeclarationCases : public ::testing::TestWithParam<CaseRun> {
protected:
    // Reported at the case file's line ("tests/declarations/cases/pit37.cases:12:
    // Failure"), naming the case, the calculator and the box.
    void report(const CaseLine& l, const QString& what) const
    {
        const CaseRun& r = GetParam();
        const std::string path = "tests/declarations/" + r.file.toStdString();
        ADD_FAILURE_AT(path.c_str(), l.fileLine)
            << "case " << r.c.name.toStdString() << " with " << calculatorName(r.calculator).toStdString() << ": box "
            << l.number << ": " << what.toStdString();
    }

    // Whether each input line can be taken: its box exists, and a number is one.
    void checkInput(const BoxModel& boxes) const
    {
        for (const CaseLine& l : GetParam().c.input) {
            const Box* b = boxes.find(l.number);
            if (!b)
                report(l, QStringLiteral("the form has no such box"));
            else if (b->kind() == BoxKind::Numeric && !parseBoxNumber(l.value))
                report(l, QStringLiteral("\"%1\" is not a number").arg(l.value));
        }
    }

    void checkExpected(const BoxModel& boxes, const CaseLine& l) const
    {
        const Box* b = boxes.find(l.number);
        if (!b) {
            report(l, QStringLiteral("the form has no such box"));
            return;
        }
        const QString got = b->valueText();
        switch (b->kind()) {
        case BoxKind::Numeric: {
            const auto expected = parseBoxNumber(l.value);
            if (!expected)
                report(l, QStringLiteral("expected \"%1\" is not a number").arg(l.value));
            else if (std::abs(b->value() - *expected) > 0.0005)
                report(l, QStringLiteral("expected %1, got %2").arg(l.value, got));
            break;
        }
        case BoxKind::Check:
        case BoxKind::Radio:
            if (b->isChecked() != (l.value == QLatin1String("X")))
                report(l, QStringLiteral("expected \"%1\", got \"%2\"").arg(l.value, got));
            break;
        default:
            if (got != l.value)
                report(l, QStringLiteral("expected \"%1\", got \"%2\"").arg(l.value, got));
        }
    }
};

TEST_P(DeclarationCases, Run)
{
    const CaseRun& r = GetParam();
    if (!r.problem.isEmpty())
        FAIL() << r.file.toStdString() << ": " << r.problem.toStdString();
    const std::string name = r.file.toStdString() + ':' + std::to_string(r.c.fileLine) + ": case " +
                             r.c.name.toStdString() + " with " + calculatorName(r.calculator).toStdString();

    Form form(*r.formClass, r.formClass->makeDeclaration());
    form.prepareNew();
    ComPtr<IPodatekDochodowy> calc;
    if (r.calculator == CaseCalculator::Scale2000) {
        calc = quarn::test::scale2000Calculator();
        ASSERT_TRUE(calc) << name;
        form.setTaxCalculator(calc.get());
    }

    // The input lines come first, so they win over the new form's own values; every
    // other box keeps what the new form holds.
    BoxModel& boxes = form.boxes();
    checkInput(boxes);
    QString text;
    for (const CaseLine& l : r.c.input)
        text += QString::number(l.number) + QLatin1Char('=') + l.value + QStringLiteral("\r\n");
    boxes.setValues(text + boxes.values());
    if (r.c.taxation) {
        const Box* t = boxes.find(r.c.taxation);
        ASSERT_TRUE(t && (t->kind() == BoxKind::Radio || t->kind() == BoxKind::Check))
            << name << ": taxation " << r.c.taxation << " is no radio button or check box";
        boxes.setBoolValue(r.c.taxation, true);
    }

    ASSERT_NO_THROW(form.recalc()) << name << ": the rules failed";
    for (const CaseLine& l : r.c.expected)
        checkExpected(boxes, l);
    for (const CaseLine& l : r.c.expectedWith[static_cast<int>(r.calculator)])
        checkExpected(boxes, l);
}

INSTANTIATE_TEST_SUITE_P(Files, DeclarationCases, ::testing::ValuesIn(allRuns()), testName);

} // namespace
