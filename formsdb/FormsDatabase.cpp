/*
 * Keeps tax forms in a register storage (a local register file or a database server) and serves
 * them to a host program through COM members. Each member parses the decimal identifier, runs
 * inside guarded, resets or sets LastError and calls the storage in register_; changes to the list
 * reach the host through AddItem, UpdateItem and DeleteItem, plus the optional details, seats and
 * check host interfaces. seen_ keeps the stored state of each entry loaded or saved here, so that
 * UpdateForm can refuse to overwrite changes another program made meanwhile. opened_ keeps the
 * entries this seat has leased, and a timer renews those leases. put_DataPath and OpenServer
 * replace the storage only after stopping any background check and dropping all per-register
 * state.
 */
#include "FormsDatabase.h"

#include "formsdb/FormRegister.h"
#include "formsdb/Seat.h"
#include "formsdb/ServerRegister.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComServer.h"
#include "platform/com/Guarded.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFormsDb, "quarn.formsdb")

namespace quarn::formsdb {
namespace {

using com::guarded;

// Accepts only the canonical spelling of a positive decimal number: "007" parses to 7, but
// QString::number(7) gives "7", which differs, so it is rejected. "0", negative values and numbers
// too large for qint64 (ok is false) are rejected as well.
std::optional<qint64> parseIdentifier(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok, 10);
    if (!ok || id <= 0 || QString::number(id) != text)
        return std::nullopt;
    return id;
}

QString badIdentifier(const QString& identifier)
{
    return QStringLiteral("Niewłaściwy identyfikator formularza \"%1\".").arg(identifier);
}

// Where a form shows the taxpayer's NIP and the tax office it is addressed to; the
// forms not named have the taxpayer's NIP in box 1 and no tax office.
struct IdentityBoxes {
    // Short form name, compared exactly with the form's ShortName.
    const char* form;
    int nip;
    // Box number of the tax office; 0 means the form has none, and shownText then returns an empty
    // text without asking the form.
    int taxOffice;
};
// Searched in order by identityBoxesOf. For example, PIT-40 shows the NIP in box 20 and the tax
// office in box 5.
constexpr IdentityBoxes kIdentityBoxes[] = {
    {"PIT-36", 1, 7}, {"PIT-37", 1, 7}, {"PIT-40", 20, 5}, {"PIT-28", 1, 5}, {"PIT-16A", 1, 5},
};

// A linear scan. A name not in the table yields NIP box 1 and tax office box 0, so such a form's
// taxOffice stays empty.
IdentityBoxes identityBoxesOf(const QString& form)
{
    for (const IdentityBoxes& boxes : kIdentityBoxes)
        if (form == QLatin1String(boxes.form))
            return boxes;
    return {nullptr, 1, 0};
}

// A box's text as the form shows it, without the blanks of a mask's unfilled places; a
// NIP without a single digit is no NIP.
QString shownText(IQuarnDruk* form, int box, bool digitsNeeded)
{
    QString text;
    // A box number of zero or below, or a failing read, yields an empty text rather than an error,
    // so readForm still succeeds.
    if (box <= 0 || FAILED(form->get_StringValue(box, &text)))
        return {};
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // simplified() collapses and trims the blanks left by the replacement: "12_4__" becomes "12 4
    // " and then "12 4". With digitsNeeded set, "___" becomes "", which has no digit, so the
    // result is empty.
    text = text.simplified();
    if (digitsNeeded && !std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    return text;
}

// The texts of a form object; none when the object is no form or refuses one.
std::optional<FormContent> readForm(IUnknown* object)
{
    if (!object)
        return std::nullopt;
    ComPtr<IQuarnDruk> form = ComPtr<IUnknown>(object).as<IQuarnDruk>();
    if (!form)
        return std::nullopt;
    FormContent c;
    // Any failing getter drops the whole read, so the register never stores a partly read form.
    if (FAILED(form->get_ShortName(&c.formName)) || FAILED(form->get_Description1(&c.description1)) ||
        FAILED(form->get_Description2(&c.description2)) || FAILED(form->get_Description3(&c.description3)) ||
        FAILED(form->get_Values(&c.values)) || FAILED(form->get_Comments(&c.comments)))
        return std::nullopt;
    // The boxes depend on the form name, so they can only be read after ShortName. Their failures
    // leave nip or taxOffice empty and do not fail the read.
    const IdentityBoxes boxes = identityBoxesOf(c.formName);
    c.nip = shownText(form.get(), boxes.nip, true);
    c.taxOffice = shownText(form.get(), boxes.taxOffice, false);
    return c;
}

// A time of the seats' leases, in milliseconds: the environment's (for tests) or the default.
qint64 leaseTime(const char* variable, qint64 fallback)
{
    // An unset, non-numeric, zero or negative variable gives the fallback.
    bool ok = false;
    const qint64 ms = qEnvironmentVariable(variable).toLongLong(&ok);
    return ok && ms > 0 ? ms : fallback;
}

} // namespace

// register_ starts as a closed FormRegister, so it is never null before the first open. The
// defaults are a 120000 ms lease renewed every 30000 ms, so a held lease is renewed about four
// times within its lifetime.
TFormsDatabase::TFormsDatabase()
    : register_(std::make_unique<FormRegister>()), seat_(seatName()),
      leaseMs_(leaseTime("ZEFO_LEASE_MS", 120000))
{
    renewal_.setInterval(static_cast<int>(leaseTime("ZEFO_LEASE_RENEW_MS", 30000)));
    QObject::connect(&renewal_, &QTimer::timeout, [this] {
        // Renews every lease in opened_ at once. A failure is only logged, and the timer keeps
        // running.
        if (!register_->renewLeases(QList<qint64>(opened_.begin(), opened_.end()), seat_, leaseMs_))
            qCWarning(lcFormsDb) << "the leases of the open forms were not renewed";
    });
    // Single shot with a 20 ms delay: watchOthers starts it only when it is idle, so a burst of
    // change notices from other seats produces one reportList.
    othersChanged_.setSingleShot(true);
    othersChanged_.setInterval(20);
    QObject::connect(&othersChanged_, &QTimer::timeout, [this] { reportList(); });
    leaseEnds_.setSingleShot(true);
    QObject::connect(&leaseEnds_, &QTimer::timeout, [this] { leaseRanOut(); });
}

TFormsDatabase::~TFormsDatabase()
{
    // Joins any background check, whose thread captures this, before the members it uses are
    // destroyed.
    stopCheck();
}

// A text of one stored entry, for the read members that take an identifier.
template <class Extract>
HRESULT TFormsDatabase::readEntry(const QString& identifier, QString* result, Extract extract) const
{
    // Sets no LastError. A null result gives E_POINTER; a bad identifier, or an extract that finds
    // no entry, gives E_INVALIDARG and leaves *result untouched.
    return guarded([&] {
        if (!result)
            return E_POINTER;
        const auto id = parseIdentifier(identifier);
        const auto text = id ? extract(*id) : std::optional<QString>();
        if (!text)
            return E_INVALIDARG;
        *result = *text;
        return S_OK;
    });
}

// Stores a remark or lock marker of one entry.
template <class Store>
HRESULT TFormsDatabase::writeEntry(const QString& identifier, Store store)
{
    return guarded([&] {
        setError({});
        const auto id = parseIdentifier(identifier);
        // Preset to the bad-identifier text, so an unparsable identifier reports that message.
        // store may overwrite it with its own reason.
        QString error = badIdentifier(identifier);
        if (!id || !store(*id, &error)) {
            setError(error);
            return E_FAIL;
        }
        return S_OK;
    });
}

std::optional<QString> TFormsDatabase::itemText(qint64 id, QString RegisterItem::*field) const
{
    // field selects the text through a pointer to member, for example &RegisterItem::remark. This
    // reads the listing item and not the full stored content.
    const auto item = register_->item(id);
    return item ? std::optional<QString>((*item).*field) : std::nullopt;
}

std::optional<QString> TFormsDatabase::contentText(qint64 id, QString FormContent::*field) const
{
    const auto content = register_->load(id);
    return content ? std::optional<QString>((*content).*field) : std::nullopt;
}

// An entry as stored: its texts and the time of its last change, one text.
std::optional<QString> TFormsDatabase::stateOf(qint64 id) const
{
    // Both the content and the change times must exist, otherwise there is no state. Joining with
    // a NUL character keeps different field splits apart: ("ab","c") and ("a","bc") give different
    // states.
    const auto content = register_->load(id);
    const auto times = register_->times(id);
    if (!content || !times)
        return std::nullopt;
    return QStringList{times->second.toString(Qt::ISODateWithMs), content->formName, content->description1,
                       content->description2, content->description3, content->values, content->comments}
        .join(QChar(0));
}

void TFormsDatabase::remember(qint64 id)
{
    // An entry that can no longer be read is dropped from seen_, so UpdateForm will not compare
    // against it.
    if (const auto state = stateOf(id))
        seen_[id] = *state;
    else
        seen_.erase(id);
}

void TFormsDatabase::setError(const QString& error)
{
    // An empty text clears the error without logging.
    lastError_ = error;
    if (!error.isEmpty())
        qCWarning(lcFormsDb) << error;
}

// A register file opened for work on single entries has not had its list read through
// yet: that is done before the list is first shown. A damaged one is closed, with the
// reason in LastError, and shows an empty list.
bool TFormsDatabase::listable()
{
    // Storage that is not a register file, a closed file, or a file already checked counts as
    // listable without another read-through.
    auto* file = dynamic_cast<FormRegister*>(register_.get());
    if (!file || !file->isOpen() || listChecked_)
        return true;
    QString error;
    if (file->checkList(&error)) {
        listChecked_ = true;
        return true;
    }
    // Clearing dataPath_ makes DataPath read empty after a damaged file has been closed.
    register_->close();
    dataPath_.clear();
    setError(error);
    return false;
}

void TFormsDatabase::reportList()
{
    // Recorded first, so that Refresh relists only when the storage reports a different version.
    dataVersion_ = register_->dataVersion();
    // The count is unknown until a host has been sent the list, so AddForm gives no position
    // meanwhile.
    listed_.reset();
    if (!host_)
        return;
    // Runs before items() is read, so a file found damaged here is already closed when the list is
    // taken.
    listable();
    host_->ClearList();
    const QList<RegisterItem> items = register_->items();
    listed_ = static_cast<int>(items.size());
    // The host's positions count from 1, in the storage's item order.
    int number = 0;
    for (const RegisterItem& item : items) {
        host_->AddItem(QString::number(item.id), item.formName, item.description1, item.description2, ++number,
                       item.remark, item.lock);
        reportDetails(item);
    }
    markOpenedElsewhere();
}

QStringList TFormsDatabase::detailsOf(const RegisterItem& item)
{
    // Six texts in a fixed order: NIP, tax office, created, changed, printed, corrected entry. A
    // correctionOf of zero or below shows as an empty text.
    return {item.nip,     item.taxOffice,
            item.created, item.changed,
            item.printed, item.correctionOf > 0 ? QString::number(item.correctionOf) : QString()};
}

void TFormsDatabase::reportDetails(const RegisterItem& item)
{
    if (detailsHost_)
        detailsHost_->ItemDetails(QString::number(item.id), detailsOf(item));
}

HRESULT TFormsDatabase::get_Details(QString identifier, QStringList* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        // Cleared before any check, so a caller sees an empty list on every failure.
        result->clear();
        setError({});
        const auto id = parseIdentifier(identifier);
        if (!id) {
            setError(badIdentifier(identifier));
            return E_INVALIDARG;
        }
        const auto item = register_->item(*id);
        if (!item) {
            // Tells a missing entry apart from a closed register.
            setError(register_->isOpen() ? QStringLiteral("Formularza nr %1 nie ma w rejestrze.").arg(identifier)
                                         : QStringLiteral("Rejestr formularzy nie jest otwarty."));
            return E_FAIL;
        }
        *result = detailsOf(*item);
        return S_OK;
    });
}

