// A stand-in for the attachments PIT-O, PIT-D, PIT-M and PIT-C, registered only in the
// tests' registry under their class identifiers. It keeps its boxes in a box model like a real
// form, and its Execute is a modal question of type "attachment" that the test's
// script answers:
//   the request: caption = ShortName, text = its Values at that moment, items = the
//     services it holds ("HelpViewer", "PrintManager", "TaxCalculator", "MOVAX") and
//     "Comments=" followed by its Comments;
//   the reply: Cancel closes it with result 2; otherwise each of `lines` "n=value" is
//     put into box n (a line "#n=text" sets the comment of box n) and the result is
//     `index` (1 when -1); a reply with text "fail" makes Execute fail.
// Its SetDefaultValues puts 11 into box 46 (PIT-O), checks 327 (PIT-D) or puts 1 into
// box 31 (PIT-M, PIT-C).

#include "forms/model/BoxModel.h"
#include "forms/model/CommentList.h"
#include "forms/model/FormLayout.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/Dialogs.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComServer.h"

namespace {

using namespace quarn::forms;

// PIT-O has text boxes 1–9 and the amounts 27, 28, 46 and 47; its SetDefaultValues writes into box
// 46.
FormLayout pitOLayout()
{
    LayoutBuilder b(QStringLiteral("PIT-O"));
    for (int n = 1; n <= 9; ++n)
        b.row().text(n);
    b.row().numeric(27).numeric(28).numeric(46).numeric(47);
    return b.build();
}

// PIT-D has text boxes 1–26 and the radio group 27/227/327, with 327 (oboje) as its default.
FormLayout pitDLayout()
{
    LayoutBuilder b(QStringLiteral("PIT-D"));
    for (int n = 1; n <= 26; ++n)
        b.row().text(n);
    b.row().radio(27, QStringLiteral("podatnik")).radio(227, QStringLiteral("małżonek")).radio(327, QStringLiteral("oboje"));
    b.row().numeric(56).numeric(59).numeric(60).numeric(98).numeric(101).numeric(102);
    return b.build();
}

// PIT-M has text boxes 1–5, the radio group 28/128, and box 31, which its default sets to 1.
FormLayout pitMLayout()
{
    LayoutBuilder b(QStringLiteral("PIT-M"));
    for (int n = 1; n <= 5; ++n)
        b.row().text(n);
    b.row().radio(28, QStringLiteral("obojgu rodzicom")).radio(128, QStringLiteral("tylko jednemu rodzicowi"));
    b.row().numeric(29).numeric(30).numeric(31);
    return b.build();
}

// PIT-C has text boxes 1–4 and amounts 11 and 31; box 31 is also its default target.
FormLayout pitCLayout()
{
    LayoutBuilder b(QStringLiteral("PIT-C"));
    for (int n = 1; n <= 4; ++n)
        b.row().text(n);
    b.row().numeric(11).numeric(31);
    return b.build();
}

// The kind picks the layout, the page count and the default that SetDefaultValues writes.
enum class Kind { PitO, PitD, PitM, PitC };

FormLayout layoutOf(Kind kind)
{
    switch (kind) {
    case Kind::PitO: return pitOLayout();
    case Kind::PitD: return pitDLayout();
    case Kind::PitM: return pitMLayout();
    case Kind::PitC: return pitCLayout();
    }
    // Reached only by a Kind value outside the four enumerators, which then gets an empty layout.
    return {};
}

// Turns any exception thrown by f into E_UNEXPECTED, so that no exception leaves a COM method.
template <class F>
HRESULT guarded(F&& f) noexcept
{
    try {
        return f();
    } catch (...) {
        return E_UNEXPECTED;
    }
}

class FakeAttachment final : public quarn::com::ComObject<IQuarnDruk> {
public:
    // layout_ is declared before boxes_, so it is already built when boxes_ is constructed from
    // it; swapping their declarations would hand BoxModel an unbuilt layout.
    explicit FakeAttachment(Kind kind) : kind_(kind), layout_(layoutOf(kind)), boxes_(layout_)
    {
    }

