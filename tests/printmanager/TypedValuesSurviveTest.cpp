// Whatever a user types stays as typed: every declaration gets random texts (letters
// with and without Polish marks, digits, the characters the program's own texts use as
// separators: % = ^ * & # $ | ; and quotes) in every text box, digits in every masked
// box and random amounts of every length in every amount box, through its form object
// as the window and the importer write them. The form is then stored in a register,
// reopened into a fresh form object, exported and printed, and each value is found
// unchanged at every step. A box is found by what the form object answers about it,
// so no knowledge of the layouts is built in here.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IQuarnDrukBoxes.h"
#include "tests/formsdb/RecordingHost.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <map>

namespace quarn::test {
namespace {

struct Declaration {
    const char* name;
    CLSID form;
    const char* script;
};

std::ostream& operator<<(std::ostream& out, const Declaration& d)
{
    return out << d.name;
}

const QString kCharacters = QString::fromUtf8("abcxyzABCXYZ0123456789ąćęłńóśźżĄĆĘŁŃÓŚŹŻ %=^*&#$|;\"'.,-/()");

QString randomText(QRandomGenerator& rng, int length)
{
    QString s;
    for (int i = 0; i < length; ++i)
        s += kCharacters.at(rng.bounded(static_cast<int>(kCharacters.size())));
    // A text box keeps what is typed, but a typed text starting or ending in a blank is
    // not what this test is about.
    return s.trimmed().isEmpty() ? QStringLiteral("x") : s.trimmed();
}

// An amount of 1 to 11 whole digits and grosze, as a number of grosze.
qint64 randomGrosze(QRandomGenerator& rng)
{
    const int digits = 1 + rng.bounded(11);
    qint64 whole = 0;
    for (int i = 0; i < digits; ++i)
        whole = whole * 10 + rng.bounded(10);
    return whole * 100 + rng.bounded(100);
}

std::map<int, QString> linesOf(const QString& values)
{
    std::map<int, QString> out;
    for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        out.emplace(line.left(eq).toInt(), line.mid(eq + 1));
    }
    return out;
}

class TypedValuesSurvive : public PrintToPdf, public ::testing::WithParamInterface<Declaration> {
protected:
    TypedValuesSurvive() : PrintToPdf(GetParam().form, "typed") {}

    static void SetUpTestSuite()
    {
        PrintToPdf::SetUpTestSuite();
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so")));
    }