HRESULT TFormsDatabase::MarkPrinted(QString identifier)
{
    return writeEntry(identifier, [&](qint64 id, QString* error) {
        // Marking changes the printed time, so the details are sent to the host again.
        if (!register_->markPrinted(id, error))
            return false;
        if (const auto item = register_->item(id))
            reportDetails(*item);
        return true;
    });
}

HRESULT TFormsDatabase::put_CorrectionOf(QString identifier, QString corrected)
{
    return writeEntry(identifier, [&](qint64 id, QString* error) {
        qint64 of = 0;
        // An empty text clears the link (of = 0), which detailsOf then shows as empty. "12" links
        // the entry to entry 12.
        if (!corrected.isEmpty()) {
            const auto parsed = parseIdentifier(corrected);
            if (!parsed) {
                if (error)
                    *error = badIdentifier(corrected);
                return false;
            }
            of = *parsed;
        }
        if (!register_->setCorrectionOf(id, of, error))
            return false;
        if (const auto item = register_->item(id))
            reportDetails(*item);
        return true;
    });
}

HRESULT TFormsDatabase::get_DataPath(QString* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = dataPath_;
        return S_OK;
    });
}

HRESULT TFormsDatabase::put_DataPath(QString value)
{
    return guarded([&] {
        // The old check is stopped and every per-register state is dropped before the new file is
        // opened. folder_ keeps the requested folder even if the open fails, so CloseServer can
        // return to it.
        stopCheck();
        register_->close();
        seen_.clear();
        forgetSeats();
        dataPath_.clear();
        folder_ = value;
        serverUsed_ = false;
        setError({});
        HRESULT hr = S_OK;
        // An empty value leaves the old storage closed in register_ and lists it.
        if (!value.isEmpty()) {
            QString error;
            auto file = std::make_unique<FormRegister>();
            // The list's pages are read through when there is a host to show it to;
            // without one only the entries asked for are read (see listable()).
            listChecked_ = static_cast<bool>(host_);
            const bool opened = file->open(value, &error, host_ ? FormRegister::OpenCheck::List
                                                                : FormRegister::OpenCheck::Entries);
            // Kept even when opening failed, so failure() below reports why.
            register_ = std::move(file);
            if (opened) {
                dataPath_ = value;
                if (register_->isReadOnly()) {
                    setError(QStringLiteral("Rejestr formularzy %1 jest otwarty tylko do odczytu: brak prawa "
                                            "zapisu. Zmian nie można zapisać.")
                                 .arg(register_->path()));
                    hr = S_FALSE;
                }
            } else {
                setError(error);
                // A file another program holds gives STG_E_LOCKVIOLATION. A read-only file opens
                // but returns S_FALSE with an explanation in LastError.
                hr = register_->failure() == RegisterStorage::Failure::Busy ? STG_E_LOCKVIOLATION : E_FAIL;
            }
        }
        // Always relists, so the host sees the new register, or an empty list after a failure.
        reportList();
        return hr;
    });
}

