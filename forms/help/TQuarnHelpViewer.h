#pragma once
// The help viewer component: the help viewer interface over one help window, which is
// created hidden with the component and freed with it. Every member catches every
// failure and returns E_UNEXPECTED; so does every member when the window could not be
// created (no application object to hold a window).

#include "TfrmViewHTML.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace quarn::forms {

class TQuarnHelpViewer final : public com::ComObject<IQuarnHelpViewer> {
public:
    TQuarnHelpViewer();
    ~TQuarnHelpViewer() override;

    TfrmViewHTML* window() const { return window_.get(); }

    HRESULT get_FileName(QString* result) override;
    HRESULT put_FileName(QString value) override;
    HRESULT ShowHelp(VARIANT_BOOL* result) override;
    HRESULT ShowHelpModal(VARIANT_BOOL* result) override;
    HRESULT get_IsVisible(VARIANT_BOOL* result) override;
    HRESULT CloseHelp() override;
    HRESULT get_Header(QString* result) override;
    HRESULT put_Header(QString value) override;

private:
    TfrmViewHTML& requireWindow() const;

    std::unique_ptr<TfrmViewHTML> window_;
};

} // namespace quarn::forms
