#include "TaxationWays.h"

#include "Attachment.h"
#include "Declarations.h"

#include <stdexcept>

namespace quarn::forms {
namespace {

// PIT-D's housing deductions from income and from the tax: the whole (its 56 and 98),
// and the spouses' request when they file separately, the taxpayer's part (59, 101)
// and the spouse's (60, 102).
struct Housing {
    double income = 0;
    double tax = 0;
    bool any() const { return income != 0 || tax != 0; }
    bool operator==(const Housing&) const = default;
};

struct PitDShares {
    Housing whole, taxpayer, spouse;
    bool requested() const { return taxpayer.any() || spouse.any(); }
};

std::optional<PitDShares> keptPitD(const BoxModel& boxes, int index)
{
    const QString packed = boxes.stringValue(kAttachmentValuesBox + index);
    if (packed.trimmed().isEmpty())
        return std::nullopt;
    const std::unique_ptr<Declaration> pitD = makePitDData();
    BoxModel b(pitD->layout());
    b.setValues(unpackAttachmentValues(packed));
    return PitDShares{{b.value(56), b.value(98)}, {b.value(59), b.value(101)}, {b.value(60), b.value(102)}};
}

// A copy of the form's boxes in a form of its type, with its tax calculator.
std::unique_ptr<Form> copyOf(const Form& form)
{
    if (!form.formClass().makeDeclaration)
        throw std::logic_error("a form class without a declaration");
    auto copy = std::make_unique<Form>(form.formClass(), form.formClass().makeDeclaration());
    copy->boxes().setValues(form.boxes().values());
    copy->setTaxCalculator(form.taxCalculator());
    return copy;
}

bool filled(const Box& box)
{
    Box blank(box.def());
    blank.clear();
    return box.valueText() != blank.valueText();
}

bool spouseInForm(const BoxModel& boxes, const TaxationBoxes& t)
{
    for (const auto& [spouse, taxpayer] : t.spouseToTaxpayer)
        if (const Box* b = boxes.find(spouse); b && filled(*b))
            return true;
    return false;
}

void clearBox(BoxModel& boxes, int number)
{
    if (Box* b = boxes.find(number))
        b->clear();
}

// The spouse's own return made out of the couple's boxes, in place.
void makeSpouseReturn(BoxModel& boxes, const TaxationBoxes& t, const Housing& housing)
{
    std::vector<std::pair<int, QString>> moved;
    for (const auto& [spouse, taxpayer] : t.spouseToTaxpayer)
        if (const Box* b = boxes.find(spouse))
            moved.emplace_back(taxpayer, b->valueText());
    for (const auto& [spouse, taxpayer] : t.spouseToTaxpayer)
        clearBox(boxes, spouse);
    for (const auto& [taxpayer, text] : moved)
        if (Box* b = boxes.find(taxpayer))
            boxes.putValueText(*b, text);
    for (int n : t.taxpayerOnly)
        clearBox(boxes, n);
    for (int n : t.returnAmounts)
        clearBox(boxes, n);
    for (int n : t.spouseReturnChecked)
        boxes.setBoolValue(n, true);
    for (const auto& [attachment, counter] : t.attachmentCounters)
        boxes.setValue(counter, boxes.stringValue(attachment).trimmed().isEmpty() ? 0 : 1);
    boxes.setBoolValue(t.individual, true);
    boxes.setValue(t.housingIncome, housing.income);
    boxes.setValue(t.housingTax, housing.tax);
}

SettledReturn settle(Form& form, const TaxationBoxes& t, SettledReturn::Whose whose)
{
    form.recalc();
    const BoxModel& b = form.boxes();
    return {whose, b.value(t.base), b.value(t.tax), b.value(t.taxDue), b.value(t.advances), b.value(t.toPay),
            b.value(t.refund)};
}

QString box(int number)
{
    return QStringLiteral("poz. %1").arg(number);
}

// How the housing deductions go when the spouses file separately; fills the notes.
struct SeparateHousing {
    Housing taxpayer, spouse;
};

SeparateHousing separateHousing(const BoxModel& boxes, const TaxationBoxes& t, const std::optional<PitDShares>& kept,
                                const Housing& asTyped, QStringList& notes)
{
    const bool bySpouse = boxes.boolValue(t.pitDBySpouse);
    const QString boxesText = QStringLiteral("%1 i %2").arg(box(t.housingIncome), box(t.housingTax));
    if (!kept) {
        if (asTyped.any())
            notes << QString::fromUtf8("Odliczenia mieszkaniowe wpisane bez załącznika PIT-D (%1) liczone są "
                                       "w zeznaniu podatnika%2.")
                         .arg(boxesText,
                              bySpouse ? QString::fromUtf8(", choć PIT-D składa małżonek") : QString());
        return {asTyped, {}};
    }
    if (kept->requested())
        return {kept->taxpayer, kept->spouse};
    if (kept->whole.any())
        notes << QString::fromUtf8("Wniosek małżonków w PIT-D (części C i E) nie jest wypełniony: odliczenia "
                                   "mieszkaniowe liczone są w całości w zeznaniu %1, który składa PIT-D.")
                     .arg(bySpouse ? QString::fromUtf8("małżonka") : QString::fromUtf8("podatnika"));
    return bySpouse ? SeparateHousing{{}, kept->whole} : SeparateHousing{kept->whole, {}};
}

const char* const kJointCondition = "małżonkowie przez cały rok podatkowy pozostawali w związku małżeńskim i we "
                                    "wspólności majątkowej";
const char* const kSingleParentCondition =
    "podatnik w roku podatkowym samotnie wychowywał dziecko (jako panna, kawaler, wdowa, wdowiec, rozwódka, "
    "rozwodnik, osoba w separacji albo małżonek osoby pozbawionej praw rodzicielskich lub odbywającej karę "
    "pozbawienia wolności)";

struct WayDef {
    TaxationWay way;
    int choiceBox;
    const char* caption;
};

} // namespace

TaxationComparison compareWays(const Form& form, const TaxationBoxes& t)
{
    if (!form.taxCalculator())
        throw std::runtime_error("Porównanie sposobów opodatkowania wymaga kalkulatora podatkowego.");
    const BoxModel& boxes = form.boxes();
    TaxationComparison c;
    c.form = form.shortName();
    c.spouse = spouseInForm(boxes, t);
    const std::optional<PitDShares> kept = keptPitD(boxes, t.pitD);
    const Housing asTyped{boxes.value(t.housingIncome), boxes.value(t.housingTax)};

    const WayDef ways[] = {{TaxationWay::Individual, t.individual, "Indywidualnie"},
                           {TaxationWay::Joint, t.joint, "Wspólnie z małżonkiem"},
                           {TaxationWay::SingleParent, t.singleParent, "Osoba samotnie wychowująca dzieci"}};
    for (const WayDef& def : ways) {
        WayOutcome w;
        w.way = def.way;
        w.choiceBox = def.choiceBox;
        w.caption = QString::fromUtf8(def.caption);
        w.chosen = boxes.boolValue(def.choiceBox);
        const bool joint = def.way == TaxationWay::Joint;
        const bool separate = c.spouse && !joint;

        // The housing deductions of the taxpayer's return (a return for everyone takes
        // PIT-D's whole), and of the spouse's own.
        Housing taxpayerHousing = kept ? kept->whole : asTyped;
        Housing spouseHousing;
        if (separate) {
            const SeparateHousing split = separateHousing(boxes, t, kept, asTyped, w.notes);
            taxpayerHousing = split.taxpayer;
            spouseHousing = split.spouse;
        }
        if (!(taxpayerHousing == asTyped)) {
            w.sets = {{t.housingIncome, taxpayerHousing.income}, {t.housingTax, taxpayerHousing.tax}};
            w.notes << QString::fromUtf8("Wybór tego sposobu wpisze w %1 i %2 odliczenia mieszkaniowe z załącznika "
                                         "PIT-D: %3 zł i %4 zł.")
                           .arg(box(t.housingIncome), box(t.housingTax), amountText(taxpayerHousing.income),
                                amountText(taxpayerHousing.tax));
        }

        const std::unique_ptr<Form> own = copyOf(form);
        chooseWay(*own, w);
        w.returns.push_back(settle(*own, t, joint ? SettledReturn::Whose::Couple : SettledReturn::Whose::Taxpayer));
        if (separate) {
            const std::unique_ptr<Form> spouse = copyOf(form);
            makeSpouseReturn(spouse->boxes(), t, spouseHousing);
            w.returns.push_back(settle(*spouse, t, SettledReturn::Whose::Spouse));
            w.notes << QString::fromUtf8("Małżonek składa wtedy własne zeznanie, liczone z jego kolumn.");
            for (int n : t.returnAmounts)
                if (boxes.value(n) != 0)
                    w.notes << QString::fromUtf8("Kwota z %1 liczona jest w zeznaniu podatnika.").arg(box(n));
        }
        for (const SettledReturn& r : w.returns) {
            w.taxDue += r.taxDue;
            w.advances += r.advances;
            w.toPay += r.toPay;
            w.refund += r.refund;
        }
        if (joint) {
            w.conditions << QString::fromUtf8(kJointCondition);
            if (!c.spouse)
                w.notes << QString::fromUtf8("W formularzu nie ma danych małżonka: liczono jak dla małżonka bez "
                                             "dochodów.");
        }
        if (def.way == TaxationWay::SingleParent)
            w.conditions << QString::fromUtf8(kSingleParentCondition);
        c.ways.push_back(std::move(w));
    }
    rankWays(c);
    return c;
}

void chooseWay(Form& form, const WayOutcome& way)
{
    form.boxes().setBoolValue(way.choiceBox, true);
    for (const auto& [number, value] : way.sets)
        form.boxes().setValue(number, value);
}

QString spouseReturnValues(const Form& form, const TaxationBoxes& t)
{
    if (!spouseInForm(form.boxes(), t) || form.boxes().boolValue(t.joint))
        return {};
    QStringList notes;
    const Housing asTyped{form.boxes().value(t.housingIncome), form.boxes().value(t.housingTax)};
    const SeparateHousing split = separateHousing(form.boxes(), t, keptPitD(form.boxes(), t.pitD), asTyped, notes);
    const std::unique_ptr<Form> spouse = copyOf(form);
    makeSpouseReturn(spouse->boxes(), t, split.spouse);
    spouse->recalc();
    return spouse->boxes().values();
}

} // namespace quarn::forms