HRESULT TFormsDatabase::get_ListOrder(int* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = listOrder_;
        return S_OK;
    });
}

HRESULT TFormsDatabase::put_ListOrder(int value)
{
    return guarded([&] {
        // Only a different order is worth a new listing; the program writes the order
        // after every change of the data folder, which has just reported the list.
        if (value != listOrder_) {
            listOrder_ = value;
            reportList();
        }
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_Count(int* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = register_->count();
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_Identifier(int index, QString* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        // index is zero-based, while the host's list counts from 1; the items are read again on
        // every call.
        const QList<RegisterItem> items = register_->items();
        if (index < 0 || index >= items.size())
            return E_INVALIDARG;
        *result = QString::number(items[index].id);
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_FormName(QString identifier, QString* result)
{
    // itemText reads the listing item, while the next two members load the full stored content.
    return readEntry(identifier, result, [this](qint64 id) { return itemText(id, &RegisterItem::formName); });
}

HRESULT TFormsDatabase::get_StoredValues(QString identifier, QString* result)
{
    return readEntry(identifier, result, [this](qint64 id) { return contentText(id, &FormContent::values); });
}

HRESULT TFormsDatabase::get_StoredComments(QString identifier, QString* result)
{
    return readEntry(identifier, result, [this](qint64 id) { return contentText(id, &FormContent::comments); });
}

HRESULT TFormsDatabase::AddForm(IUnknown* form, VARIANT_BOOL* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = VARIANT_FALSE;
        setError({});
        const auto content = readForm(form);
        if (!content) {
            setError(QStringLiteral("Formularz nie podał swoich danych."));
            return S_OK;
        }
        QString error;
        const auto id = register_->add(*content, &error);
        if (!id) {
            setError(error);
            return S_OK;
        }
        *result = VARIANT_TRUE;
        // The new state becomes the base for UpdateForm's conflict check.
        remember(*id);
        if (host_) {
            // The new entry is the last of the host's list; a host not given the list
            // gets no position, so the register is not counted for it.
            const int number = listed_ ? ++*listed_ : 0;
            // A new entry has no remark or lock yet, so both are sent empty.
            host_->AddItem(QString::number(*id), content->formName, content->description1, content->description2,
                           number, QString(), QString());
            if (const auto item = register_->item(*id))
                reportDetails(*item);
        }
        return S_OK;
    });
}

HRESULT TFormsDatabase::UpdateForm(QString identifier, IUnknown* form, VARIANT_BOOL* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = VARIANT_FALSE;
        setError({});
        const auto id = parseIdentifier(identifier);
        const auto content = readForm(form);
        // A bad identifier is reported first, even when the form also failed to give its data.
        if (!id || !content) {
            setError(id ? QStringLiteral("Formularz nie podał swoich danych.") : badIdentifier(identifier));
            return S_OK;
        }
        // The conflict check applies only to entries loaded or saved here. If the stored entry can
        // no longer be read (now is empty), the check is skipped and update() reports the failure.
        if (const auto seen = seen_.find(*id); seen != seen_.end()) {
            const auto now = stateOf(*id);
            if (now && *now != seen->second) {
                const auto lease = register_->leaseOfOthers(*id);
                setError(QStringLiteral("Formularz nr %1 zmienił w międzyczasie inny program. Zapis odrzucono, aby "
                                        "nie zniszczyć tamtych zmian. Wpisane dane pozostają w formularzu; tamte "
                                        "zmiany widać po jego ponownym otwarciu.%2")
                             .arg(identifier, lease ? QStringLiteral(" Formularz jest otwarty także na stanowisku %1.")
                                                          .arg(lease->seats)
                                                    : QString()));
                return S_OK;
            }
        }
        QString error;
        if (!register_->update(*id, *content, &error)) {
            setError(error);
            // A missing entry gives S_FALSE; other storage failures give S_OK with the result left
            // false.
            return register_->failure() == RegisterStorage::Failure::Missing ? S_FALSE : S_OK;
        }
        *result = VARIANT_TRUE;
        // The saved state replaces the base, so this object's next save is not taken for another
        // program's change.
        remember(*id);
        const auto item = register_->item(*id);
        if (host_ && item)
        {
            // Passes 0 as the position, along with the stored remark and lock.
            host_->UpdateItem(identifier, item->formName, item->description1, item->description2, 0, item->remark,
                              item->lock);
            reportDetails(*item);
        }
        return S_OK;
    });
}

HRESULT TFormsDatabase::LoadForm(QString identifier, IUnknown* form, VARIANT_BOOL* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = VARIANT_FALSE;
        setError({});
        const auto id = parseIdentifier(identifier);
        QString error = badIdentifier(identifier);
        // error starts as the bad-identifier text, and load() replaces it with its own reason when
        // the entry cannot be read.
        const auto content = id ? register_->load(*id, &error) : std::nullopt;
        ComPtr<IQuarnDruk> target = form ? ComPtr<IUnknown>(form).as<IQuarnDruk>() : ComPtr<IQuarnDruk>();
        if (!content || !target) {
            // If the content loaded but the object is not a form, that is reported; otherwise the
            // load error is.
            setError(content ? QStringLiteral("To nie jest formularz.") : error);
            return S_OK;
        }
        if (FAILED(target->put_Values(content->values)) || FAILED(target->put_Comments(content->comments))) {
            setError(QStringLiteral("Formularz nie przyjął zapisanych danych."));
            return S_OK;
        }
        *result = VARIANT_TRUE;
        // Records the state just loaded, which UpdateForm later compares with the stored one.
        remember(*id);
        // Leases are only for storage shared by seats. Failing to take one is only logged, and the
        // load still succeeds.
        if (register_->sharedBySeats()) {
            if (register_->takeLease(*id, seat_, leaseMs_, &error)) {
                opened_.insert(*id);
                // The renewal timer runs only while at least one lease is held; FormClosed stops
                // it when the last one is released.
                if (!renewal_.isActive())
                    renewal_.start();
            } else {
                qCWarning(lcFormsDb) << "no lease on an opened form:" << error;
            }
        }
        return S_OK;
    });
}