    // The name is the caption with a prefix, for example "Załącznik PIT-O".
    HRESULT get_FormName(QString* r) override { return set(r, QStringLiteral("Załącznik ") + layout_.caption); }
    HRESULT get_FormFileName(QString* r) override { return set(r, QString()); }
    HRESULT get_HelpFileName(QString* r) override { return set(r, QString()); }
    HRESULT get_Path(QString* r) override { return set(r, QString()); }
    HRESULT get_Values(QString* r) override { return set(r, boxes_.values()); }
    // setValues runs under guarded, so if it throws the caller receives E_UNEXPECTED instead of an
    // exception.
    HRESULT put_Values(QString v) override
    {
        return guarded([&] {
            boxes_.setValues(v);
            return S_OK;
        });
    }
    HRESULT get_Value(int nr, double* r) override { return set(r, boxes_.value(nr)); }
    HRESULT put_Value(int nr, double v) override
    {
        boxes_.setValue(nr, v);
        return S_OK;
    }
    HRESULT get_StringValue(int nr, QString* r) override { return set(r, boxes_.stringValue(nr)); }
    HRESULT put_StringValue(int nr, QString v) override
    {
        boxes_.setStringValue(nr, v);
        return S_OK;
    }
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL* r) override { return set(r, VARIANT_FALSE); }
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL) override { return S_OK; }
    HRESULT get_AutoSelect(VARIANT_BOOL* r) override { return set(r, VARIANT_FALSE); }
    HRESULT put_AutoSelect(VARIANT_BOOL) override { return S_OK; }
    // Page counts are 2 for PIT-O, 4 for PIT-D and 1 for PIT-M and PIT-C.
    HRESULT get_PageCount(int* r) override { return set(r, kind_ == Kind::PitO ? 2 : kind_ == Kind::PitD ? 4 : 1); }
    HRESULT Confirm() override { return S_OK; }
    HRESULT Cancel() override { return S_OK; }
    HRESULT Recalc() override { return S_OK; }
    HRESULT Print(VARIANT_BOOL) override { return S_OK; }
    HRESULT ShowHelp(QString, VARIANT_BOOL* r) override { return set(r, VARIANT_FALSE); }
    // The kind decides what is preset: PIT-O gets box 46 = 11, PIT-D gets radio 327 checked, and
    // both PIT-M and PIT-C get box 31 = 1.
    HRESULT SetDefaultValues() override
    {
        if (kind_ == Kind::PitO)
            boxes_.setValue(46, 11);
        else if (kind_ == Kind::PitD)
            boxes_.setBoolValue(327, true);
        else
            boxes_.setValue(31, 1);
        return S_OK;
    }
    HRESULT Execute(int* result) override;
    // NewExecute shows the same question as Execute, so a test script cannot tell the two calls
    // apart.
    HRESULT NewExecute(int* result) override { return Execute(result); }
    // Each injected service is kept in its own slot; Execute lists the name of every slot that is
    // filled.
    HRESULT get_HelpViewer(IUnknown** r) override { return get(helpViewer_, r); }
    HRESULT put_HelpViewer(IUnknown* v) override { return put(helpViewer_, v); }
    HRESULT get_PrintManager(IUnknown** r) override { return get(printManager_, r); }
    HRESULT put_PrintManager(IUnknown* v) override { return put(printManager_, v); }
    HRESULT get_ShortName(QString* r) override { return set(r, layout_.caption); }
    HRESULT get_Description1(QString* r) override { return set(r, QString()); }
    HRESULT get_Description2(QString* r) override { return set(r, QString()); }
    HRESULT get_Description3(QString* r) override { return set(r, QString()); }
    HRESULT get_TaxCalculator(IUnknown** r) override { return get(taxCalculator_, r); }
    HRESULT put_TaxCalculator(IUnknown* v) override { return put(taxCalculator_, v); }
    HRESULT get_BoolValue(int nr, VARIANT_BOOL* r) override { return set(r, toVariantBool(boxes_.boolValue(nr))); }
    HRESULT put_BoolValue(int nr, VARIANT_BOOL v) override
    {
        boxes_.setBoolValue(nr, fromVariantBool(v));
        return S_OK;
    }
    HRESULT get_Comments(QString* r) override { return set(r, comments_.text()); }
    HRESULT put_Comments(QString v) override
    {
        comments_.setText(v);
        return S_OK;
    }
    HRESULT get_Comment(int nr, QString* r) override { return set(r, comments_.comment(nr)); }
    HRESULT put_Comment(int nr, QString v) override
    {
        comments_.setComment(nr, v);
        return S_OK;
    }
    HRESULT get_MOVAX(IUnknown** r) override { return get(importer_, r); }
    HRESULT put_MOVAX(IUnknown* v) override { return put(importer_, v); }

