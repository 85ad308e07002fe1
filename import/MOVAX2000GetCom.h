#pragma once
// The importer component: one reader with its parts, configured through the
// properties, and the two imports dispatched by the declaration's class identifier.

#include "import/model/ImportTarget.h"
#include "import/model/MovaxGet.h"
#include "import/windows/DialogImportUi.h"

#include "interfaces/IMovax_2000.h"
#include "platform/com/ComObject.h"

#include <functional>
#include <memory>

namespace quarn::movax {

class TMOVAX2000Get_COM final : public com::ComObject<IMovax_2000> {
public:
    TMOVAX2000Get_COM();
    ~TMOVAX2000Get_COM() override;

    HRESULT Pobierz(GUID ClassId, IUnknown* Form) override;
    HRESULT get_KprPL(int* result) override;
    HRESULT put_KprPL(int value) override;
    HRESULT get_KprPath(QString* result) override;
    HRESULT put_KprPath(QString value) override;
    HRESULT get_KprFirmyFile(QString* result) override;
    HRESULT put_KprFirmyFile(QString value) override;
    HRESULT Pobierz_99(GUID ClassId, IUnknown* Form) override;
    HRESULT get_Zefo99Path(QString* result) override;
    HRESULT put_Zefo99Path(QString value) override;

private:
    // Runs one import on the form object inside the failure trap.
    HRESULT runImport(IUnknown* Form, const std::function<void(ImportTarget&)>& import);

    DialogImportUi ui_;
    std::unique_ptr<TMOVAX2000Get> reader_;
};

} // namespace quarn::movax
