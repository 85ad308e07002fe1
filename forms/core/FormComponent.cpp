/*
 * Implements the form object's interface for one declaration type, over a Form and, when one can
 * be had, its window. The constructor picks the declaration: the window module's if it has one,
 * otherwise the class's own. It then tries to build the window. Every member runs inside guarded
 * and reads or changes the form's boxes and settings through form_. Members that need a window go
 * through requireWindow, and settings the window shows are written to the form first and then
 * passed on. Attachments kept in the return's boxes are handed out as new form objects filled from
 * those boxes.
 */
#include "FormComponent.h"

#include "FormWindows.h"

#include "forms/model/AttachmentText.h"
#include "platform/WindowModule.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Guarded.h"

#include <cmath>
#include <stdexcept>

namespace quarn::forms {
namespace {

using com::guarded;
using com::out;

// Hands out an object reference as IUnknown (its identity), with a reference taken.
template <class I>
void putObject(I* object, IUnknown** result)
{
    // The slot is cleared first, so a null object or a failed QueryInterface hands back null
    // rather than whatever the caller's pointer held.
    IUnknown*& slot = out(result);
    slot = nullptr;
    if (object)
        object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&slot));
}

} // namespace

FormComponent::FormComponent(const FormClass& formClass)
{
    // The class's own factory is required even where the window module would supply the
    // declaration, because it is the fallback used below.
    if (!formClass.makeDeclaration)
        throw std::invalid_argument("form class without a declaration");
    // Windows need the application object of a window program; without one (or when
    // the window side cannot be had) the form has no window and the members that need
    // one fail.
    const FormWindows* windows = windowProgram() ? formWindows() : nullptr;
    std::unique_ptr<Declaration> declaration;
    // The window module's declaration is taken when it has one for this clsid. For a class it does
    // not know it returns null, and then the class's own factory makes the declaration.
    if (windows && windows->makeDeclaration)
        declaration = windows->makeDeclaration(formClass.clsid);
    form_ = std::make_unique<Form>(formClass, declaration ? std::move(declaration) : formClass.makeDeclaration());
    if (windows) {
        try {
            // A window that fails to build leaves window_ empty: the form still works, and only
            // the members that call requireWindow fail.
            window_ = windows->makeWindow(*form_, this);
        } catch (...) {
            window_.reset();
        }
    }
}

FormComponent::~FormComponent()
{
    // The window goes first, before the form it was built on, and a failure while tearing it down
    // is swallowed so the destructor does not throw.
    try {
        window_.reset();
    } catch (...) {
    }
}

FormWindow& FormComponent::requireWindow() const
{
    // This throw becomes the failure result through guarded in Confirm, Cancel, Print, Execute and
    // NewExecute.
    if (!window_)
        throw std::logic_error("the form has no window");
    return *window_;
}

HRESULT FormComponent::get_FormName(QString* result)
{
    return guarded([&] { out(result) = form_->formName(); });
}

HRESULT FormComponent::get_FormFileName(QString* result)
{
    return guarded([&] { out(result) = form_->formFileName(); });
}

HRESULT FormComponent::get_HelpFileName(QString* result)
{
    return guarded([&] { out(result) = form_->helpFileName(); });
}

HRESULT FormComponent::get_Path(QString* result)
{
    // The path comes from Form itself, not from this form, so every form object gives the same
    // one.
    return guarded([&] { out(result) = Form::path(); });
}

HRESULT FormComponent::get_Values(QString* result)
{
    return guarded([&] { out(result) = form_->boxes().values(); });
}

HRESULT FormComponent::put_Values(QString value)
{
    return guarded([&] { form_->boxes().setValues(value); });
}

HRESULT FormComponent::get_Value(int Nr, double* result)
{
    return guarded([&] { out(result) = form_->boxes().value(Nr); });
}

HRESULT FormComponent::put_Value(int Nr, double value)
{
    return guarded([&] {
        if (!std::isfinite(value))
            throw std::invalid_argument("not a number");
        // A box that refuses the amount (a sign it cannot take, above its maximum)
        // keeps what it held, and the caller learns so.
        const Box* b = form_->boxes().find(Nr);
        // A number no box has is no failure: b is null, setValue is not reached, and S_OK comes
        // back with nothing changed.
        return b && b->kind() == BoxKind::Numeric && !form_->boxes().setValue(Nr, value) ? E_INVALIDARG : S_OK;
    });
}

