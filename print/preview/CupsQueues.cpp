/*
 * Talks to the CUPS server through libcups: lists its printer queues, tells why a queue cannot
 * take a job, lists the trays, sides and resolutions a queue offers, and prints PDF files. Queue
 * lookups go through askServer, which sends one IPP Get-Printers request per call, so nothing is
 * cached between calls. submitPdf hands the file to CUPS and then polls the job's IPP state every
 * 100 ms until the job runs, finishes, fails, waits in a stopped queue, or the wait runs out.
 * Every error text is Polish and names the queue.
 */
#include "print/preview/CupsQueues.h"

#include <QElapsedTimer>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quarn::cups {

namespace {

// Lets IppPtr delete IPP responses with ippDelete on every return path.
struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

QString text(const char* s)
{
    // A null C string from libcups becomes a null QString instead of undefined behaviour.
    return s ? QString::fromUtf8(s) : QString();
}

QByteArray printerUri(const QString& name)
{
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    return QByteArray(uri);
}

QString lastError()
{
    return text(cupsLastErrorString());
}

// IPP "Get-Printers" of the CUPS server, with the attributes we show.
QList<Queue> askServer()
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name", "printer-info", "printer-state", "printer-is-accepting-jobs",
                                         "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest takes the request and frees it; only the response has to be deleted here,
    // which IppPtr does.
    IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    QList<Queue> found;
    if (!response)
        return found;
    Queue current;
    bool named = false;
    // The response holds one run of printer-group attributes per queue. Attributes of any other
    // group, including the separators between runs, end the queue being gathered.
    for (ipp_attribute_t* a = ippFirstAttribute(response.get()); a; a = ippNextAttribute(response.get())) {
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER) {
            // A run that never had a printer-name is dropped rather than listed as a nameless
            // queue.
            if (named)
                found << current;
            current = Queue{};
            named = false;
            continue;
        }
        // Separator attributes have no name, so a null name is turned into an empty array before
        // comparing.
        const QByteArray name = ippGetName(a) ? QByteArray(ippGetName(a)) : QByteArray();
        if (name == "printer-name") {
            current.name = text(ippGetString(a, 0, nullptr));
            named = true;
        } else if (name == "printer-info") {
            current.info = text(ippGetString(a, 0, nullptr));
        } else if (name == "printer-state") {
            current.state = ippGetInteger(a, 0);
        } else if (name == "printer-is-accepting-jobs") {
            current.accepting = ippGetBoolean(a, 0) != 0;
        } else if (name == "printer-state-message") {
            current.stateMessage = text(ippGetString(a, 0, nullptr));
        }
    }
    // The last queue has no separator after it, so it is flushed here.
    if (named)
        found << current;
    return found;
}

} // namespace

void setServer(const QString& server)
{
    // An empty name passes null, which takes CUPS back to the server of the user's set-up.
    cupsSetServer(server.isEmpty() ? nullptr : server.toLocal8Bit().constData());
}

QString defaultQueue()
{
    QString name;
    // Without a name cupsGetNamedDest returns the default destination; the single destination it
    // returns is freed with a count of one.
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {
        name = text(dest->name);
        cupsFreeDests(1, dest);
    }
    return name;
}

QList<Queue> queues()
{
    QList<Queue> found = askServer();
    // With no queues the server is not asked for its default.
    const QString standard = found.isEmpty() ? QString() : defaultQueue();
    for (Queue& q : found)
        q.isDefault = q.name == standard;
    return found;
}

std::optional<Queue> queue(const QString& name)
{
    // The server is asked again on every call; names match without regard to case, and the first
    // match wins.
    for (const Queue& q : askServer()) {
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return q;
    }
    return std::nullopt;
}

QString problemOf(const QString& name)
{
    // The checks run in order: no name, unknown queue, stopped queue, queue refusing jobs. For
    // example, a stopped queue "A" whose message is "paper out" gives "Drukarka „A” jest
    // zatrzymana (paper out)."
    if (name.isEmpty())
        return QStringLiteral("Nie wybrano drukarki.");
    const std::optional<Queue> q = queue(name);
    if (!q)
        return QStringLiteral("Drukarki „%1” nie ma (nie jest zainstalowana albo ją usunięto).").arg(name);
    const QString why = q->stateMessage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(q->stateMessage);
    if (q->state == IPP_PSTATE_STOPPED)
        return QStringLiteral("Drukarka „%1” jest zatrzymana%2.").arg(name, why);
    if (!q->accepting)
        return QStringLiteral("Drukarka „%1” nie przyjmuje zadań%2.").arg(name, why);
    return {};
}

Choices choicesOf(const QString& name)
{
    Choices choices;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    // An unknown queue yields three empty lists.
    if (!dest)
        return choices;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        const auto listOf = [&](const char* option, QStringList& into) {
            ipp_attribute_t* a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, option);
            // An option the queue does not list returns a null attribute, and the loop then adds
            // nothing.
            for (int i = 0; a && i < ippGetCount(a); ++i) {
                if (ippGetValueTag(a) == IPP_TAG_RESOLUTION) {
                    ipp_res_t units;
                    int y = 0;
                    const int x = ippGetResolution(a, i, &y, &units);
                    // For example, 600×600 becomes "600dpi" and 600×1200 becomes "600x1200dpi".
                    into << (x == y ? QStringLiteral("%1dpi").arg(x) : QStringLiteral("%1x%2dpi").arg(x).arg(y));
                } else if (const char* s = ippGetString(a, i, nullptr)) {
                    into << text(s);
                }
            }
        };
        listOf("media-source", choices.trays);
        listOf("sides", choices.sides);
        listOf("printer-resolution", choices.resolutions);
        // The info is freed before the destination it was copied from.
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return choices;
}