HRESULT TFormsDatabase::DeleteForm(QString identifier)
{
    return guarded([&] {
        setError({});
        const auto id = parseIdentifier(identifier);
        QString error = badIdentifier(identifier);
        if (!id || !register_->remove(*id, &error)) {
            setError(error);
            return E_FAIL;
        }
        seen_.erase(*id);
        opened_.erase(*id); // the lease went with the entry
        // Keeps the count that AddForm numbers from in step with the host's list; it never goes
        // below zero.
        if (listed_ && *listed_ > 0)
            --*listed_;
        if (host_)
            host_->DeleteItem(identifier);
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_LastError(QString* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = lastError_;
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_Host(IUnknown** result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        hostObject_.copyTo(result);
        return S_OK;
    });
}

HRESULT TFormsDatabase::put_Host(IUnknown* value)
{
    return guarded([&] {
        // Each host interface is queried on its own, so a host may implement any subset of them.
        // Callbacks for interfaces it lacks are skipped, and a null value clears them all.
        hostObject_ = ComPtr<IUnknown>(value);
        host_ = hostObject_.as<IFormsDatabaseHost>();
        seatsHost_ = hostObject_.as<IFormsDatabaseSeatsHost>();
        detailsHost_ = hostObject_.as<IFormsDatabaseDetailsHost>();
        checkHost_ = hostObject_.as<IFormsDatabaseCheckHost>();
        // The list is not sent here; the host receives it at the next reportList.
        listed_.reset(); // a new host has been given no list yet
        return S_OK;
    });
}

HRESULT TFormsDatabase::get_Remark(QString identifier, QString* result)
{
    return readEntry(identifier, result, [this](qint64 id) { return itemText(id, &RegisterItem::remark); });
}

HRESULT TFormsDatabase::put_Remark(QString identifier, QString value)
{
    return writeEntry(identifier, [&](qint64 id, QString* error) {
        // Storage errors arrive in error, which writeEntry puts in LastError.
        if (!register_->setRemark(id, value, error))
            return false;
        if (seen_.count(id)) // an own change is no other program's
            remember(id);
        return true;
    });
}

HRESULT TFormsDatabase::get_Lock(QString identifier, QString* result)
{
    return readEntry(identifier, result, [this](qint64 id) { return itemText(id, &RegisterItem::lock); });
}

HRESULT TFormsDatabase::put_Lock(QString identifier, QString value)
{
    return writeEntry(identifier, [&](qint64 id, QString* error) {
        if (!register_->setLock(id, value, error))
            return false;
        if (seen_.count(id)) // an own change is no other program's
            remember(id);
        return true;
    });
}

HRESULT TFormsDatabase::Refresh(VARIANT_BOOL* relisted)
{
    return guarded([&] {
        if (!relisted)
            return E_POINTER;
        *relisted = VARIANT_FALSE;
        if (!register_->isOpen())
            return S_OK;
        // A register another program keeps locked cannot say; the list stays until it can.
        const auto version = register_->dataVersion();
        if (!version || version == dataVersion_)
            return S_OK;
        reportList();
        *relisted = VARIANT_TRUE;
        return S_OK;
    });
}

// Seats sharing the register.

void TFormsDatabase::forgetSeats()
{
    // Drops only this object's records and timers. The callers close the old register just before
    // this.
    opened_.clear();
    marked_.clear();
    renewal_.stop();
    othersChanged_.stop();
    leaseEnds_.stop();
}

void TFormsDatabase::watchOthers()
{
    // Only storage shared by seats is watched. The callback does not relist directly; it starts
    // the 20 ms timer.
    if (register_->sharedBySeats())
        register_->watch([this] {
            if (!othersChanged_.isActive())
                othersChanged_.start();
        });
}

namespace {

std::map<qint64, QString> seatsOf(const std::map<qint64, RegisterStorage::Lease>& leases)
{
    // Keeps only the seat text, so comparing two results ignores the remaining lease times.
    std::map<qint64, QString> seats;
    for (const auto& [id, lease] : leases)
        seats[id] = lease.seats;
    return seats;
}

} // namespace

// After a listing: the entries open at other seats, marked.
void TFormsDatabase::markOpenedElsewhere()
{
    // Old marks and the pending timer are dropped first, so marks from an earlier listing do not
    // survive a relist.
    leaseEnds_.stop();
    marked_.clear();
    if (!register_->sharedBySeats())
        return;
    const auto leases = register_->leasesOfOthers();
    marked_ = seatsOf(leases);
    if (seatsHost_)
        for (const auto& [id, seats] : marked_)
            seatsHost_->MarkOpened(QString::number(id), seats);
    awaitLeaseEnd(leases);
}

// A seat that stopped without closing its entries renews their leases no more, and
// nobody announces their end: the list is looked at again when the first may end.
void TFormsDatabase::awaitLeaseEnd(const std::map<qint64, RegisterStorage::Lease>& leases)
{
    // For example, leases with 90000 and 30000 ms left give firstEnd 30000, and the timer fires
    // after 30050 ms, just past the first possible end. With no leases the timer is not started.
    qint64 firstEnd = -1;
    for (const auto& [id, lease] : leases)
        if (firstEnd < 0 || lease.msLeft < firstEnd)
            firstEnd = lease.msLeft;
    if (firstEnd >= 0)
        leaseEnds_.start(static_cast<int>(std::min<qint64>(firstEnd, 24 * 3600 * 1000)) + 50);
}

// Renewed leases change nothing shown: only when one has ended is the list reported again.
void TFormsDatabase::leaseRanOut()
{
    const auto leases = register_->leasesOfOthers();
    // The same seats as marked means the leases were only renewed, so it waits again; any change
    // relists, and the relist marks the entries anew.
    if (seatsOf(leases) == marked_)
        awaitLeaseEnd(leases);
    else
        reportList();
}

void TFormsDatabase::useStorage(std::unique_ptr<RegisterStorage> storage)
{
    // Performs the same reset as put_DataPath, then installs the given storage, starts watching
    // other seats and lists.
    stopCheck();
    register_->close();
    seen_.clear();
    forgetSeats();
    dataPath_.clear();
    setError({});
    register_ = std::move(storage);
    watchOthers();
    reportList();
}

HRESULT TFormsDatabase::get_OpenedAt(QString identifier, QString* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        const auto id = parseIdentifier(identifier);
        if (!id)
            return E_INVALIDARG;
        // Empty when no other seat holds a lease. An invalid identifier gives E_INVALIDARG without
        // setting LastError.
        const auto lease = register_->leaseOfOthers(*id);
        *result = lease ? lease->seats : QString();
        return S_OK;
    });
}