HRESULT FormComponent::get_StringValue(int Nr, QString* result)
{
    return guarded([&] { out(result) = form_->boxes().stringValue(Nr); });
}

HRESULT FormComponent::put_StringValue(int Nr, QString value)
{
    // A text the box cannot take whole (no number for an amount, more than a mask holds)
    // leaves the box as it was, and the caller learns so.
    return guarded([&] {
        BoxModel& boxes = form_->boxes();
        // fitsWhole is asked first, so a text the box would cut is never partly written.
        return boxes.fitsWhole(Nr, value) && boxes.setStringValue(Nr, value) ? S_OK : E_INVALIDARG;
    });
}

HRESULT FormComponent::get_CalcButtonsVisible(VARIANT_BOOL* result)
{
    return guarded([&] { out(result) = toVariantBool(form_->calcButtonsVisible()); });
}

HRESULT FormComponent::put_CalcButtonsVisible(VARIANT_BOOL value)
{
    return guarded([&] {
        form_->setCalcButtonsVisible(fromVariantBool(value));
        // The window gets the value read back from the form, so both show what the form kept.
        if (window_)
            window_->applyCalcButtonsVisible(form_->calcButtonsVisible());
    });
}

HRESULT FormComponent::get_AutoSelect(VARIANT_BOOL* result)
{
    return guarded([&] { out(result) = toVariantBool(form_->autoSelect()); });
}

HRESULT FormComponent::put_AutoSelect(VARIANT_BOOL value)
{
    return guarded([&] {
        form_->setAutoSelect(fromVariantBool(value));
        if (window_)
            window_->applyAutoSelect(form_->autoSelect());
    });
}

HRESULT FormComponent::get_PageCount(int* result)
{
    return guarded([&] { out(result) = form_->pageCount(); });
}

HRESULT FormComponent::Confirm()
{
    return guarded([&] { requireWindow().confirm(); });
}

HRESULT FormComponent::Cancel()
{
    return guarded([&] { requireWindow().cancel(); });
}

HRESULT FormComponent::Recalc()
{
    return guarded([&] { form_->recalc(); });
}

HRESULT FormComponent::Print(VARIANT_BOOL)
{
    // Preview is not used: the print manager's own window offers the preview.
    return guarded([&] { requireWindow().print(); });
}

HRESULT FormComponent::ShowHelp(QString aHelpFileName, VARIANT_BOOL* result)
{
    return guarded([&] {
        VARIANT_BOOL& r = out(result);
        r = toVariantBool(form_->showHelp(aHelpFileName));
    });
}

HRESULT FormComponent::SetDefaultValues()
{
    return guarded([&] { form_->setDefaultValues(); });
}

HRESULT FormComponent::Execute(int* result)
{
    return guarded([&] {
        int& r = out(result);
        FormWindow& w = requireWindow();
        // The spouse's-return request is cleared before the window runs, so a later
        // TakeSpouseReturn sees only a request made during this run.
        form_->setSpouseReturnWanted(false);
        r = w.execute();
    });
}

HRESULT FormComponent::NewExecute(int* result)
{
    return guarded([&] {
        int& r = out(result);
        FormWindow& w = requireWindow();
        // The same as Execute, except that the form's prepareNew runs before the flag is cleared
        // and the window is shown.
        form_->prepareNew();
        form_->setSpouseReturnWanted(false);
        r = w.execute();
    });
}

HRESULT FormComponent::get_HelpViewer(IUnknown** result)
{
    return guarded([&] { putObject(form_->helpViewer(), result); });
}

HRESULT FormComponent::put_HelpViewer(IUnknown* value)
{
    return guarded([&] { form_->setHelpViewer(value); });
}

HRESULT FormComponent::get_PrintManager(IUnknown** result)
{
    return guarded([&] { putObject(form_->printManager(), result); });
}

HRESULT FormComponent::put_PrintManager(IUnknown* value)
{
    return guarded([&] { form_->setPrintManager(value); });
}

HRESULT FormComponent::get_ShortName(QString* result)
{
    return guarded([&] { out(result) = form_->shortName(); });
}