QString mediaCollection(const QSizeF& sheetMillimetres, const QString& source)
{
    // IPP measures media in hundredths of a millimetre, the short side first.
    const auto hundredths = [](double mm) { return qRound(mm * 100); };
    // Sorting the sides makes the sheet's orientation irrelevant. Both 210×297 and 297×210 give
    // "{media-size={x-dimension=21000 y-dimension=29700}}", and a tray "tray-1" adds "
    // media-source=tray-1" before the closing brace.
    const int shorter = hundredths(std::min(sheetMillimetres.width(), sheetMillimetres.height()));
    const int longer = hundredths(std::max(sheetMillimetres.width(), sheetMillimetres.height()));
    QString collection = QStringLiteral("{media-size={x-dimension=%1 y-dimension=%2}").arg(shorter).arg(longer);
    if (!source.isEmpty())
        collection += QStringLiteral(" media-source=") + source;
    return collection + u'}';
}

namespace {

struct JobState {
    // It also stays 0 when the server does not answer or does not report the job's state.
    int state = 0; // 0: unknown
    QString reasons;
    QString message;
};

JobState jobState(const QString& queueName, int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = printerUri(queueName);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    // The request is made as the current CUPS user.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    JobState s;
    if (!response)
        return s;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        s.state = ippGetInteger(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD)) {
        QStringList reasons;
        for (int i = 0; i < ippGetCount(a); ++i)
            reasons << text(ippGetString(a, i, nullptr));
        s.reasons = reasons.join(QStringLiteral(", "));
    }
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT))
        s.message = text(ippGetString(a, 0, nullptr));
    return s;
}

QString jobFailure(const QString& queueName, int job, const JobState& s)
{
    QString what;
    switch (s.state) {
    case IPP_JSTATE_HELD:
        what = QStringLiteral("zostało wstrzymane");
        break;
    case IPP_JSTATE_STOPPED:
        what = QStringLiteral("zostało zatrzymane");
        break;
    case IPP_JSTATE_CANCELED:
        what = QStringLiteral("zostało anulowane");
        break;
    default:
        what = QStringLiteral("zostało przerwane");
        break;
    }
    // The printer's message is preferred; otherwise the reasons are joined with commas. With
    // neither, the sentence ends without brackets.
    QString detail = s.message.isEmpty() ? s.reasons : s.message;
    return QStringLiteral("Zadanie %1 drukarki „%2” %3%4.")
        .arg(job)
        .arg(queueName, what, detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
}

} // namespace

Submission submitPdf(const QString& queueName, const QString& pdfFile, const QString& title, int copies,
                     const QList<QPair<QString, QString>>& options, int waitMs)
{
    Submission result;
    cups_option_t* list = nullptr;
    int count = 0;
    // A copy count below one is sent as one.
    const QByteArray copiesText = QByteArray::number(std::max(copies, 1));
    count = cupsAddOption("copies", copiesText.constData(), count, &list);
    count = cupsAddOption("document-format", "application/pdf", count, &list);
    for (const auto& [name, value] : options) {
        // Options with an empty name or value are left out, not sent empty.
        if (!name.isEmpty() && !value.isEmpty())
            count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &list);
    }
    const QByteArray queueBytes = queueName.toUtf8();
    // The file path goes out in the local 8-bit encoding, while the queue name and title go out as
    // UTF-8.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queueBytes.constData(), pdfFile.toLocal8Bit().constData(),
                                   title.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    // A job number of zero or less means CUPS refused the file. The queue's own state is checked
    // first because it explains more than the library's last error.
    if (job <= 0) {
        const QString problem = problemOf(queueName);
        result.error = problem.isEmpty()
                           ? QStringLiteral("Drukarka „%1” nie przyjęła wydruku: %2.").arg(queueName, lastError())
                           : problem;
        return result;
    }
    result.job = job;
    // The server has the job; it is taken when the queue starts it (or has printed it).
    // A job that waits in a stopped queue, or that the filters or the backend abort, is
    // no printout.
    QElapsedTimer clock;
    clock.start();
    // Each pass asks the job's state once, and when needed the queue's state, then sleeps 100 ms
    // until one of the returns below ends the wait.
    for (;;) {
        const JobState s = jobState(queueName, job);
        switch (s.state) {
        case IPP_JSTATE_PROCESSING:
        case IPP_JSTATE_COMPLETED:
            result.ok = true;
            return result;
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_STOPPED:
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            result.error = jobFailure(queueName, job, s);
            return result;
        case IPP_JSTATE_PENDING: {
            const std::optional<Queue> q = queue(queueName);
            // A pending job in a running queue keeps waiting. In a stopped queue it is cancelled
            // and reported at once.
            if (q && q->state == IPP_PSTATE_STOPPED) {
                // Taken back, so that printing it elsewhere does not print it twice
                // once the queue is started again.
                cupsCancelJob2(CUPS_HTTP_DEFAULT, queueBytes.constData(), job, 0);
                result.error = QStringLiteral("Drukarka „%1” jest zatrzymana; zadanie %2 zostało wycofane z jej "
                                              "kolejki.")
                                   .arg(queueName)
                                   .arg(job);
                return result;
            }
            break;
        }
        default:
            // An unknown state counts as taken only after the first second, so that a slow first
            // answer is not mistaken for a job the server has already forgotten.
            if (s.state == 0 && clock.elapsed() > 1000) {
                // The server no longer knows the job (it may keep no history).
                result.ok = true;
                return result;
            }
            break;
        }
        // The time limit counts from the first poll. Past it, a job still pending in a working
        // queue is reported as taken.
        if (clock.elapsed() > waitMs) {
            // Still waiting its turn in a queue that works: taken.
            result.ok = true;
            return result;
        }
        QThread::msleep(100);
    }
}

} // namespace quarn::cups