HRESULT TFormsDatabase::FormClosed(QString identifier)
{
    return guarded([&] {
        const auto id = parseIdentifier(identifier);
        if (!id)
            return E_INVALIDARG;
        // Releases a lease only if this object took it. Unknown identifiers are accepted without
        // an error.
        if (opened_.erase(*id))
            register_->releaseLease(*id);
        if (opened_.empty())
            renewal_.stop();
        return S_OK;
    });
}

// Reading the register file through.

HRESULT TFormsDatabase::CheckWhole(VARIANT_BOOL* whole)
{
    // Runs synchronously on the caller's thread. Storage that is not a register file is always
    // reported whole.
    return guarded([&] {
        if (!whole)
            return E_POINTER;
        *whole = VARIANT_FALSE;
        setError({});
        if (!register_->isOpen()) {
            setError(QStringLiteral("Rejestr formularzy nie jest otwarty."));
            return E_FAIL;
        }
        const auto* file = dynamic_cast<const FormRegister*>(register_.get());
        QString error;
        if (!file || file->checkWhole(&error)) {
            *whole = VARIANT_TRUE;
            return S_OK;
        }
        setError(error);
        // Damage found is a valid answer (whole is false, the reason is in LastError). Any other
        // failure to read gives E_FAIL.
        return register_->failure() == RegisterStorage::Failure::Damaged ? S_OK : E_FAIL;
    });
}

