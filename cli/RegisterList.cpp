/*
 * Implements register list. ListOptions parses the options and formats the entries. listRegister
 * opens the component with no list host and passes a ListSink to ListEntries along with the search
 * text; the component then calls Entry once for each entry found. The sink drops entries of forms
 * that were not chosen. In streamed mode it builds the tsv line at once and writes the lines in 64
 * KiB blocks; otherwise it keeps the entries so that render can sort them or build one JSON array
 * after the listing ends. On success the server is closed, or an empty data path is passed.
 */
#include "RegisterList.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseList.h"
#include "interfaces/IFormsDatabaseServer.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace quarn::cli {

// Like copy's parser, unknown arguments give No. Unlike it, an empty value is accepted here, so
// "--form ''" lists every form.
ListOptions::Taken ListOptions::take(const QStringList& args, int* i, QString* problem)
{
    const QString& arg = args.at(*i);
    if (arg != QLatin1String("--form") && arg != QLatin1String("--search") && arg != QLatin1String("--sort") &&
        arg != QLatin1String("--format"))
        return Taken::No;
    given_ = true;
    if (*i + 1 >= args.size()) {
        *problem = QString::fromUtf8("%1 wymaga wartości").arg(arg);
        return Taken::Bad;
    }
    const QString value = args.at(++*i);
    if (arg == QLatin1String("--form")) {
        form = value;
    } else if (arg == QLatin1String("--search")) {
        search = value;
    } else if (arg == QLatin1String("--sort")) {
        // An unknown column name gives an empty optional, and the message then lists every known
        // name.
        sort = host::registerColumnNamed(value);
        if (!sort) {
            *problem = QString::fromUtf8("--sort: nieznana kolumna %1 (znane: %2)")
                           .arg(value, host::registerColumnNames().join(QLatin1String(", ")));
            return Taken::Bad;
        }
    } else if (value == QLatin1String("json") || value == QLatin1String("tsv")) {
        json = value == QLatin1String("json");
        allColumns = true;
    } else {
        *problem = QString::fromUtf8("--format przyjmuje tsv albo json, nie %1").arg(value);
        return Taken::Bad;
    }
    return Taken::Yes;
}

bool ListOptions::chosen(const QString& formName) const
{
    // An empty form matches every entry; otherwise names are compared ignoring case, so "pit-37"
    // chooses "PIT-37".
    return form.isEmpty() || formName.compare(form, Qt::CaseInsensitive) == 0;
}

void ListOptions::appendLine(const host::RegisterRow& r, QByteArray* out) const
{
    QString text;
    text.reserve(allColumns ? 256 : 128);
    // A tab or line end inside a text would break the line into false columns.
    const auto cell = [&text](const QString& value) {
        // Only the characters just appended are replaced, and then the cell's closing tab is
        // added. This is why the lock column comes straight after the remark's tab.
        const qsizetype at = text.size();
        text += value;
        QChar* c = text.data() + at;
        for (QChar* end = text.data() + text.size(); c != end; ++c)
            if (*c == QLatin1Char('\t') || *c == QLatin1Char('\r') || *c == QLatin1Char('\n'))
                *c = QLatin1Char(' ');
        text += QLatin1Char('\t');
    };
    cell(r.id);
    cell(r.formName);
    cell(r.taxpayer());
    cell(r.remark);
    // The lock column is either the word or empty and has no tab of its own; in the all-columns
    // case the tab added below closes it.
    if (!r.lock.isEmpty())
        text += QLatin1String("zablokowany");
    if (allColumns) {
        text += QLatin1Char('\t');
        cell(r.nip);
        cell(r.taxOffice);
        // The three times and correctionOf are appended as they are, without the replacement that
        // cell() does.
        for (const QString* time : {&r.created, &r.changed, &r.printed})
            text += *time + QLatin1Char('\t');
        text += r.correctionOf;
    }
    text += QLatin1Char('\n');
    *out += text.toUtf8();
}

