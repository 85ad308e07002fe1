// The program's main window with its real components in a process of its own, driven
// for the test of a program killed while a form is open:
//
//   recovery_child type PROGRAM_DIR     a new PIT-37, its taxpayer typed into the open
//                                        form; "COPY <path>" once the data folder holds
//                                        its copy, then it waits, form open, to be killed
//   recovery_child restore PROGRAM_DIR  a start as after the kill: every question is
//                                        written out ("ASKED <caption>|<text>"); the offer
//                                        of the copy is answered Tak, the restored form's
//                                        boxes 12 and 13 written ("RESTORED ...") and the
//                                        form stored with F2; at the end the register
//                                        ("ENTRY ...") and the copies left ("LEFT ...")
//
// The registry, configuration and home come from the environment the test gives.

#include "host/recovery/RecoveryStore.h"
#include "host/window/MainWindow.h"
#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"
#include "platform/PrivateFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

using quarn::host::TfrmZefo2000;

void say(const QString& line)
{
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fputs((oneLine + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QWidget* boxWidget(QWidget* window, int number)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property("boxNumber").toInt() == number && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)))
            return w;
    return nullptr;
}

QString shown(QWidget* window, int number)
{
    auto* edit = qobject_cast<QLineEdit*>(boxWidget(window, number));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// Steps on the form window once it is up and active, polled without blocking.
void whenFormOpens(std::function<void(QDialog*)> steps)
{
    QTimer::singleShot(20, [steps = std::move(steps)]() mutable {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible() || !QTest::qWaitForWindowActive(form)) {
            whenFormOpens(std::move(steps));
            return;
        }
        steps(form);
    });
}

// Typed as the user types: into the focused widget, after the box got the focus.
void typeInto(QDialog* form, int number, const QString& text)
{
    if (QWidget* box = boxWidget(form, number))
        box->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The copy in the data folder once it holds what was typed.
void waitForCopy(const QString& dataDir, const QString& text)
{
    const QString folder = dataDir + QStringLiteral("odzysk/");
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly)) {
            const std::optional<quarn::host::RecoveryCopy> copy = quarn::host::readRecoveryCopy(file.readAll());
            if (copy && copy->values.contains(text)) {
                say(QStringLiteral("COPY ") + folder + name);
                return;
            }
        }
    }
    QTimer::singleShot(50, [dataDir, text] { waitForCopy(dataDir, text); });
}

void type(TfrmZefo2000& window, const QString& programDir)
{
    whenFormOpens([programDir](QDialog* form) {
        typeInto(form, 12, QStringLiteral("Kowalski"));
        typeInto(form, 13, QStringLiteral("Jan"));
        waitForCopy(programDir + QStringLiteral("_dane/"), QStringLiteral("12=Kowalski\r\n13=Jan\r\n"));
    });
    window.tabs()->setCurrentIndex(TfrmZefo2000::NewFormTab);
    window.listForms()->setCurrentCell(0, 1);
    window.newForm(); // the form stays open until the process is killed
    say(QStringLiteral("CLOSED"));
}

bool confirmed = false; // the restored form's F2 was pressed

// Once the restored form is stored and closed (or after a minute without it).
void finish(TfrmZefo2000& window, const QString& programDir, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    if ((!confirmed || QApplication::activeModalWidget()) && !deadline.hasExpired()) {
        QTimer::singleShot(50, [&window, programDir, deadline] { finish(window, programDir, deadline); });
        return;
    }
    if (!confirmed)
        say(QStringLiteral("NO FORM"));
    QTreeWidget* grid = window.gridForms();
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        say(QStringLiteral("ENTRY %1|%2").arg(grid->topLevelItem(i)->text(0), grid->topLevelItem(i)->text(1)));
    const QDir copies(programDir + QStringLiteral("_dane/odzysk/"));
    say(QStringLiteral("LEFT %1").arg(copies.entryList(QDir::Files | QDir::Hidden | QDir::System).join(QLatin1Char(' '))));
    window.close();
    QApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    quarn::keepFilesPrivate();
    quarn::setFormChecksShown(false);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("type") && args[1] != QLatin1String("restore"))) {
        std::fputs("usage: recovery_child type|restore PROGRAM_DIR\n", stderr);
        return 1;
    }
    const bool restore = args[1] == QLatin1String("restore");
    const QString programDir = QDir(args[2]).absolutePath() + QLatin1Char('/');

    // Every question answered and said: the copy's offer Tak, the rest as OK.
    quarn::dialogs::setScript([](const quarn::dialogs::Request& r) {
        say(QStringLiteral("ASKED %1|%2").arg(r.caption, r.text));
        quarn::dialogs::Reply reply;
        reply.answer = r.caption == QStringLiteral("Przywróć niezapisany formularz") ? quarn::dialogs::Answer::Yes
                                                                                   : quarn::dialogs::Answer::Ok;
        return reply;
    });
    int result = 0;
    {
        TfrmZefo2000 window({}, programDir);
        if (restore) {
            whenFormOpens([](QDialog* form) {
                say(QStringLiteral("RESTORED 12=%1 13=%2").arg(shown(form, 12), shown(form, 13)));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_F2);
                confirmed = true;
            });
        }
        window.show();
        if (restore)
            QTimer::singleShot(0, &window, [&window, programDir] { finish(window, programDir); });
        else
            QTimer::singleShot(0, &window, [&window, programDir] { type(window, programDir); });
        result = app.exec();
    }
    quarn::dialogs::setScript({});
    return result;
}