HRESULT TFormsDatabase::StartCheckWhole()
{
    return guarded([&] {
        // Ends any earlier check first; the increment done there makes run unique to this check.
        stopCheck();
        const auto* file = dynamic_cast<const FormRegister*>(register_.get());
        // S_FALSE when there is no open register file to check.
        if (!file || !file->isOpen())
            return S_FALSE;
        const QString path = file->path();
        const quint64 run = checkRun_;
        // Shared with the thread, so the stop flag lives as long as either side still needs it.
        auto stop = std::make_shared<FormRegister::CheckStop>();
        checkStop_ = stop;
        checkThread_.reset(QThread::create([this, path, run, stop] {
            QString reason;
            // Reads the file by its path on its own, not through register_.
            const auto found = FormRegister::checkFile(path, &reason, stop.get());
            // Reported on the program's thread, unless another register is open by then.
            QMetaObject::invokeMethod(
                &checkResults_,
                [this, run, found, reason] {
                    // A stopCheck since this check started, for example by opening another
                    // register, makes this result stale.
                    if (run != checkRun_)
                        return;
                    // Any failure other than none or damage, such as a stopped check, is only
                    // logged and never reaches the host.
                    if (found != RegisterStorage::Failure::None && found != RegisterStorage::Failure::Damaged) {
                        qCWarning(lcFormsDb) << "the register was not read through:" << reason;
                        return;
                    }
                    if (checkHost_)
                        checkHost_->RegisterChecked(toVariantBool(found == RegisterStorage::Failure::None), reason);
                },
                Qt::QueuedConnection);
        }));
        // Low priority, so the read-through competes less with the program's own work.
        checkThread_->start(QThread::LowPriority);
        return S_OK;
    });
}

