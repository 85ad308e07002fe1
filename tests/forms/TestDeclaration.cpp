/*
 * Implements the test declaration: layout builds three pages through LayoutBuilder, each row call
 * returning a builder that the box calls chain on. setDefaultValues fills a new form, recalc runs
 * the rules over the boxes, and the window hooks react to commands, clicks and keys through the
 * FormSite. recalcCount and lastCommand are static, so tests read them after the window or form is
 * gone. testFormClasses holds the one class row, whose factory creates a TestDeclaration.
 */
#include "TestDeclaration.h"

#include "forms/model/Calc.h"
#include "forms/model/Form.h"
#include "forms/window/FormSite.h"

#include <stdexcept>

namespace quarn::forms::test {

FormLayout TestDeclaration::layout() const
{
    LayoutBuilder b(QStringLiteral("Test"));
    b.page(QStringLiteral("Strona 1")).section(QStringLiteral("A. DANE"));
    b.row(QStringLiteral("NIP")).masked(1, QStringLiteral("999-999-99-99;1;_"));
    b.row(QStringLiteral("Rok")).masked(2, QStringLiteral("\\2\\0##;1;_"));
    b.row(QStringLiteral("Nazwisko")).text(3).button(QStringLiteral("kopiuj"), QStringLiteral("kopiuj adres..."));
    b.row(QStringLiteral("Data")).masked(4, QStringLiteral("##.##.####;1;_"));
    // Three radios in one row form the group 6/206/306; updateSpouse reads only 206.
    b.row(QStringLiteral("Sposób opodatkowania:"))
        .radio(6, QStringLiteral("Indywidualnie"))
        .radio(206, QStringLiteral("Wspólnie z małżonkiem"))
        .radio(306, QStringLiteral("Osoba samotnie wychowująca dzieci"));
    b.row().check(7, QStringLiteral("Korekta"));
    b.row(QStringLiteral("Lista")).list(8, {QStringLiteral("jeden"), QStringLiteral("dwa")});
    b.row(QStringLiteral("Wybór")).dropDown(9, {QStringLiteral("alfa"), QStringLiteral("beta")});
    b.row(QStringLiteral("Wpis")).dropDown(10, {QStringLiteral("gamma")}, false);

    b.page(QStringLiteral("Strona 2")).firstBox(44);
    b.section(QStringLiteral("B. DOCHODY"), {QStringLiteral("Przychód"), QStringLiteral("Koszty"),
                                             QStringLiteral("Dochód"), QStringLiteral("Strata")});
    // computed() applies to the box added just before it, so 46 and 47 are computed while 44 and
    // 45 stay input.
    b.row(QStringLiteral("1. Źródło")).numeric(44).numeric(45).numeric(46).computed().numeric(47).computed();
    b.row(QStringLiteral("Liczba")).numeric(48, {}, QStringLiteral(",0"));
    b.row(QStringLiteral("Wskaźnik")).numeric(49, {}, QStringLiteral("#.######"), 6);
    b.row(QStringLiteral("Bez grup")).numeric(50, {}, QStringLiteral("0.00")).numeric(51, {}, QStringLiteral("0"));
    b.row(QStringLiteral("Małżonek")).numeric(52).spouse();
    b.row(QStringLiteral("Zaznaczono")).numeric(53).computed();

    b.page(QStringLiteral("Strona 3")).section(QStringLiteral("C. RAZEM"));
    b.row(QStringLiteral("Suma")).numeric(60).computed();
    b.row(QStringLiteral("Powtórzone")).text(70).numeric(70);
    b.row(QStringLiteral("Przełączniki")).check(71, QStringLiteral("znacznik")).radio(71, QStringLiteral("opcja"));
    b.hiddenSection(QStringLiteral("Ukryte pola")).row().text(1000).internal();
    return b.build();
}

void TestDeclaration::setDefaultValues(Form& form)
{
    form.boxes().setStringValue(2, QStringLiteral("2000"));
    form.boxes().setBoolValue(6, true);
    form.boxes().setStringValue(3, QStringLiteral("Kowalski"));
}

void TestDeclaration::recalc(Form& form)
{
    // Counted on every call, including a call that throws below.
    ++recalcCount;
    Rules r(form.boxes());
    r.set(46, Positive(r.V(44) - r.V(45)));
    // Throwing here leaves 46 already set while 47, 53 and 60 keep their earlier values.
    if (r.V(44) == 666)
        throw std::runtime_error("test failure");
    r.set(47, Loss(r.V(44) - r.V(45)));
    // 53 records 7's state at this recalculation only; checking 7 later changes nothing until the
    // next recalc.
    r.set(53, r.checked(7) ? 1 : 0);
    r.set(60, r.Sum({44, 45}));
}

std::vector<FormCommand> TestDeclaration::commands() const
{
    return {FormCommand{QStringLiteral("zalaczniki"), QStringLiteral("F9 Załączniki"), Qt::Key_F9,
                        {FormCommand{QStringLiteral("dodaj"), QStringLiteral("Dodaj"), 0, {}}}}};
}

void TestDeclaration::command(FormSite& site, const QString& name)
{
    // Recorded for every name, even names with no action.
    lastCommand = name;
    if (name == QLatin1String("kopiuj"))
        site.form().boxes().setStringValue(70, site.form().boxes().stringValue(3));
    if (name == QLatin1String("dodaj")) {
        site.form().boxes().setValue(48, 1);
        // Recalculated at once so that the rules see the new 48.
        site.recalc();
    }
}

void TestDeclaration::updateSpouse(FormSite& site)
{
    const bool joint = site.form().boxes().boolValue(206);
    site.form().boxes().setSpouseEnabled(joint);
    // The button follows the same flag as the spouse boxes.
    site.setButtonVisible(QStringLiteral("kopiuj"), joint);
}

void TestDeclaration::afterShow(FormSite& site)
{
    updateSpouse(site);
}

void TestDeclaration::boxClicked(FormSite& site, int number)
{
    if (number == 6 || number == 206 || number == 306) {
        updateSpouse(site);
        // Only clicks on the radio group recalculate; clicks on other boxes are ignored.
        site.recalc();
    }
}

bool TestDeclaration::key(FormSite&, int key, int modifiers)
{
    // Only F10 with no modifiers is taken; returning false leaves every other key to the window.
    if (key == Qt::Key_F10 && modifiers == 0) {
        lastCommand = QStringLiteral("F10");
        return true;
    }
    return false;
}

namespace {
std::unique_ptr<Declaration> makeTestDeclaration()
{
    return std::make_unique<TestDeclaration>();
}
} // namespace

std::span<const FormClass> testFormClasses()
{
    // Static, so the returned span stays valid after the call.
    static const FormClass rows[] = {
        {CLSID_TestForm_2000, "TestForm_2000", "Formularz testowy", "frmTest", "TEST",
         "TEST Formularz do prób", "test.scr", "test.html", 3, {3, 2, 4}, &makeTestDeclaration},
    };
    return rows;
}

const FormClass& testFormClass()
{
    // The single row of the table.
    return testFormClasses()[0];
}

} // namespace quarn::forms::test
