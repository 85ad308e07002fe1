// The main window's commands on all the entries chosen in the register list: their
// printouts as PDF files or their Values into a folder, one file per entry, or all of
// them deleted after one question. Each runs entry by entry under a progress window;
// "Przerwij" ends the run after the entry in hand, and the report says how many were
// done of how many, and which failed and why.

#include "BatchProgress.h"
#include "MainWindow.h"
#include "RegisterPage.h"

#include "host/RegisterBatch.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "interfaces/IQuarnPrintManagerFiles.h"
#include "platform/Dialogs.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QSaveFile>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace quarn::host {
namespace {

using enum RegisterPage::Column;

struct Chosen {
    QString id;
    QString formName;
    QString taxpayer;
    QString what() const { return entryFileStem(formName, taxpayer); }
};

struct BatchResult {
    int done = 0;
    bool broken = false;
    QStringList failures; // "PIT-37 Kowalski Jan: why"
};

// Runs `one` over the entries under a progress window; `one` returns false with the
// reason when that entry could not be done, and the run goes on with the next.
BatchResult runBatch(const QString& title, const QList<Chosen>& entries,
                     const std::function<bool(const Chosen&, QString*)>& one, QWidget* parent)
{
    BatchResult result;
    BatchProgress progress(title, static_cast<int>(entries.size()), parent);
    for (int i = 0; i < entries.size(); ++i) {
        if (!progress.next(i, entries[i].what())) {
            result.broken = true;
            break;
        }
        QString error;
        if (one(entries[i], &error))
            ++result.done;
        else
            result.failures << QStringLiteral("%1: %2").arg(entries[i].what(), error);
    }
    return result;
}

// The report: the summary ("Zapisano 3 z 10 plików PDF w folderze /x."), after
// "Przerwano." when the user broke the run off, and every entry that failed with why.
QString reportOf(const BatchResult& result, const QString& summary)
{
    QString text = (result.broken ? QStringLiteral("Przerwano.\n") : QString()) + summary;
    if (!result.failures.isEmpty())
        text += QStringLiteral("\n\nNie udało się:\n") + result.failures.join(QLatin1Char('\n'));
    return text;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = QStringLiteral("nie można zapisać pliku %1 (%2)").arg(path, fileErrorReason(file));
    return false;
}

// The folder a run on the chosen entries writes into, starting where the last one
// wrote; empty when the user cancels.
QString chooseBatchFolder(const QString& title, QString& lastFolder, QWidget* parent)
{
    const QString folder = dialogs::chooseFolder(title, lastFolder.isEmpty() ? QDir::homePath() : lastFolder, parent);
    if (!folder.isEmpty())
        lastFolder = folder;
    return folder;
}

// "Zapisano 3 z 10 plików PDF w folderze …".
QString savedSummary(int done, int chosen, const QString& one, const QString& many, const QString& folder)
{
    return QStringLiteral("Zapisano %1 z %2 w folderze %3.")
        .arg(done)
        .arg(countOf(chosen, one, many), QDir::toNativeSeparators(folder));
}

QString readFailure(const QString& reason)
{
    return reason.isEmpty() ? QStringLiteral("błąd odczytu formularza") : reason;
}

} // namespace

// The chosen entries, after the password when any of them is locked (asked once: the
// one password opens every locked entry); empty when there is none or the password
// was wrong.
static QList<Chosen> chosenEntries(RegisterPage& page, const std::function<bool(const QTreeWidgetItem*)>& access)
{
    QList<Chosen> chosen;
    const QTreeWidgetItem* locked = nullptr;
    for (const QTreeWidgetItem* item : page.chosenItems()) {
        chosen.append({item->text(ColIdentifier), item->text(ColForm), item->text(ColTaxpayer)});
        if (!locked && !item->text(ColLock).isEmpty())
            locked = item;
    }
    if (locked && !access(locked))
        return {};
    return chosen;
}

// The print manager's printouts for many entries; null (said) when there is none.
static ComPtr<IQuarnPrintManagerFiles> batchPrinter(SharedComponents& components, QWidget* parent)
{
    components.ensurePrintManager();
    ComPtr<IQuarnPrintManagerFiles> printer =
        components.PrintManager ? components.PrintManager.as<IQuarnPrintManagerFiles>() : ComPtr<IQuarnPrintManagerFiles>();
    if (!printer)
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Brak programu drukującego: nie można drukować formularzy."),
                         {}, parent);
    return printer;
}

void TfrmZefo2000::printChosenWith(const QString& title,
                                   const std::function<bool(IQuarnPrintManagerFiles*, int)>& begin,
                                   const std::function<bool(IQuarnPrintManagerFiles*, const QString&, QString*)>& print,
                                   const std::function<QString(int, int)>& summary)
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!db || !catalogue_)
        return;
    const QList<Chosen> chosen = chosenEntries(*registerPage_, [this](const QTreeWidgetItem* i) { return accessCheckOf(i); });
    if (chosen.isEmpty())
        return;
    const ComPtr<IQuarnPrintManagerFiles> printer = batchPrinter(components_, this);
    const int count = static_cast<int>(chosen.size());
    if (!printer || !begin(printer.get(), count))
        return;
    const auto entries = components_.DBManager.as<IFormsDatabaseEntries>();
    QStringList notes;
    BatchResult result = runBatch(
        title, chosen,
        [&](const Chosen& entry, QString* error) {
            ComPtr<IQuarnDruk> form = catalogue_->FindByName(entry.formName);
            if (!form) {
                *error = QStringLiteral("nieznany formularz %1").arg(entry.formName);
                return false;
            }
            // The stored form holds its attachments; the print manager prints them after it.
            VARIANT_BOOL loaded = VARIANT_FALSE;
            const bool read = SUCCEEDED(db->LoadForm(entry.id, form.get(), &loaded)) && fromVariantBool(loaded);
            db->FormClosed(entry.id); // only read
            if (!read) {
                *error = readFailure(databaseReason());
                return false;
            }
            components_.PrintManager->put_FormObject(form.get());
            const bool printed = print(printer.get(), entry.what(), error);
            components_.PrintManager->put_FormObject(nullptr);
            if (!printed)
                return false;
            // The printout is out whatever the register says; a date it refused is reported.
            if (entries && FAILED(entries->MarkPrinted(entry.id)))
                notes << QStringLiteral("%1: nie zapisano daty wydruku w kartotece").arg(entry.what());
            return true;
        },
        this);
    result.failures << notes;
    dialogs::message(dialogs::Kind::Information, reportOf(result, summary(result.done, count)), {}, this);
}