// Taken by value so the caller can move the entries in and they can be sorted in place.
QByteArray ListOptions::render(std::vector<RegisterEntry> entries) const
{
    if (sort)
        std::stable_sort(entries.begin(), entries.end(), [this](const RegisterEntry& a, const RegisterEntry& b) {
            return host::sortsBefore(a.row, b.row, *sort);
        });
    if (!json) {
        QByteArray out;
        // Sorted tsv uses appendLine, so its lines are the same as the streamed ones.
        for (const RegisterEntry& e : entries)
            appendLine(e.row, &out);
        return out;
    }
    QJsonArray list;
    for (const RegisterEntry& e : entries) {
        const host::RegisterRow& r = e.row;
        // JSON always carries every field, whatever allColumns says. Surname and first name appear
        // separately as well as the joined taxpayer, and locked is a boolean.
        list.append(QJsonObject{
            {QStringLiteral("id"), e.identifier},
            {QStringLiteral("form"), e.formName},
            {QStringLiteral("taxpayer"), e.taxpayer},
            {QStringLiteral("surname"), r.surname},
            {QStringLiteral("firstName"), r.firstName},
            {QStringLiteral("nip"), r.nip},
            {QStringLiteral("taxOffice"), r.taxOffice},
            {QStringLiteral("remark"), e.remark},
            {QStringLiteral("created"), r.created},
            {QStringLiteral("changed"), r.changed},
            {QStringLiteral("printed"), r.printed},
            {QStringLiteral("correctionOf"), r.correctionOf},
            {QStringLiteral("locked"), e.locked},
        });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

namespace {

// Takes the entries the register hands out: writes each line out at once, or keeps the
// entries for ordering.
class ListSink final : public com::ComObject<IFormsDatabaseListSink> {
public:
    ListSink(const ListOptions& options, std::FILE* out) : options_(options), out_(out) {}

    HRESULT Entry(QString identifier, QString formName, QString namePart1, QString namePart2, QString remark,
                  QString lock, QStringList details) override
    {
        // Entries of other forms are skipped, but S_OK lets the listing go on.
        if (!options_.chosen(formName))
            return S_OK;
        // details.value(i) gives an empty string for a missing index, so a short details list
        // leaves the remaining fields empty.
        host::RegisterRow row{identifier,        formName,          namePart1,         namePart2,
                              details.value(0),  details.value(1),  remark,            details.value(2),
                              details.value(3),  details.value(4),  details.value(5),  lock};
        if (!options_.streamed()) {
            // Kept entries carry the taxpayer joined from the row and the lock marker turned into
            // a flag.
            kept.push_back({identifier, formName, row.taxpayer(), remark, !lock.isEmpty(), std::move(row)});
            return S_OK;
        }
        options_.appendLine(row, &pending_);
        // Lines pile up until pending_ reaches kBlock and are then written out. A refused write
        // answers E_FAIL to the component.
        return pending_.size() < kBlock || flush() ? S_OK : E_FAIL;
    }

    // Writes out what is still held; false when the output refused it.
    bool flush()
    {
        // Writing an empty buffer writes 0 of 0 bytes, so it counts as written.
        const bool written =
            std::fwrite(pending_.constData(), 1, static_cast<std::size_t>(pending_.size()), out_) ==
            static_cast<std::size_t>(pending_.size());
        // The buffer is cleared even after a failed write, so a refused block is not tried again.
        pending_.clear();
        return written;
    }

    std::vector<RegisterEntry> kept;

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    // A reference: the options must outlive the sink, and in listRegister they are the caller's
    // own.
    const ListOptions& options_;
    std::FILE* out_;
    QByteArray pending_;
};

// Unlike the one in Register.cpp, this does not check for null; it is only called after the
// component was created.
QString lastError(IFormsDatabase* database)
{
    QString why;
    database->get_LastError(&why);
    return why.isEmpty() ? QString::fromUtf8("nieznana przyczyna") : why;
}

} // namespace

bool listRegister(const ListOptions& options, bool onServer, const host::Settings& settings, const QString& dataDir,
                  std::FILE* out, QString* error)
{
    ComPtr<IFormsDatabase> database;
    if (FAILED(com::createInstance(CLSID_FormsDatabase, database))) {
        *error = QString::fromUtf8("nie można utworzyć bazy formularzy (regsvr formsdb.so)");
        return false;
    }
    const ComPtr<IFormsDatabaseList> list = database.as<IFormsDatabaseList>();
    const ComPtr<IFormsDatabaseServer> server = database.as<IFormsDatabaseServer>();
    // Both interfaces are required even when listing a folder, because ListEntries runs in every
    // case and the server interface is chosen by onServer.
    if (!list || !server) {
        *error = QString::fromUtf8("baza formularzy nie obsługuje listy bez okna (regsvr formsdb.so)");
        return false;
    }
    // No list host: nothing is read at the opening; the entries come below, one at a
    // time. S_FALSE: a register that can only be read, which lists all the same. No
    // password for the server: libpq reads PGPASSWORD, ~/.pgpass or PGPASSFILE itself.
    const HRESULT opened = onServer ? server->OpenServer(settings.serverHost, settings.serverPort,
                                                         settings.serverDatabase, settings.serverUser, QString())
                                    : database->put_DataPath(dataDir);
    if (FAILED(opened)) {
        *error = QString::fromUtf8("błąd otwarcia rejestru: %1").arg(lastError(database.get()));
        return false;
    }
    const ComPtr<ListSink> sink{new ListSink(options, out)};
    const HRESULT listed = list->ListEntries(options.search, static_cast<IFormsDatabaseListSink*>(sink.get()));
    // Flushed before the result is checked, so lines already formed reach out even when the
    // listing stops midway. written then decides which of the two messages is given.
    const bool written = sink->flush();
    if (FAILED(listed)) {
        *error = written ? QString::fromUtf8("błąd odczytu rejestru: %1").arg(lastError(database.get()))
                         : QString::fromUtf8("nie można zapisać listy na standardowe wyjście");
        return false;
    }
    // In sorted or JSON mode nothing is written until the whole listing has succeeded, so a failed
    // listing prints nothing in that mode.
    if (!options.streamed()) {
        const QByteArray text = options.render(std::move(sink->kept));
        if (std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), out) !=
            static_cast<std::size_t>(text.size())) {
            *error = QString::fromUtf8("nie można zapisać listy na standardowe wyjście");
            return false;
        }
    }
    // Reached only on success, and the results of closing are not checked.
    if (onServer)
        server->CloseServer();
    else
        database->put_DataPath(QString());
    return true;
}

} // namespace quarn::cli
