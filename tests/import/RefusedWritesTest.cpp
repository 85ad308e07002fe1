// What a box refuses is never lost without a word: the declarations answer a write
// they do not take with E_INVALIDARG and keep what the box held; the importer goes on
// with the other boxes and lists the refused ones, and an import that fails half way
// leaves the form as it was before.

#include "ImporterTest.h"

#include "interfaces/ClassIds.h"

#include <QStringList>

namespace quarn::movax::test {
namespace {

// A form whose boxes refuse or fail as the test sets, with a Values text that an
// import that fails must put back.
class PickyForm final : public RecordingForm {
public:
    QList<int> refusing; // E_INVALIDARG: the box keeps what it held
    int failing = 0;     // E_UNEXPECTED: the import cannot go on
    QString values = QStringLiteral("44=7,00\r\n");
    QStringList valuesPut;

    HRESULT put_Value(int Nr, double value) override { return write(Nr, QVariant(value)); }
    HRESULT put_StringValue(int Nr, QString value) override { return write(Nr, QVariant(value)); }
    HRESULT get_Values(QString* r) override { return *r = values, S_OK; }
    HRESULT put_Values(QString v) override { return valuesPut << v, S_OK; }

private:
    HRESULT write(int Nr, const QVariant& value)
    {
        if (Nr == failing)
            return E_UNEXPECTED;
        if (refusing.contains(Nr))
            return E_INVALIDARG;
        written.append({Nr, value});
        return S_OK;
    }
};

using RefusedWrites = Importer;

TEST_F(RefusedWrites, TheImportListsWhatWasNotTakenOrPutsTheFormBack)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("employees.json")));
    const struct {
        const char* name;
        QList<int> refusing;
        int failing;
        HRESULT status;
        QStringList messageHas; // in the one message box shown
        bool putBack;
    } cases[] = {
        {"every box taken", {}, 0, S_OK, {}, false},
        {"two boxes refused", {44, 12}, 0, S_OK,
         {QString::fromUtf8("poz. 12: tekst „Wiśniewska” nie mieści się w polu, pominięty"),
          QString::fromUtf8("poz. 44: kwota 41 000,00 poza zakresem pola, pominięta")},
         false},
        {"a box that fails", {}, 48, E_FAIL,
         {QString::fromUtf8("poz. 48: nie można wpisać kwoty"), QString::fromUtf8("Formularz pozostał bez zmian.")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComPtr<PickyForm> form(new PickyForm);
        form->refusing = c.refusing;
        form->failing = c.failing;
        dialogs::ScriptedAnswers answers;
        answers.then(pick(0)).then(pick(0));
        EXPECT_EQ(importer_->Pobierz(CLSID_Pit37_2000, static_cast<IQuarnDruk*>(form.get())), c.status);
        QStringList messages;
        for (const dialogs::Request& r : answers.asked())
            if (r.type == QLatin1String("message"))
                messages << r.text;
        if (c.messageHas.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(messages.size(), 1);
            for (const QString& part : c.messageHas)
                EXPECT_TRUE(messages.front().contains(part)) << messages.front().toStdString();
        }
        // The boxes after the refused ones were written all the same.
        EXPECT_EQ(form->boxes().contains(112), !c.putBack);
        EXPECT_EQ(form->valuesPut, c.putBack ? QStringList{form->values} : QStringList{});
    }
}

using DeclarationWrites = ImporterWithDeclarations;

// The boxes of the real declarations, through their form objects.
TEST_F(DeclarationWrites, ARefusedWriteAnswersAFailureAndKeepsTheBox)
{
    enum Kind { Amount, Text };
    const struct {
        const char* name;
        CLSID clsid;
        int box;
        Kind kind;
        double amount;
        QString text;
        HRESULT status;
    } cases[] = {
        {"negative income", CLSID_Pit37_2000, 44, Amount, -5, {}, E_INVALIDARG},
        {"income", CLSID_Pit37_2000, 44, Amount, 5, {}, S_OK},
        {"negative as a text", CLSID_Pit37_2000, 44, Text, 0, QStringLiteral("-5"), E_INVALIDARG},
        {"not a number", CLSID_Pit37_2000, 44, Text, 0, QStringLiteral("pięć"), E_INVALIDARG},
        {"no such box", CLSID_Pit37_2000, 4444, Amount, 5, {}, S_OK},
        {"share above 100 %", CLSID_Pit28B_2000, 20, Amount, 100.5, {}, E_INVALIDARG},
        {"share of 100 %", CLSID_Pit28B_2000, 20, Amount, 100, {}, S_OK},
        {"co-ownership above 100 %", CLSID_PitD_2000, 30, Text, 0, QStringLiteral("150"), E_INVALIDARG},
        {"NIP too long", CLSID_Pit37_2000, 1, Text, 0, QStringLiteral("123-456-78-901"), E_INVALIDARG},
        {"NIP with a letter", CLSID_Pit37_2000, 1, Text, 0, QStringLiteral("12A4567890"), E_INVALIDARG},
        {"NIP in digits", CLSID_Pit37_2000, 1, Text, 0, QStringLiteral("1234567890"), S_OK},
        {"NIP with its dashes", CLSID_Pit37_2000, 1, Text, 0, QStringLiteral("123-456-78-90"), S_OK},
        {"empty NIP", CLSID_Pit37_2000, 1, Text, 0, QStringLiteral("---"), S_OK},
        {"a long text", CLSID_Pit37_2000, 12, Text, 0, QString(300, QLatin1Char('x')), S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IQuarnDruk> form;
        ASSERT_EQ(com::createInstance(c.clsid, form), S_OK);
        // A value the box held before, so that "kept" is seen.
        ASSERT_EQ(form->put_Values(c.box == 1 ? QStringLiteral("1=111-111-11-11\r\n")
                                              : QStringLiteral("%1=7\r\n").arg(c.box)),
                  S_OK);
        QString before;
        ASSERT_EQ(form->get_Values(&before), S_OK);
        const HRESULT hr = c.kind == Amount ? form->put_Value(c.box, c.amount) : form->put_StringValue(c.box, c.text);
        EXPECT_EQ(hr, c.status);
        QString after;
        ASSERT_EQ(form->get_Values(&after), S_OK);
        if (FAILED(c.status)) {
            EXPECT_EQ(after, before);
        } else if (c.box != 4444) {
            EXPECT_NE(after, before);
        }
    }
}

} // namespace
} // namespace quarn::movax::test