// Ends a background check still running (SQLite stops at its next step) and makes a
// result already on its way stale.
void TFormsDatabase::stopCheck()
{
    // Incremented first, so that a result already queued is ignored even if it arrives after this
    // call.
    ++checkRun_;
    if (checkStop_)
        checkStop_->stop();
    if (checkThread_) {
        // Blocks until the thread finishes; after stop() the check returns at its next step.
        checkThread_->wait();
        checkThread_.reset();
    }
    checkStop_.reset();
}

HRESULT TFormsDatabase::OpenServer(QString host, int port, QString database, QString user, QString password)
{
    return guarded([&] {
        // Reads passwordRefused before the server is moved into useStorage. serverUsed_ is set
        // even when the open fails, so CloseServer still returns to the folder.
        register_->close();
        auto server = std::make_unique<ServerRegister>();
        QString error;
        const bool opened = server->open(ServerSettings{host, port, database, user, password}, &error);
        const bool refused = server->passwordRefused();
        serverUsed_ = true;
        useStorage(std::move(server));
        if (!opened) {
            // Set after useStorage, because useStorage clears LastError. A refused password gives
            // FORMSDB_E_AUTHENTICATION.
            setError(error);
            return refused ? FORMSDB_E_AUTHENTICATION : E_FAIL;
        }
        return S_OK;
    });
}

HRESULT TFormsDatabase::CloseServer()
{
    // Reopens the remembered folder through put_DataPath; an empty folder leaves the register
    // closed.
    return serverUsed_ ? put_DataPath(folder_) : S_OK;
}

HRESULT TFormsDatabase::get_ServerLocation(QString* result)
{
    return guarded([&] {
        if (!result)
            return E_POINTER;
        *result = serverUsed_ && register_->isOpen() ? register_->path() : QString();
        return S_OK;
    });
}

namespace {

// The single COM class this server registers, created through com::creator.
const com::ClassInfo kClasses[] = {
    {CLSID_FormsDatabase, "FormsDatabase", "Rejestr formularzy podatkowych", &com::creator<TFormsDatabase>},
};
const com::ServerInfo kServer{{LIBID_formsdb, "formsdb", "formsdb Library"}, kClasses};

} // namespace
} // namespace quarn::formsdb

QUARN_COMPONENT_SERVER(quarn::formsdb::kServer)
