#pragma once
// The main window's side of the forms database: the register list follows these calls.
// The window outlives the database's use of it; detach() cuts the link when it goes.
// It also shows the entries open at other seats of a register shared on a server.

#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "platform/com/ComObject.h"

namespace quarn::host {

class TfrmZefo2000;

class HostCallback final : public com::ComObject<IFormsDatabaseHost, IFormsDatabaseSeatsHost, IFormsDatabaseDetailsHost,
                                                IFormsDatabaseCheckHost> {
public:
    explicit HostCallback(TfrmZefo2000* window) : window_(window) {}
    void detach() { window_ = nullptr; }

    HRESULT ClearList() override;
    HRESULT AddItem(QString identifier, QString formName, QString namePart1, QString namePart2, int number,
                    QString remark, QString lock) override;
    HRESULT DeleteItem(QString identifier) override;
    HRESULT UpdateItem(QString identifier, QString formName, QString namePart1, QString namePart2, int number,
                       QString remark, QString lock) override;
    HRESULT MarkOpened(QString identifier, QString seats) override;
    HRESULT ItemDetails(QString identifier, QStringList details) override;
    HRESULT RegisterChecked(VARIANT_BOOL whole, QString reason) override;

private:
    TfrmZefo2000* window_;
};

} // namespace quarn::host
