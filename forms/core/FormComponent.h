#pragma once
// The component object of one declaration type: the form object interface over the
// form's model and window. Every member catches every failure and returns
// E_UNEXPECTED; box access by a number no box has is no failure. The interface is
// served by the component itself, so any reference to it keeps the form alive.

#include "forms/model/Form.h"
#include "forms/model/FormClass.h"
#include "FormWindow.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnDrukBoxes.h"
#include "interfaces/IQuarnDrukChanges.h"
#include "interfaces/IQuarnOfficeDirectory.h"
#include "interfaces/IQuarnDrukCheck.h"
#include "interfaces/IQuarnDrukReturn.h"
#include "interfaces/IQuarnDrukWays.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace quarn::forms {

class FormComponent final
    : public com::ComObject<IQuarnDruk, IQuarnDrukCheck, IQuarnDrukBoxes, IQuarnDrukWays, IQuarnDrukChanges,
                            IQuarnDrukReturn, IQuarnDrukOffices> {
public:
    explicit FormComponent(const FormClass& formClass);
    ~FormComponent() override;

    Form& form() { return *form_; }
    FormWindow* window() const { return window_.get(); }

    HRESULT get_FormName(QString* result) override;
    HRESULT get_FormFileName(QString* result) override;
    HRESULT get_HelpFileName(QString* result) override;
    HRESULT get_Path(QString* result) override;
    HRESULT get_Values(QString* result) override;
    HRESULT put_Values(QString value) override;
    HRESULT get_Value(int Nr, double* result) override;
    HRESULT put_Value(int Nr, double value) override;
    HRESULT get_StringValue(int Nr, QString* result) override;
    HRESULT put_StringValue(int Nr, QString value) override;
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL* result) override;
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL value) override;
    HRESULT get_AutoSelect(VARIANT_BOOL* result) override;
    HRESULT put_AutoSelect(VARIANT_BOOL value) override;
    HRESULT get_PageCount(int* result) override;
    HRESULT Confirm() override;
    HRESULT Cancel() override;
    HRESULT Recalc() override;
    HRESULT Print(VARIANT_BOOL Preview) override;
    HRESULT ShowHelp(QString aHelpFileName, VARIANT_BOOL* result) override;
    HRESULT SetDefaultValues() override;
    HRESULT Execute(int* result) override;
    HRESULT NewExecute(int* result) override;
    HRESULT get_HelpViewer(IUnknown** result) override;
    HRESULT put_HelpViewer(IUnknown* value) override;
    HRESULT get_PrintManager(IUnknown** result) override;
    HRESULT put_PrintManager(IUnknown* value) override;
    HRESULT get_ShortName(QString* result) override;
    HRESULT get_Description1(QString* result) override;
    HRESULT get_Description2(QString* result) override;
    HRESULT get_Description3(QString* result) override;
    HRESULT get_TaxCalculator(IUnknown** result) override;
    HRESULT put_TaxCalculator(IUnknown* value) override;
    HRESULT get_BoolValue(int Nr, VARIANT_BOOL* result) override;
    HRESULT put_BoolValue(int Nr, VARIANT_BOOL value) override;
    HRESULT get_Comments(QString* result) override;
    // IQuarnDrukCheck
    HRESULT Check(QString* result) override;
    // IQuarnDrukBoxes
    HRESULT get_ComputedBoxes(QString* result) override;
    HRESULT get_RefusedValues(QString* result) override;
    HRESULT Attach(QString shortName, int ordinal, QString values) override;
    // IQuarnDrukWays
    HRESULT CompareWays(QString format, QString* result) override;
    HRESULT TakeSpouseReturn(QString* result) override;
    // IQuarnDrukChanges
    HRESULT get_ChangeSink(IUnknown** result) override;
    HRESULT put_ChangeSink(IUnknown* value) override;
    // IQuarnDrukOffices
    HRESULT get_OfficeChooser(IUnknown** result) override;
    HRESULT put_OfficeChooser(IUnknown* value) override;
    HRESULT get_Unsaved(VARIANT_BOOL* result) override;
    HRESULT put_Unsaved(VARIANT_BOOL value) override;
    HRESULT put_Comments(QString value) override;
    HRESULT get_Comment(int Nr, QString* result) override;
    HRESULT put_Comment(int Nr, QString value) override;
    HRESULT get_MOVAX(IUnknown** result) override;
    HRESULT put_MOVAX(IUnknown* value) override;
    // IQuarnDrukReturn
    HRESULT get_AttachmentCount(int* result) override;
    HRESULT get_Attachment(int index, IUnknown** result) override;

private:
    FormWindow& requireWindow() const;
    // The kept attachments that hold data, in the declaration's order.
    std::vector<Declaration::KeptAttachment> filledAttachments() const;

    std::unique_ptr<Form> form_;
    std::unique_ptr<FormWindow> window_;
};

// Creates the component of a form class and asks it for riid (a class factory's
// creation function).
HRESULT createFormComponent(const FormClass& formClass, const IID& riid, void** ppv);

} // namespace quarn::forms
