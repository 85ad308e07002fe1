/*
 * Declares the form interface as pure virtual methods in get_/put_ property pairs, its IID, the
 * two results Execute and NewExecute give, and the table for calling it by name. Whole-form texts
 * (Values, Comments) sit beside accessors for one box at a time by its number Nr, and the IUnknown
 * services are put on the form before it is run.
 */
#pragma once
// The form object: one declaration type of the tax form server. The host, the store of
// filled forms, the print manager, the importer and attachments all drive a form through
// this interface and nothing else. Every member returns S_OK or a failure status; the
// form never lets an error escape.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

// The sibling interfaces (IQuarnDrukBoxes, IQuarnDrukCheck, IQuarnDrukReturn, IQuarnDrukWays,
// IQuarnDrukChanges, IQuarnDrukOffices) are reached by QueryInterface on the same object.
struct IQuarnDruk : IUnknown {
    static constexpr IID iid = makeGuid("{0966AB06-9536-420A-B470-DB1534250B2B}");

    virtual HRESULT get_FormName(QString* result) = 0;
    virtual HRESULT get_FormFileName(QString* result) = 0;
    virtual HRESULT get_HelpFileName(QString* result) = 0;
    virtual HRESULT get_Path(QString* result) = 0;
    // The Values text holds the boxes in order: IQuarnDrukBoxes' ComputedBoxes follows that order,
    // and its RefusedValues lists what the last put_Values could not take.
    virtual HRESULT get_Values(QString* result) = 0;
    virtual HRESULT put_Values(QString value) = 0;
    virtual HRESULT get_Value(int Nr, double* result) = 0;
    virtual HRESULT put_Value(int Nr, double value) = 0;
    virtual HRESULT get_StringValue(int Nr, QString* result) = 0;
    virtual HRESULT put_StringValue(int Nr, QString value) = 0;
    virtual HRESULT get_CalcButtonsVisible(VARIANT_BOOL* result) = 0;
    virtual HRESULT put_CalcButtonsVisible(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AutoSelect(VARIANT_BOOL* result) = 0;
    virtual HRESULT put_AutoSelect(VARIANT_BOOL value) = 0;
    virtual HRESULT get_PageCount(int* result) = 0;
    virtual HRESULT Confirm() = 0;
    virtual HRESULT Cancel() = 0;
    virtual HRESULT Recalc() = 0;
    virtual HRESULT Print(VARIANT_BOOL Preview) = 0;
    virtual HRESULT ShowHelp(QString aHelpFileName, VARIANT_BOOL* result) = 0;
    virtual HRESULT SetDefaultValues() = 0;
    // *result is kFormConfirmed or kFormAbandoned; the change sink and office chooser must be
    // handed over before each call, since closing the window drops them.
    virtual HRESULT Execute(int* result) = 0;
    virtual HRESULT NewExecute(int* result) = 0;
    virtual HRESULT get_HelpViewer(IUnknown** result) = 0;
    virtual HRESULT put_HelpViewer(IUnknown* value) = 0;
    virtual HRESULT get_PrintManager(IUnknown** result) = 0;
    virtual HRESULT put_PrintManager(IUnknown* value) = 0;
    virtual HRESULT get_ShortName(QString* result) = 0;
    virtual HRESULT get_Description1(QString* result) = 0;
    virtual HRESULT get_Description2(QString* result) = 0;
    virtual HRESULT get_Description3(QString* result) = 0;
    // IQuarnDrukWays::CompareWays fails with E_FAIL when no tax calculator has been put here.
    virtual HRESULT get_TaxCalculator(IUnknown** result) = 0;
    virtual HRESULT put_TaxCalculator(IUnknown* value) = 0;
    virtual HRESULT get_BoolValue(int Nr, VARIANT_BOOL* result) = 0;
    virtual HRESULT put_BoolValue(int Nr, VARIANT_BOOL value) = 0;
    virtual HRESULT get_Comments(QString* result) = 0;
    virtual HRESULT put_Comments(QString value) = 0;
    virtual HRESULT get_Comment(int Nr, QString* result) = 0;
    virtual HRESULT put_Comment(int Nr, QString value) = 0;
    virtual HRESULT get_MOVAX(IUnknown** result) = 0;
    virtual HRESULT put_MOVAX(IUnknown* value) = 0;

protected:
    // Protected, so a form cannot be deleted through this pointer; its lifetime goes by IUnknown's
    // reference counting.
    ~IQuarnDruk() = default;
};

inline constexpr IID IID_IQuarnDruk = IQuarnDruk::iid;

// Results of Execute and NewExecute.
inline constexpr int kFormConfirmed = 1; // F2 Zapisz
inline constexpr int kFormAbandoned = 2; // abandoned, or closed by the close box

// A getter and putter share one entry (get_Value and put_Value are both 9), and the numbers follow
// this table, not the declaration order: Confirm is 1 though it is declared sixteenth.
inline constexpr DispatchEntry kDispatch_IQuarnDruk[] = {
    {"Confirm", 1},
    {"FormName", 2},
    {"FormFileName", 3},
    {"HelpFileName", 4},
    {"Cancel", 5},
    {"Path", 6},
    {"Values", 7},
    {"Recalc", 8},
    {"Value", 9},
    {"StringValue", 10},
    {"CalcButtonsVisible", 11},
    {"AutoSelect", 12},
    {"PageCount", 13},
    {"Print", 14},
    {"ShowHelp", 15},
    {"SetDefaultValues", 16},
    {"Execute", 17},
    {"NewExecute", 18},
    {"HelpViewer", 19},
    {"PrintManager", 20},
    {"TaxCalculator", 21},
    {"ShortName", 22},
    {"Description1", 23},
    {"Description2", 24},
    {"Description3", 25},
    {"BoolValue", 26},
    {"Comments", 27},
    {"Comment", 28},
    {"MOVAX", 29},
};