HRESULT FormComponent::get_Description1(QString* result)
{
    return guarded([&] { out(result) = form_->description(0); });
}

HRESULT FormComponent::get_Description2(QString* result)
{
    return guarded([&] { out(result) = form_->description(1); });
}

HRESULT FormComponent::get_Description3(QString* result)
{
    return guarded([&] { out(result) = form_->description(2); });
}

HRESULT FormComponent::get_TaxCalculator(IUnknown** result)
{
    return guarded([&] { putObject(form_->taxCalculator(), result); });
}

HRESULT FormComponent::put_TaxCalculator(IUnknown* value)
{
    return guarded([&] { form_->setTaxCalculator(value); });
}

HRESULT FormComponent::get_BoolValue(int Nr, VARIANT_BOOL* result)
{
    return guarded([&] { out(result) = toVariantBool(form_->boxes().boolValue(Nr)); });
}

HRESULT FormComponent::put_BoolValue(int Nr, VARIANT_BOOL value)
{
    return guarded([&] { form_->boxes().setBoolValue(Nr, fromVariantBool(value)); });
}

HRESULT FormComponent::get_Comments(QString* result)
{
    return guarded([&] { out(result) = form_->comments().text(); });
}

HRESULT FormComponent::put_Comments(QString value)
{
    return guarded([&] { form_->comments().setText(value); });
}

HRESULT FormComponent::get_Comment(int Nr, QString* result)
{
    return guarded([&] { out(result) = form_->comments().comment(Nr); });
}

HRESULT FormComponent::put_Comment(int Nr, QString value)
{
    return guarded([&] { form_->comments().setComment(Nr, value); });
}

HRESULT FormComponent::get_MOVAX(IUnknown** result)
{
    return guarded([&] { putObject(form_->importer(), result); });
}

HRESULT FormComponent::put_MOVAX(IUnknown* value)
{
    return guarded([&] { form_->setImporter(value); });
}

HRESULT FormComponent::get_ChangeSink(IUnknown** result)
{
    return guarded([&] { putObject(form_->changeSink(), result); });
}

HRESULT FormComponent::put_ChangeSink(IUnknown* value)
{
    return guarded([&] { form_->setChangeSink(value); });
}

HRESULT FormComponent::get_OfficeChooser(IUnknown** result)
{
    return guarded([&] { putObject(form_->officeChooser(), result); });
}

HRESULT FormComponent::put_OfficeChooser(IUnknown* value)
{
    return guarded([&] { form_->setOfficeChooser(value); });
}

HRESULT FormComponent::get_Unsaved(VARIANT_BOOL* result)
{
    return guarded([&] { out(result) = toVariantBool(form_->unsaved()); });
}

HRESULT FormComponent::put_Unsaved(VARIANT_BOOL value)
{
    return guarded([&] { form_->setUnsaved(fromVariantBool(value)); });
}

HRESULT createFormComponent(const FormClass& formClass, const IID& riid, void** ppv)
{
    return com::createObject<FormComponent>(riid, ppv, formClass);
}

HRESULT FormComponent::Check(QString* result)
{
    return guarded([&] {
        // There is one line per finding, each ended with CR LF; with no findings the result is an
        // empty string.
        QString lines;
        for (const CheckFinding& f : runChecks(form_->boxes(), form_->declaration().checks()))
            lines += f.line() + QStringLiteral("\r\n");
        out(result) = lines;
    });
}

HRESULT FormComponent::get_RefusedValues(QString* result)
{
    return guarded([&] {
        // The lines have the same format as in Check, but they hold the findings refusedFindings
        // gives for the boxes.
        QString lines;
        for (const CheckFinding& f : refusedFindings(form_->boxes()))
            lines += f.line() + QStringLiteral("\r\n");
        out(result) = lines;
    });
}

HRESULT FormComponent::get_ComputedBoxes(QString* result)
{
    return guarded([&] {
        QStringList numbers;
        const BoxModel& boxes = form_->boxes();
        // Every box whose role is other than Input is listed in the model's order, joined by
        // commas without spaces; a form with no such box gives an empty string.
        for (int i = 0; i < boxes.count(); ++i)
            if (boxes.at(i).role() != BoxRole::Input)
                numbers << QString::number(boxes.at(i).number());
        out(result) = numbers.join(QLatin1Char(','));
    });
}

