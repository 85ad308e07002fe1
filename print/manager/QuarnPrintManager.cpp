/*
 * Implements the print manager object's interface members by forwarding each to the one window it
 * owns. withWindow is the single path: it checks the window, runs the member's lambda, maps its
 * boolean to S_OK or E_FAIL and turns any exception into E_UNEXPECTED, so no exception crosses the
 * interface. Null result pointers are rejected with E_POINTER before the window is consulted.
 * Without a window, the members that get past that check report E_UNEXPECTED.
 */
#include "print/manager/QuarnPrintManager.h"

#include "print/manager/TfrmPrintManager.h"

#include <QApplication>

namespace quarn {

TQuarnPrintManager::TQuarnPrintManager()
{
    // The cast fails when the application object cannot host widgets, and then no window is made;
    // a throwing construction also leaves the object without a window instead of escaping the
    // constructor.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        try {
            window_ = std::make_unique<TfrmPrintManager>();
        } catch (...) {
            window_.reset();
        }
    }
}

TQuarnPrintManager::~TQuarnPrintManager()
{
    // Keeps an exception from the window's destruction from leaving the destructor.
    try {
        window_.reset();
    } catch (...) {
    }
}

template <class F>
HRESULT TQuarnPrintManager::withWindow(F&& f)
{
    if (!window_)
        return E_UNEXPECTED;
    try {
        return f(*window_) ? S_OK : E_FAIL;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT TQuarnPrintManager::get_FormDescription(QString* result)
{
    if (!result)
        return E_POINTER;
    return withWindow([&](TfrmPrintManager& w) { *result = w.FormDescription(); return true; });
}

HRESULT TQuarnPrintManager::put_FormDescription(QString value)
{
    return withWindow([&](TfrmPrintManager& w) { w.SetFormDescription(value); return true; });
}

HRESULT TQuarnPrintManager::get_FormFileName(QString* result)
{
    if (!result)
        return E_POINTER;
    return withWindow([&](TfrmPrintManager& w) { *result = w.FormFileName(); return true; });
}

HRESULT TQuarnPrintManager::put_FormFileName(QString value)
{
    return withWindow([&](TfrmPrintManager& w) { w.SetFormFileName(value); return true; });
}

HRESULT TQuarnPrintManager::Execute(int* Value)
{
    return withWindow([&](TfrmPrintManager& w) {
        // Execute's outcome reaches the caller only through Value; the call itself reports S_OK
        // unless the window is missing or throws.
        w.Execute(Value);
        return true;
    });
}

HRESULT TQuarnPrintManager::Print()
{
    return withWindow([](TfrmPrintManager& w) { return w.Print(); });
}

HRESULT TQuarnPrintManager::Preview()
{
    return withWindow([](TfrmPrintManager& w) { return w.Preview(); });
}

HRESULT TQuarnPrintManager::Confirm()
{
    return withWindow([](TfrmPrintManager& w) { w.Confirm(); return true; });
}

HRESULT TQuarnPrintManager::get_FormObject(IUnknown** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // result was set to null before this call, so a missing window or an exception leaves it null.
    return withWindow([&](TfrmPrintManager& w) {
        // The returned interface gets its own reference, which the caller then owns.
        if ((*result = w.FormObject()))
            (*result)->AddRef();
        return true;
    });
}

HRESULT TQuarnPrintManager::put_FormObject(IUnknown* value)
{
    return withWindow([&](TfrmPrintManager& w) { w.SetFormObject(value); return true; });
}

HRESULT TQuarnPrintManager::FastPreview()
{
    return withWindow([](TfrmPrintManager& w) { w.FastPreview(); return true; });
}

HRESULT TQuarnPrintManager::get_WholeReturn(VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    return withWindow([&](TfrmPrintManager& w) {
        *result = w.WholeReturn() ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    });
}

HRESULT TQuarnPrintManager::put_WholeReturn(VARIANT_BOOL value)
{
    return withWindow([&](TfrmPrintManager& w) {
        w.SetWholeReturn(value != VARIANT_FALSE);
        return true;
    });
}

HRESULT TQuarnPrintManager::PrintToPdfFile(QString fileName)
{
    return withWindow([&](TfrmPrintManager& w) { return w.PrintToPdfFile(fileName); });
}

HRESULT TQuarnPrintManager::ChoosePrinter(int forms, VARIANT_BOOL* chosen)
{
    if (!chosen)
        return E_POINTER;
    *chosen = VARIANT_FALSE;
    // chosen was set to false before this call, so it stays false when the window is missing or
    // throws.
    return withWindow([&](TfrmPrintManager& w) {
        *chosen = w.ChooseBatchPrinter(forms) ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    });
}

HRESULT TQuarnPrintManager::PrintToChosenPrinter()
{
    return withWindow([](TfrmPrintManager& w) { return w.PrintToChosenPrinter(); });
}

} // namespace quarn
