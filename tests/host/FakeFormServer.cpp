// Form components for tests of the main window, registered under the PIT-37 and PIT-40
// class identifiers in the tests' own registry. They keep their boxes as "n=v" lines
// and end every run at once, with the result the test asks for through the environment:
//   ZEFO_TEST_FORM_RESULT  the result of NewExecute/Execute (default 1)
//   ZEFO_TEST_FORM_NAME    the surname NewExecute puts into box 12 (default Kowalski)
//   ZEFO_TEST_FORM_EDIT    a surname Execute puts into box 12
//   ZEFO_TEST_FORM_ASK     when set, Execute asks the test's dialog script a question
//                          of type "form run" while the form is open (the test acts then)
//   ZEFO_TEST_FORM_SPOUSE  when set, the run asked for the spouse's own return: a form
//                          of the same type with this surname in box 12

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnDrukWays.h"
#include "platform/Dialogs.h"
#include "platform/com/ComServer.h"

#include <QMap>

namespace {

// An empty variable counts as unset, so for example an empty ZEFO_TEST_FORM_RESULT still yields 1.
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// ShortName is a char array with static storage, as kPit37 and kPit40 are. Each array gives its
// own class with one shared body. Every box is stored as text keyed by its number.
template <const char* ShortName>
class FakeForm final : public quarn::com::ComObject<IQuarnDruk, IQuarnDrukWays> {
public:
    // The comma operator stores the result and then returns S_OK; most getters and setters below
    // use the same form.
    HRESULT get_FormName(QString* r) override { return *r = QString::fromUtf8(ShortName), S_OK; }
    HRESULT get_FormFileName(QString* r) override { return *r = QString(), S_OK; }
    HRESULT get_HelpFileName(QString* r) override { return *r = QString(), S_OK; }
    HRESULT get_Path(QString* r) override { return *r = QString(), S_OK; }
    // QMap iterates in ascending key order, so the text is sorted by box number: boxes 13 "Jan"
    // and 12 "Kowalski" give "12=Kowalski\r\n13=Jan\r\n".
    HRESULT get_Values(QString* r) override
    {
        QString text;
        for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
            text += QStringLiteral("%1=%2\r\n").arg(it.key()).arg(it.value());
        *r = text;
        return S_OK;
    }
    // Replaces every box. A line with no '=' or starting with '=' is skipped, a non-numeric key
    // becomes box 0, a later duplicate wins, and only the first '=' splits, so values may contain
    // '='.
    HRESULT put_Values(QString v) override
    {
        boxes_.clear();
        for (const QString& line : v.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                boxes_[line.left(eq).toInt()] = line.mid(eq + 1);
        }
        return S_OK;
    }
    HRESULT get_Value(int, double* r) override { return *r = 0, S_OK; }
    HRESULT put_Value(int, double) override { return S_OK; }
    // A box never set reads as an empty string.
    HRESULT get_StringValue(int nr, QString* r) override { return *r = boxes_.value(nr), S_OK; }
    HRESULT put_StringValue(int nr, QString v) override { return boxes_[nr] = v, S_OK; }
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL* r) override { return *r = VARIANT_FALSE, S_OK; }
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL) override { return S_OK; }
    HRESULT get_AutoSelect(VARIANT_BOOL* r) override { return *r = VARIANT_FALSE, S_OK; }
    HRESULT put_AutoSelect(VARIANT_BOOL) override { return S_OK; }
    HRESULT get_PageCount(int* r) override { return *r = 1, S_OK; }
    HRESULT Confirm() override { return S_OK; }
    HRESULT Cancel() override { return S_OK; }
    HRESULT Recalc() override { return S_OK; }
    HRESULT Print(VARIANT_BOOL) override { return S_OK; }
    HRESULT ShowHelp(QString, VARIANT_BOOL* r) override { return *r = VARIANT_FALSE, S_OK; }
    HRESULT SetDefaultValues() override { return S_OK; }
    // Unlike NewExecute, the boxes already present are kept. The edit is applied before the
    // question, so the question carries the edited surname.
    HRESULT Execute(int* r) override
    {
        const QString edit = qEnvironmentVariable("ZEFO_TEST_FORM_EDIT");
        if (!edit.isEmpty())
            boxes_[12] = edit;
        if (qEnvironmentVariableIsSet("ZEFO_TEST_FORM_ASK"))
            quarn::dialogs::ask(quarn::dialogs::Request{QStringLiteral("form run"), QString::fromUtf8(ShortName),
                                                        boxes_.value(12), quarn::dialogs::Kind::Information, {}});
        return finishRun(r);
    }
    HRESULT NewExecute(int* r) override
    {
        // Anything put in before the run is lost; only boxes 12 and 13 are filled.
        boxes_.clear();
        boxes_[12] = env("ZEFO_TEST_FORM_NAME", QStringLiteral("Kowalski"));
        boxes_[13] = QStringLiteral("Jan");
        return finishRun(r);
    }
    HRESULT get_HelpViewer(IUnknown** r) override { return *r = nullptr, S_OK; }
    HRESULT put_HelpViewer(IUnknown* v) override { return services_ += v ? 1 : 0, S_OK; }
    HRESULT get_PrintManager(IUnknown** r) override { return *r = nullptr, S_OK; }
    HRESULT put_PrintManager(IUnknown*) override { return S_OK; }
    HRESULT get_ShortName(QString* r) override { return *r = QString::fromUtf8(ShortName), S_OK; }
    // Box 125 is filled only through put_Values or put_StringValue, since neither run sets it.
    HRESULT get_Description1(QString* r) override { return *r = boxes_.value(12), S_OK; }
    HRESULT get_Description2(QString* r) override { return *r = boxes_.value(13), S_OK; }
    HRESULT get_Description3(QString* r) override { return *r = boxes_.value(125), S_OK; }
    HRESULT get_TaxCalculator(IUnknown** r) override { return *r = nullptr, S_OK; }
    HRESULT put_TaxCalculator(IUnknown*) override { return S_OK; }
    HRESULT get_BoolValue(int nr, VARIANT_BOOL* r) override
    {
        // True only for exactly "X"; put_BoolValue stores "X" or an empty string, so the two
        // round-trip.
        return *r = boxes_.value(nr) == QLatin1String("X") ? VARIANT_TRUE : VARIANT_FALSE, S_OK;
    }
    HRESULT put_BoolValue(int nr, VARIANT_BOOL v) override
    {
        return boxes_[nr] = fromVariantBool(v) ? QStringLiteral("X") : QString(), S_OK;
    }
    HRESULT get_Comments(QString* r) override { return *r = comments_, S_OK; }
    HRESULT put_Comments(QString v) override { return comments_ = v, S_OK; }
    HRESULT get_Comment(int, QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_Comment(int, QString) override { return S_OK; }
    HRESULT get_MOVAX(IUnknown** r) override { return *r = nullptr, S_OK; }
    HRESULT put_MOVAX(IUnknown*) override { return S_OK; }
    // Callers must cope with this method reporting that it is not implemented.
    HRESULT CompareWays(QString, QString*) override { return E_NOTIMPL; }
    HRESULT TakeSpouseReturn(QString* r) override
    {
        // An empty variable gives an empty answer. Otherwise the text is in put_Values form, so it
        // can be loaded into a second form of the same type.
        const QString spouse = qEnvironmentVariable("ZEFO_TEST_FORM_SPOUSE");
        *r = spouse.isEmpty() ? QString() : QStringLiteral("12=%1\r\n13=Anna\r\n").arg(spouse);
        return S_OK;
    }

private:
    HRESULT finishRun(int* r)
    {
        *r = env("ZEFO_TEST_FORM_RESULT", QStringLiteral("1")).toInt();
        return S_OK;
    }

    QMap<int, QString> boxes_;
    QString comments_;
    int services_ = 0;
};

constexpr char kPit37[] = "PIT-37";
constexpr char kPit40[] = "PIT-40";

// Each entry ties a class identifier to its registry name, description and the creator of the
// matching FakeForm instance.
const quarn::com::ClassInfo kClasses[] = {
    {CLSID_Pit37_2000, "Pit37_2000", "Formularz testowy PIT-37", &quarn::com::creator<FakeForm<kPit37>>},
    {CLSID_Pit40_2000, "Pit40_2000", "Formularz testowy PIT-40", &quarn::com::creator<FakeForm<kPit40>>},
};
// Library identifier of this test server, paired with kClasses in kServer.
constexpr GUID LIBID_testforms = makeGuid("{2B9E4F70-61C3-4D8A-A5E2-0C7B19F3D456}");
const quarn::com::ServerInfo kServer{{LIBID_testforms, "testforms", "testforms Library"}, kClasses};

} // namespace

QUARN_COMPONENT_SERVER(kServer)