void TfrmZefo2000::saveChosenAsPdf()
{
    QString folder;
    std::optional<FolderFileNames> names;
    printChosenWith(
        QStringLiteral("Zapisywanie plików PDF"),
        [&](IQuarnPrintManagerFiles*, int) {
            folder = chooseBatchFolder(QStringLiteral("Zapisz zaznaczone formularze jako pliki PDF"), batchFolder_, this);
            names.emplace(folder);
            return !folder.isEmpty();
        },
        [&](IQuarnPrintManagerFiles* printer, const QString& what, QString* why) {
            const QString file = names->next(what, QStringLiteral("pdf"));
            if (SUCCEEDED(printer->PrintToPdfFile(file)))
                return true;
            *why = QStringLiteral("wydruk do pliku %1 nie powiódł się").arg(file);
            return false;
        },
        [&](int done, int count) {
            return savedSummary(done, count, QStringLiteral("pliku PDF"), QStringLiteral("plików PDF"), folder);
        });
}

void TfrmZefo2000::printChosen()
{
    printChosenWith(
        QStringLiteral("Drukowanie formularzy"),
        [](IQuarnPrintManagerFiles* printer, int count) {
            // One print dialog for all of them: the printer and copies each return goes to.
            VARIANT_BOOL accepted = VARIANT_FALSE;
            return SUCCEEDED(printer->ChoosePrinter(count, &accepted)) && fromVariantBool(accepted);
        },
        [](IQuarnPrintManagerFiles* printer, const QString&, QString* why) {
            if (SUCCEEDED(printer->PrintToChosenPrinter()))
                return true;
            *why = QStringLiteral("wydruk nie został wysłany do drukarki");
            return false;
        },
        [](int done, int count) {
            return QStringLiteral("Wydrukowano %1 z %2.")
                .arg(done)
                .arg(countOf(count, QStringLiteral("formularza"), QStringLiteral("formularzy")));
        });
}

void TfrmZefo2000::exportChosenValues()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!db)
        return;
    const QList<Chosen> chosen = chosenEntries(*registerPage_, [this](const QTreeWidgetItem* i) { return accessCheckOf(i); });
    if (chosen.isEmpty())
        return;
    const QString folder =
        chooseBatchFolder(QStringLiteral("Eksportuj wartości zaznaczonych formularzy"), batchFolder_, this);
    if (folder.isEmpty())
        return;
    FolderFileNames names(folder);
    const BatchResult result = runBatch(
        QStringLiteral("Eksport wartości"), chosen,
        [&](const Chosen& entry, QString* error) {
            QString values;
            if (FAILED(db->get_StoredValues(entry.id, &values))) {
                *error = readFailure(databaseReason());
                return false;
            }
            // As `zefo register export` writes them: the Values text in UTF-8.
            return writeWhole(names.next(entry.what(), QStringLiteral("txt")), values.toUtf8(), error);
        },
        this);
    dialogs::message(dialogs::Kind::Information,
                     reportOf(result, savedSummary(result.done, static_cast<int>(chosen.size()),
                                                   QStringLiteral("pliku wartości"), QStringLiteral("plików wartości"),
                                                   folder)),
                     {}, this);
}

void TfrmZefo2000::deleteChosen()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!db)
        return;
    const QList<Chosen> chosen = chosenEntries(*registerPage_, [this](const QTreeWidgetItem* i) { return accessCheckOf(i); });
    if (chosen.isEmpty())
        return;
    QStringList listed;
    for (const Chosen& entry : chosen.mid(0, 10))
        listed << entry.what();
    if (chosen.size() > 10)
        listed << QStringLiteral("… i %1 innych").arg(chosen.size() - 10);
    if (dialogs::message(dialogs::Kind::WarningQuestion,
                         QStringLiteral("Czy na pewno usunąć zaznaczone formularze (%1)?\n\n%2")
                             .arg(chosen.size())
                             .arg(listed.join(QLatin1Char('\n'))),
                         {}, this) != dialogs::Answer::Yes)
        return;
    const BatchResult result = runBatch(
        QStringLiteral("Usuwanie formularzy"), chosen,
        [&](const Chosen& entry, QString* error) {
            if (SUCCEEDED(db->DeleteForm(entry.id)))
                return true;
            *error = databaseReason().isEmpty() ? QStringLiteral("błąd usuwania formularza") : databaseReason();
            return false;
        },
        this);
    if (!result.failures.isEmpty())
        refreshRegister();
    dialogs::message(dialogs::Kind::Information,
                     reportOf(result, QStringLiteral("Usunięto %1 z %2.")
                                          .arg(result.done)
                                          .arg(countOf(static_cast<int>(chosen.size()), QStringLiteral("formularza"),
                                                       QStringLiteral("formularzy")))),
                     {}, this);
}

} // namespace quarn::host