HRESULT FormComponent::Attach(QString shortName, int ordinal, QString values)
{
    // The declaration's answer is kept apart from guarded's own result. A failure inside the call
    // wins; otherwise Done, Unknown and Failed become S_OK, E_INVALIDARG and E_FAIL.
    HRESULT status = S_OK;
    const HRESULT hr = guarded([&] {
        switch (form_->declaration().attachValues(*form_, shortName, ordinal, values)) {
        case Declaration::Attached::Done: status = S_OK; break;
        case Declaration::Attached::Unknown: status = E_INVALIDARG; break;
        case Declaration::Attached::Failed: status = E_FAIL; break;
        }
    });
    return FAILED(hr) ? hr : status;
}

HRESULT FormComponent::CompareWays(QString format, QString* result)
{
    return guarded([&]() -> HRESULT {
        QString& text = out(result);
        const bool json = format == QLatin1String("json");
        // Any format other than json or text is refused before the declaration is asked.
        if (!json && format != QLatin1String("text"))
            return E_INVALIDARG;
        std::optional<TaxationComparison> comparison;
        // A failing comparison puts its message into the result text and gives E_FAIL, so the
        // caller has the reason to show.
        try {
            comparison = form_->declaration().compareWays(*form_);
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
            return E_FAIL;
        }
        // A declaration that gives no comparison does not offer one, which is reported as
        // E_NOTIMPL.
        if (!comparison)
            return E_NOTIMPL;
        text = json ? comparisonJson(*comparison) : comparisonText(*comparison);
        return S_OK;
    });
}

HRESULT FormComponent::TakeSpouseReturn(QString* result)
{
    return guarded([&] {
        QString& values = out(result);
        // The spouse's return is given once: the flag is cleared whatever it held, so a second
        // call gives an empty string.
        values = form_->spouseReturnWanted() ? form_->declaration().spouseOwnReturn(*form_) : QString();
        form_->setSpouseReturnWanted(false);
    });
}

std::vector<Declaration::KeptAttachment> FormComponent::filledAttachments() const
{
    std::vector<Declaration::KeptAttachment> filled;
    for (const Declaration::KeptAttachment& kept : form_->declaration().keptAttachments())
        if (!form_->boxes().stringValue(kAttachmentValuesBox + kept.index).trimmed().isEmpty())
            filled.push_back(kept);
    return filled;
}

HRESULT FormComponent::get_AttachmentCount(int* result)
{
    return guarded([&] { out(result) = static_cast<int>(filledAttachments().size()); });
}

HRESULT FormComponent::get_Attachment(int index, IUnknown** result)
{
    return guarded([&]() -> HRESULT {
        IUnknown*& slot = out(result);
        slot = nullptr;
        // index counts filled attachments only. With kept attachments 0, 1 and 2 where 1 is empty,
        // AttachmentCount is 2 and index 1 gives attachment 2.
        const std::vector<Declaration::KeptAttachment> filled = filledAttachments();
        if (index < 0 || index >= static_cast<int>(filled.size()))
            return E_INVALIDARG;
        const Declaration::KeptAttachment& kept = filled[static_cast<std::size_t>(index)];
        ComPtr<IQuarnDruk> attachment;
        // A creation that reports success but gives no object is turned into E_NOINTERFACE.
        if (const HRESULT hr = com::createInstance(kept.clsid, attachment); FAILED(hr) || !attachment)
            return FAILED(hr) ? hr : E_NOINTERFACE;
        const BoxModel& boxes = form_->boxes();
        // The values are unpacked from the text stored in the return's box before they go in, and
        // the comments come next from the matching comments box. If either fill fails, its result
        // is returned and no object is handed out.
        if (const HRESULT hr = attachment->put_Values(unpackAttachmentValues(boxes.stringValue(kAttachmentValuesBox + kept.index)));
            FAILED(hr))
            return hr;
        if (const HRESULT hr = attachment->put_Comments(boxes.stringValue(kAttachmentCommentsBox + kept.index)); FAILED(hr))
            return hr;
        // The object is handed out as IUnknown only after both fills have succeeded.
        putObject(attachment.get(), result);
        return S_OK;
    });
}

} // namespace quarn::forms