private:
    // Shared by the getters: with a null result it returns E_POINTER and writes nothing.
    template <class T, class V>
    static HRESULT set(T* result, V value)
    {
        if (!result)
            return E_POINTER;
        *result = value;
        return S_OK;
    }
    // Hands the held service out through copyTo; a null out-pointer gives E_POINTER.
    static HRESULT get(const ComPtr<IUnknown>& held, IUnknown** result)
    {
        if (!result)
            return E_POINTER;
        held.copyTo(result);
        return S_OK;
    }
    // Replaces the held service; putting null empties the slot, so that service no longer appears
    // in Execute's items.
    static HRESULT put(ComPtr<IUnknown>& held, IUnknown* value)
    {
        held = ComPtr<IUnknown>(value);
        return S_OK;
    }

    Kind kind_;
    FormLayout layout_;
    BoxModel boxes_;
    // Comments are kept apart from the boxes, so they do not appear in Values; Execute sends them
    // as a separate item.
    CommentList comments_;
    ComPtr<IUnknown> helpViewer_, printManager_, taxCalculator_, importer_;
};

HRESULT FakeAttachment::Execute(int* result)
{
    // A null result is rejected before any dialog is shown.
    if (!result)
        return E_POINTER;
    return guarded([&]() -> HRESULT {
        using namespace quarn::dialogs;
        Request request;
        request.type = QStringLiteral("attachment");
        request.caption = layout_.caption;
        request.text = boxes_.values();
        // The order of this table fixes the order in which the service names appear in
        // request.items.
        const std::pair<const char*, const ComPtr<IUnknown>*> services[] = {
            {"HelpViewer", &helpViewer_}, {"PrintManager", &printManager_},
            {"TaxCalculator", &taxCalculator_}, {"MOVAX", &importer_}};
        for (const auto& [name, held] : services)
            if (*held)
                request.items << QString::fromLatin1(name);
        // The Comments item is always added after the service names, even when the comments are
        // empty.
        request.items << QStringLiteral("Comments=") + comments_.text();
        // No reply at all, or a reply whose text is "fail", ends Execute with E_UNEXPECTED and
        // leaves the boxes unchanged.
        const std::optional<Reply> reply = ask(request);
        if (!reply || reply->text == QLatin1String("fail"))
            return E_UNEXPECTED;
        // Cancel returns result 2 and applies none of the reply's lines.
        if (reply->answer == Answer::Cancel) {
            *result = 2;
            return S_OK;
        }
        // Each line is split at its first '=': "46=150" puts the text 150 into box 46, and
        // "#46=uwaga" sets the comment of box 46 to uwaga. A number that find does not know is
        // skipped, and lines are applied in order, so a later line wins.
        for (const QString& line : reply->lines) {
            const bool comment = line.startsWith(QLatin1Char('#'));
            const QString body = comment ? line.mid(1) : line;
            const int eq = static_cast<int>(body.indexOf(QLatin1Char('=')));
            const int nr = body.left(eq).toInt();
            const QString value = body.mid(eq + 1);
            if (comment)
                comments_.setComment(nr, value);
            else if (Box* box = boxes_.find(nr))
                boxes_.putValueText(*box, value);
        }
        *result = reply->index >= 0 ? reply->index : 1;
        // By this point result holds the reply's index, or 1 for any negative index.
        return S_OK;
    });
}

// The kind is a template argument, so each class entry gets its own plain factory function to
// point to.
template <Kind kind>
HRESULT create(const IID& riid, void** ppv)
{
    return quarn::com::createObject<FakeAttachment>(riid, ppv, kind);
}

// Each entry pairs a class identifier with a name, a description and the factory for its kind.
const quarn::com::ClassInfo kClasses[] = {
    {CLSID_PitO_2000, "PitO_2000", "Załącznik PIT-O (testowy)", &create<Kind::PitO>},
    {CLSID_PitD_2000, "PitD_2000", "Załącznik PIT-D (testowy)", &create<Kind::PitD>},
    {CLSID_PitM_2000, "PitM_2000", "Załącznik PIT-M (testowy)", &create<Kind::PitM>},
    {CLSID_PitC_2000, "PitC_2000", "Załącznik PIT-C (testowy)", &create<Kind::PitC>},
};

// The server's own identifier and name, together with the four attachment classes it serves.
const quarn::com::ServerInfo kServer{
    {makeGuid("{3A9E51C7-0B2D-4F86-9C14-6E7D2B8A5F31}"), "pit37_test_attachments",
     "pit37_test_attachments Library"},
    kClasses};

} // namespace

// Declares kServer as the component server this library provides.
QUARN_COMPONENT_SERVER(kServer)
