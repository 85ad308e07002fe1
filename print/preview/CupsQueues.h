#pragma once
// The printer queues of the CUPS server (libcups): which exist, which is the default,
// whether one takes jobs, and a PDF file handed to a queue with the job followed until
// the queue has taken it. The server is the one the user's CUPS set-up names (the
// environment variable CUPS_SERVER overrides it).

#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::cups {

struct Queue {
    QString name;
    QString info;      // the description the administrator gave
    bool isDefault = false;
    int state = 3;     // 3 idle, 4 printing, 5 stopped
    bool accepting = true;
    QString stateMessage;
};

// The CUPS server asked from now on (a socket path or host[:port]); empty: the one of
// the user's set-up.
void setServer(const QString& server);

// Every queue of the server, by name; empty when there is none or no server answers.
QList<Queue> queues();
std::optional<Queue> queue(const QString& name);
// The queue jobs go to unless one is named (LPDEST, PRINTER, lpoptions, the server's).
QString defaultQueue();

// Why a queue cannot take a job now: empty when it can. The text names the queue.
QString problemOf(const QString& name);

// Settings of a queue the user can choose: trays, sides, resolutions (IPP keywords as
// the queue lists them; empty lists when the queue offers no choice).
struct Choices {
    QStringList trays;
    QStringList sides;
    QStringList resolutions;
};
Choices choicesOf(const QString& name);

// The IPP collection "media-col" of a job: the sheet (millimetres, as the pages are
// drawn for it) and, when one is chosen, the tray ("media-source"). A tray reaches the
// printer's driver only as a member of this collection, not as an option of its own.
QString mediaCollection(const QSizeF& sheetMillimetres, const QString& source = {});

struct Submission {
    bool ok = false;
    int job = 0;
    QString error; // Polish, naming the queue
};

// Hands the PDF file to the queue as one job with the copies and the options (IPP
// names and values), then follows the job until the queue has taken it: printing or
// printed, or waiting in a queue that is not stopped. A job the server refuses,
// cancels, aborts or holds is a failure. Waits at most waitMs for the job to move.
Submission submitPdf(const QString& queueName, const QString& pdfFile, const QString& title, int copies,
                     const QList<QPair<QString, QString>>& options, int waitMs = 15000);

} // namespace quarn::cups
