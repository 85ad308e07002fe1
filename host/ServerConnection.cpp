/*
 * Opens the forms register on a PostgreSQL server through the forms database's server interface.
 * The first attempt leaves the password to libpq. An authentication refusal leads to a masked
 * password box, and any other failure to a retry-or-local box built from the database's last
 * error. The password stays in a local variable for one attempt only. localRegisterNote builds the
 * notice shown while the local register is used.
 */
#include "ServerConnection.h"

#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseServer.h"
#include "platform/Dialogs.h"
#include "platform/com/ComPtr.h"

#include <QMessageBox>
#include <QPushButton>

namespace quarn::host {
namespace {

const QString kCaption = QStringLiteral("Rejestr formularzy na serwerze");

QString serverName(const Settings& s)
{
    return QStringLiteral("%1:%2").arg(s.serverHost).arg(s.serverPort);
}

// The failure box: "Ponów" (Retry) or the data folder's register (Cancel).
dialogs::Answer retryOrLocal(const QString& text, QWidget* parent)
{
    const QString retryText = QStringLiteral("&Ponów");
    const QString localText = QStringLiteral("Rejestr &lokalny");
    // dialogs::ask is tried first; when it gives a reply, Retry is kept and every other answer
    // counts as Cancel. Only without a reply is the message box shown.
    if (auto reply = dialogs::ask(dialogs::Request{QStringLiteral("message"), kCaption, text,
                                                   dialogs::Kind::RetryCancel, {retryText, localText}}))
        return reply->answer == dialogs::Answer::Retry ? dialogs::Answer::Retry : dialogs::Answer::Cancel;
    QMessageBox box(parent);
    box.setWindowTitle(kCaption);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    QPushButton* retry = box.addButton(retryText, QMessageBox::AcceptRole);
    QPushButton* local = box.addButton(localText, QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    // Escape, like closing the box, chooses the local register, since only a click on the retry
    // button returns Retry.
    box.setEscapeButton(local);
    box.exec();
    return box.clickedButton() == retry ? dialogs::Answer::Retry : dialogs::Answer::Cancel;
}

QString lastError(IFormsDatabase* database)
{
    QString reason;
    database->get_LastError(&reason);
    return reason;
}

} // namespace

bool openServerRegister(const Settings& s, IFormsDatabase* database, QWidget* parent)
{
    // Queries the database object for the server interface; a component without it gets a message,
    // and the caller falls back to the local register.
    const ComPtr<IFormsDatabaseServer> server = ComPtr<IUnknown>(database).as<IFormsDatabaseServer>();
    if (!server) {
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Zainstalowany składnik rejestru formularzy nie obsługuje rejestru na "
                                        "serwerze PostgreSQL. Program pracuje z rejestrem w folderze danych."),
                         kCaption, parent);
        return false;
    }
    for (;;) {
        // An empty password: libpq looks in ~/.pgpass or PGPASSFILE itself.
        HRESULT hr = server->OpenServer(s.serverHost, s.serverPort, s.serverDatabase, s.serverUser, QString());
        bool typedBefore = false;
        // Repeats while the server refuses authentication; typedBefore switches the prompt to say
        // that the last password was not accepted.
        while (hr == FORMSDB_E_AUTHENTICATION) {
            const QString prompt =
                typedBefore ? QStringLiteral("Serwer PostgreSQL %1 nie przyjął hasła użytkownika %2.\n"
                                             "Podaj hasło ponownie:")
                                  .arg(serverName(s), s.serverUser)
                            : QStringLiteral("Serwer PostgreSQL %1 wymaga hasła użytkownika %2.\nHasło:")
                                  .arg(serverName(s), s.serverUser);
            bool typed = false;
            const QString password = dialogs::input(kCaption, prompt, QString(), &typed, true, parent);
            // A cancelled password box stops prompting and goes to the failure box with the
            // authentication error.
            if (!typed)
                break;
            hr = server->OpenServer(s.serverHost, s.serverPort, s.serverDatabase, s.serverUser, password);
            typedBefore = true;
        }
        if (SUCCEEDED(hr))
            return true;
        const QString text =
            QStringLiteral("Nie można otworzyć rejestru formularzy na serwerze PostgreSQL.\n\n%1\n\n"
                           "„Ponów” łączy jeszcze raz; „Rejestr lokalny” otwiera w tej sesji rejestr "
                           "z folderu danych (%2).")
                .arg(lastError(database), s.databasePath);
        // Retry restarts the whole loop, again beginning with an empty password.
        if (retryOrLocal(text, parent) != dialogs::Answer::Retry)
            return false;
    }
}

QString localRegisterNote(const Settings& s)
{
    return QStringLiteral("Rejestr z folderu danych: serwer PostgreSQL %1 (baza %2) jest w tej sesji niedostępny. "
                          "Formularze zapisane tutaj nie trafią na serwer.")
        .arg(serverName(s), s.serverDatabase);
}

} // namespace quarn::host