    // The boxes the user types into, by what the form object answers: a text box keeps
    // any text, an amount box takes an amount, a masked box shows its blanks.
    struct Boxes {
        QList<int> texts, amounts, masked;
    };
    Boxes inputBoxes()
    {
        Boxes out;
        QString empty, computed;
        EXPECT_EQ(form->put_Values(QString()), S_OK);
        EXPECT_EQ(form->get_Values(&empty), S_OK);
        ComPtr<IQuarnDrukBoxes> described;
        EXPECT_EQ(form->QueryInterface(IID_IQuarnDrukBoxes, described.putVoid()), S_OK);
        EXPECT_EQ(described->get_ComputedBoxes(&computed), S_OK);
        const QStringList notTyped = computed.split(u',');
        for (const auto& [number, text] : linesOf(empty)) {
            if (number >= 1000 || notTyped.contains(QString::number(number)))
                continue;
            QString shown;
            if (form->put_StringValue(number, QStringLiteral("Ab")) == S_OK && form->get_StringValue(number, &shown) == S_OK
                && shown == QLatin1String("Ab"))
                out.texts << number;
            else if (form->put_Value(number, 1.25) == S_OK && form->get_StringValue(number, &shown) == S_OK
                     && (shown == QLatin1String("1,25") || shown == QLatin1String("1.25")))
                out.amounts << number;
            else if (form->put_StringValue(number, QString()) == S_OK && form->get_StringValue(number, &shown) == S_OK
                     && shown.contains(u'_'))
                out.masked << number;
        }
        EXPECT_EQ(form->put_Values(QString()), S_OK);
        return out;
    }
};

TEST_P(TypedValuesSurvive, StoredReopenedExportedAndPrinted)
{
    const Boxes boxes = inputBoxes();
    ASSERT_GT(boxes.texts.size() + boxes.amounts.size(), 3);
    // A failure names its seed; ZEFO_TEST_SEED runs that case again.
    const quint32 seed = qEnvironmentVariableIsSet("ZEFO_TEST_SEED")
                             ? qEnvironmentVariable("ZEFO_TEST_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator rng(seed);

    // Typed: texts (every tenth at a length a box line can hardly take), masked boxes
    // filled with digits, amounts; an amount a box refuses leaves it as it was.
    std::map<int, QString> texts, masked;
    std::map<int, qint64> amounts;
    for (int n : boxes.texts) {
        texts[n] = randomText(rng, rng.bounded(10) == 0 ? 250 : 1 + rng.bounded(24));
        ASSERT_EQ(form->put_StringValue(n, texts[n]), S_OK) << n;
    }
    for (int n : boxes.masked) {
        QString shown;
        ASSERT_EQ(form->get_StringValue(n, &shown), S_OK);
        QString digits;
        for (const QChar c : shown)
            digits += c == u'_' ? QChar(u'0' + rng.bounded(10)) : c;
        if (form->put_StringValue(n, digits) == S_OK)
            masked[n] = digits;
    }
    for (int n : boxes.amounts) {
        const qint64 grosze = randomGrosze(rng);
        const HRESULT hr = form->put_Value(n, static_cast<double>(grosze) / 100);
        ASSERT_TRUE(hr == S_OK || hr == E_INVALIDARG) << n;
        if (hr == S_OK)
            amounts[n] = grosze;
    }
    ASSERT_EQ(form->Recalc(), S_OK);
    QString typed;
    ASSERT_EQ(form->get_Values(&typed), S_OK);
    // What the rules recompute may change an amount (a deduction kept within its
    // income), never a text: the texts are checked in the form as typed.
    const auto expectTexts = [&](IQuarnDruk* f, const char* step) {
        for (const auto& [n, text] : texts) {
            QString got;
            EXPECT_EQ(f->get_StringValue(n, &got), S_OK);
            EXPECT_EQ(got, text) << step << ", poz. " << n;
        }
        for (const auto& [n, text] : masked) {
            QString got;
            EXPECT_EQ(f->get_StringValue(n, &got), S_OK);
            EXPECT_EQ(got, text) << step << ", poz. " << n;
        }
    };
    expectTexts(form.get(), "typed");
    // Amounts the rules left alone read back to the grosz.
    std::map<int, QString> before = linesOf(typed);
    int amountsKept = 0;
    for (const auto& [n, grosze] : amounts) {
        double got = 0;
        ASSERT_EQ(form->get_Value(n, &got), S_OK);
        amountsKept += std::llround(got * 100) == grosze;
    }
    EXPECT_GT(amountsKept, 0);

    // Stored and reopened into a fresh form object.
    QTemporaryDir data;
    ComPtr<IFormsDatabase> db;
    ASSERT_EQ(com::createInstance(CLSID_FormsDatabase, db), S_OK);
    const ComPtr<RecordingHost> host(new RecordingHost);
    ASSERT_EQ(db->put_Host(host.get()), S_OK);
    ASSERT_EQ(db->put_DataPath(data.path() + u'/'), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(db->AddForm(form.get(), &ok), S_OK);
    ASSERT_TRUE(fromVariantBool(ok));
    QString id;
    ASSERT_EQ(db->get_Identifier(0, &id), S_OK);
    ComPtr<IQuarnDruk> reopened;
    ASSERT_EQ(com::createInstance(GetParam().form, reopened), S_OK);
    ASSERT_EQ(db->LoadForm(id, reopened.get(), &ok), S_OK);
    ASSERT_TRUE(fromVariantBool(ok));
    ASSERT_EQ(reopened->Recalc(), S_OK);
    QString again;
    ASSERT_EQ(reopened->get_Values(&again), S_OK);
    EXPECT_EQ(again, typed);
    expectTexts(reopened.get(), "reopened");

    // Exported: the register's text of the form is the form's own.
    QString exported;
    ASSERT_EQ(db->get_StoredValues(id, &exported), S_OK);
    EXPECT_EQ(linesOf(exported), before);

    // Printed from the reopened form: every text a box prints is on the page. (A box
    // the script prints only under a condition, and the longest texts, which the print
    // may shorten with a warning, are left out.)
    form = reopened;
    printWithF8();
    // Laid out as on the page: the plain text joins a line ending in "-" with the next.
    const QString page = withoutBlanks(pdfLayoutText());
    const QString script =
        QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/data/program/") + QLatin1String(GetParam().script)));
    int printed = 0;
    for (const auto& [n, text] : texts) {
        if (text.size() > 24 || !script.contains(QRegularExpression(QStringLiteral("(^|\\r\\n)P%1=").arg(n))))
            continue;
        EXPECT_TRUE(page.contains(withoutBlanks(text))) << "poz. " << n << ": " << text.toStdString();
        ++printed;
    }
    EXPECT_GT(printed, 0);
}

INSTANTIATE_TEST_SUITE_P(Declarations, TypedValuesSurvive,
                         ::testing::Values(Declaration{"pit37", CLSID_Pit37_2000, "pit-37.scr"},
                                           Declaration{"pit36", CLSID_Pit36_2000, "pit-36.scr"},
                                           Declaration{"pit40", CLSID_Pit40_2000, "pit-40.scr"},
                                           Declaration{"pit28", CLSID_Pit28_2000, "pit-28.scr"},
                                           Declaration{"pit28a", CLSID_Pit28A_2000, "pit-28a.scr"},
                                           Declaration{"pit28b", CLSID_Pit28B_2000, "pit-28b.scr"},
                                           Declaration{"pit16a", CLSID_Pit16A_2000, "pit-16a.scr"},
                                           Declaration{"pitd", CLSID_PitD_2000, "pit-d.scr"},
                                           Declaration{"pito", CLSID_PitO_2000, "pit-o.scr"},
                                           Declaration{"pitm", CLSID_PitM_2000, "pit-m.scr"},
                                           Declaration{"pitc", CLSID_PitC_2000, "pit-c.scr"}),
                         [](const ::testing::TestParamInfo<Declaration>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::test
