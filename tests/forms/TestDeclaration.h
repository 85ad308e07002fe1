#pragma once
// A small declaration used only by the tests: three pages with boxes of every kind,
// a few rules, defaults, and a class row of its own.

#include "forms/model/Declaration.h"
#include "forms/window/DeclarationWindow.h"
#include "forms/model/FormClass.h"

#include <span>

namespace quarn::forms::test {

inline constexpr CLSID CLSID_TestForm_2000 = makeGuid("{6E0B5A3C-2F41-4C7B-9D2E-8A1F3C5B7D90}");
inline constexpr GUID LIBID_zefo_2000_test = makeGuid("{B8C3D2E1-7A64-4F59-8E3B-1D2C4A6F8E07}");

// Boxes:
//   page 1: 1 NIP (masked), 2 year "\2\0##", 3 surname, 4 date, 6/206/306 radio group,
//           7 check, 8 list, 9 drop-down list, 10 drop-down with typing
//   page 2: 44, 45 input amounts; 46 income and 47 loss (computed); 48 counter ",0";
//           49 "#.######" with 6 decimals; 50 "0.00"; 51 "0"; 52 spouse amount;
//           53 computed: 1 when 7 was checked at the last recalculation
//   page 3: 60 computed sum of 44 and 45; 70 text and 70 numeric (the text is first);
//           71 check and 71 radio; 1000 internal text
// Rules: 46 = Positive(44 - 45), 47 = Loss(44 - 45), 53, 60 = Sum(44, 45); when 44
// holds 666 the rules fail after 46.
// Defaults: 2 = "2000", 6 checked, 3 = "Kowalski".
// Window: the toolbar command "F9 Załączniki" with a menu entry "Dodaj" (sets 48 to 1
// and recalculates); the row button "kopiuj" copies 3 into 70 and is shown, like the
// spouse boxes are enabled, only while 206 is checked (on showing and on clicks of
// 6/206/306, which also recalculate); F10 is the declaration's own key.
class TestDeclaration final : public Declaration, public DeclarationWindow {
public:
    FormLayout layout() const override;
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;

    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;
    void boxClicked(FormSite& site, int number) override;
    bool key(FormSite& site, int key, int modifiers) override;

    static inline int recalcCount = 0;
    static inline QString lastCommand;

private:
    static void updateSpouse(FormSite& site);
};

const FormClass& testFormClass();
std::span<const FormClass> testFormClasses();

} // namespace quarn::forms::test
