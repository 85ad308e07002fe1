#pragma once
// A declaration's calculation cases as data: one file per declaration, each case its
// input boxes and the boxes expected after the rules ran, in the lines of a Values
// text. The syntax:
//
//   # A comment runs from "#" at the start of a line, or after a blank, to its end.
//   case TaxDueRoundedUpToTenGrosze
//   taxation: 6                    the radio button or check box switched on after the
//                                  input (optional; the defaults stand without it)
//   calculator: none scale2000     run once without a tax calculator, once with the
//                                  shipped 2000 tax scale (one name or both)
//   input:
//     110=1 234,56                 Values lines, put into the new form's boxes
//   expected:
//     120=1 234,60                 the boxes after the rules, on every run
//   expected with scale2000:
//     109=7 905,72                 only on the run with that calculator
//
// A case ends where the next "case" line begins.

#include <QString>

#include <vector>

namespace quarn::forms::test {

enum class CaseCalculator { None, Scale2000 };

QString calculatorName(CaseCalculator calculator);

// One Values line of a case, with the line of the file it stands on.
struct CaseLine {
    int number = 0; // box number
    QString value;
    int fileLine = 0;
};

struct DeclarationCase {
    QString name;
    int fileLine = 0;
    int taxation = 0; // 0 = none given
    std::vector<CaseCalculator> calculators;
    std::vector<CaseLine> input;
    std::vector<CaseLine> expected;                  // on every run
    std::vector<CaseLine> expectedWith[2];           // by CaseCalculator
};

struct CaseFile {
    QString path;
    std::vector<DeclarationCase> cases;
    // The first syntax error as "line N: what", empty when the file read cleanly.
    QString error;
};

// Reads a case file (UTF-8).
CaseFile readCaseFile(const QString& path);
// Reads case text; `path` only names it.
CaseFile parseCases(const QString& text, const QString& path);

} // namespace quarn::forms::test
