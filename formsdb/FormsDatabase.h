#pragma once
// The forms database component: the register of filled forms behind IFormsDatabase.
// It takes a form's texts from the form object (IQuarnDruk), keeps them in the
// register file of the data directory (or, through IFormsDatabaseServer, in a database
// on a PostgreSQL server), puts them back into a form on request and reports every
// change of the list to the main window through IFormsDatabaseHost.

#include "formsdb/FormRegister.h"
#include "formsdb/RegisterStorage.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "interfaces/IFormsDatabaseCopy.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "interfaces/IFormsDatabaseList.h"

#include "interfaces/IFormsDatabaseServer.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QThread>
#include <QTimer>

#include <map>
#include <memory>
#include <set>

namespace quarn::formsdb {

class TFormsDatabase final : public com::ComObject<IFormsDatabase, IFormsDatabaseCopy, IFormsDatabaseServer,
                                                  IFormsDatabaseEntries, IFormsDatabaseList, IFormsDatabaseCheck> {
public:
    TFormsDatabase();
    ~TFormsDatabase() override;
    HRESULT get_DataPath(QString* result) override;
    HRESULT put_DataPath(QString value) override;
    HRESULT get_ListOrder(int* result) override;
    HRESULT put_ListOrder(int value) override;
    HRESULT get_Count(int* result) override;
    HRESULT get_Identifier(int index, QString* result) override;
    HRESULT get_FormName(QString identifier, QString* result) override;
    HRESULT get_StoredValues(QString identifier, QString* result) override;
    HRESULT AddForm(IUnknown* form, VARIANT_BOOL* result) override;
    HRESULT UpdateForm(QString identifier, IUnknown* form, VARIANT_BOOL* result) override;
    HRESULT LoadForm(QString identifier, IUnknown* form, VARIANT_BOOL* result) override;
    HRESULT DeleteForm(QString identifier) override;
    HRESULT get_StoredComments(QString identifier, QString* result) override;
    HRESULT get_LastError(QString* result) override;
    HRESULT get_Host(IUnknown** result) override;
    HRESULT put_Host(IUnknown* value) override;
    HRESULT get_Remark(QString identifier, QString* result) override;
    HRESULT put_Remark(QString identifier, QString value) override;
    HRESULT get_Lock(QString identifier, QString* result) override;
    HRESULT put_Lock(QString identifier, QString value) override;
    HRESULT Refresh(VARIANT_BOOL* relisted) override;

private:
    template <class Extract>
    HRESULT readEntry(const QString& identifier, QString* result, Extract extract) const;
    template <class Store>
    HRESULT writeEntry(const QString& identifier, Store store);
    std::optional<QString> itemText(qint64 id, QString RegisterItem::*field) const;
    std::optional<QString> contentText(qint64 id, QString FormContent::*field) const;
    void reportList();
    bool listable();
    void reportDetails(const RegisterItem& item);
    std::optional<QString> stateOf(qint64 id) const;
    void remember(qint64 id);
    void setError(const QString& error);

    std::unique_ptr<RegisterStorage> register_; // never null; closed until a data path is written
    QString dataPath_;
    int listOrder_ = 0;
    std::optional<qint64> dataVersion_; // of the register when the list was reported
    std::optional<int> listed_;         // entries in the list the host has, when it has one
    bool listChecked_ = false; // the register file's list read through since it was opened
    QString lastError_;
    // The entries this program has open, each as it was stored when it was opened or
    // last stored from here: a store over an entry another program has changed since
    // is refused rather than overwriting that program's work.
    std::map<qint64, QString> seen_;
    ComPtr<IUnknown> hostObject_;
    ComPtr<IFormsDatabaseHost> host_;
    ComPtr<IFormsDatabaseDetailsHost> detailsHost_;

public:
    // Seats sharing the register (a server's): a lease on every entry open here,
    // renewed while it is open, and the list reported again when another seat has
    // changed the register.
    HRESULT get_OpenedAt(QString identifier, QString* result) override;
    HRESULT FormClosed(QString identifier) override;
    // Takes an open storage (the server's register the program chose) as the register
    // and reports its list.
    void useStorage(std::unique_ptr<RegisterStorage> storage);

private:
    void forgetSeats();
    void watchOthers();
    void markOpenedElsewhere();
    void awaitLeaseEnd(const std::map<qint64, RegisterStorage::Lease>& leases);
    void leaseRanOut();
    ComPtr<IFormsDatabaseSeatsHost> seatsHost_;
    QString seat_;
    qint64 leaseMs_;          // how long a lease lasts unrenewed
    std::set<qint64> opened_; // entries open here, leased
    std::map<qint64, QString> marked_; // entries open elsewhere as last reported, with the seats
    QTimer renewal_;          // renews the leases of opened_
    QTimer othersChanged_;    // one listing for a burst of changes of others
    QTimer leaseEnds_;        // lists again when a lease of another seat runs out

    // Copying a whole register between the data folder's file and a server
    // (IFormsDatabaseCopy; its LastError is IFormsDatabase's).
public:
    HRESULT CopyToServer(QString dataPath, QString host, int port, QString database, QString user,
                         QString password, int* copied) override;
    HRESULT CopyToFile(QString host, int port, QString database, QString user, QString password,
                       QString dataPath, int* copied) override;

private:
    template <class Copy>
    HRESULT copy(int* copied, Copy work);

    // The entries' details (IFormsDatabaseEntries).
public:
    HRESULT get_Details(QString identifier, QStringList* result) override;
    HRESULT MarkPrinted(QString identifier) override;
    HRESULT put_CorrectionOf(QString identifier, QString corrected) override;

    // The entries handed out one at a time, chosen by a search (IFormsDatabaseList).
public:
    HRESULT ListEntries(QString search, IUnknown* sink) override;

private:
    // NIP, tax office, created, changed, printed, correction of, as reported.
    static QStringList detailsOf(const RegisterItem& item);

    // Reading the register file through for damage (IFormsDatabaseCheck).
public:
    HRESULT CheckWhole(VARIANT_BOOL* whole) override;
    HRESULT StartCheckWhole() override;

private:
    void stopCheck();
    ComPtr<IFormsDatabaseCheckHost> checkHost_;
    QObject checkResults_;            // hands the background check's result to this thread
    std::unique_ptr<QThread> checkThread_;
    std::shared_ptr<FormRegister::CheckStop> checkStop_;
    quint64 checkRun_ = 0;            // a result of an earlier run is not reported

    // The register on a PostgreSQL server (IFormsDatabaseServer).
public:
    HRESULT OpenServer(QString host, int port, QString database, QString user, QString password) override;
    HRESULT CloseServer() override;
    HRESULT get_ServerLocation(QString* result) override;

private:
    QString folder_;         // last written to DataPath: where CloseServer goes back to
    bool serverUsed_ = false; // since the last OpenServer, whether it connected or not
};

} // namespace quarn::formsdb
