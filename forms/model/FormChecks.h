#pragma once
// The checks a careful accountant makes before a return leaves the office: numbers
// with check digits, boxes a return cannot do without, boxes that go together and
// amounts that cannot be. Each declaration lists its own as a table of CheckDef rows;
// running them never changes the form.
//
//   {CheckKind::Nip, 1, 0, "NIP podatnika"},
//   {CheckKind::Required, 7, 0, "Urząd skarbowy"},
//   {CheckKind::RequiredWith, 2, 206, "NIP małżonka (opodatkowanie wspólne)"},
//   {CheckKind::RequiredWithText, 8, 7, "Imię małżonka"},
//   {CheckKind::NotAbove, 48, 44, "Zaliczka z wynagrodzeń wyższa niż przychód"},
//   {CheckKind::CountedNeeds, 95, 1000, "PIT-28/A", 4}, // up to four attachments

#include "BoxModel.h"

#include <QString>

#include <vector>

namespace quarn::forms {

enum class CheckKind {
    Nip,          // box: a NIP, when filled
    Pesel,        // box: a PESEL, when filled; other: the date-of-birth box it must agree with
    Regon,        // box: a REGON of 9 or 14 digits, when filled
    Required,     // box must be filled (text: not blank; numeric: not 0; choice: chosen)
    RequiredWith, // box must be filled while the check box or radio button `other` is checked
    RequiredWithText, // box must be filled while the text box `other` is not blank
    CountedNeeds, // a count in numeric box `box` needs that many of the internal text
                  // boxes `other`, `other` + stride, ... (`places` of them) filled
    NotAbove,     // numeric box `box` must not exceed numeric box `other`
    PairNotAbove, // numeric boxes `box` and `box` + 1 together must not exceed `other`
};

struct CheckDef {
    CheckKind kind;
    int box;
    int other;
    const char* what; // the box as a reader names it, in UTF-8
    int places = 1;   // CountedNeeds: how many internal boxes hold that attachment
    int stride = 1;   // CountedNeeds: the distance between them
};

struct CheckFinding {
    int box;
    QString message; // "NIP podatnika ma błędną cyfrę kontrolną"

    // "poz. 1: NIP podatnika ma błędną cyfrę kontrolną"
    QString line() const;
};

// The amounts a Values put gave that their boxes did not take, then the table's
// findings.
std::vector<CheckFinding> runChecks(const BoxModel& boxes, const std::vector<CheckDef>& checks);
// Only the amounts not taken ("poz. 20: wartość „150” większa niż 100 nie została przyjęta").
std::vector<CheckFinding> refusedFindings(const BoxModel& boxes);

// What is wrong with the number in one box when it is left, or empty text: the checks
// of kind Nip, Pesel and Regon on that box.
QString numberProblem(const BoxModel& boxes, const std::vector<CheckDef>& checks, int box);

} // namespace quarn::forms
