/*
 * Runs a private cupsd for print tests from a temporary folder, listening on a local socket inside
 * that folder. start() builds the folder, the configuration and the server's program folder, which
 * holds a shell backend "zefotest" that saves every job's data, copies and options under out/. It
 * then starts cupsd in the foreground and waits for its socket. The queue methods run the CUPS
 * admin tools with CUPS_SERVER set to that socket. After printing, jobFiles or waitForJobFiles
 * list the saved jobs and jobAttributes asks the server over IPP for one job's attributes.
 * Destroying the object stops the daemon, and the folder goes with it.
 */
#include "TestCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

#include <cstdlib>

namespace quarn::test {

namespace {

// True only when the file opens and the whole text is written.
bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Called with no arguments, the backend only describes its device. Otherwise the folder is the URI
// after "zefotest:", and the job data comes from the file in $6 or from standard input. Data goes
// to a ".part" file that is renamed when complete, so a reader sees a job either whole or not at
// all. chmod lets the test user read files written as the server's user.
const char* const kBackend = R"(#!/bin/sh
# zefotest:FOLDER keeps every job as a file in FOLDER.
[ $# -eq 0 ] && { echo 'direct zefotest "Unknown" "Zefo test queue"'; exit 0; }
dir="${DEVICE_URI#zefotest:}"
out="$dir/$PRINTER-$1.out"
if [ -n "$6" ]; then cat "$6" > "$out.part" || exit 1; else cat > "$out.part" || exit 1; fi
echo "$4" > "$out.copies"
echo "$5" > "$out.options"
chmod 644 "$out.part" "$out.copies" "$out.options"
mv "$out.part" "$out"
exit 0
)";

// A printer taking PDF as it is (no filter), with trays, both sides and resolutions.
const char* const kChoicesPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZEFOTEST.PPD"
*Manufacturer: "Zefo"
*Product: "(Zefo test printer)"
*ModelName: "Zefo test printer"
*ShortNickName: "Zefo test printer"
*NickName: "Zefo test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *InputSlot/Media Source: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Tray1
*InputSlot Tray1/Tray 1: ""
*InputSlot Tray2/Tray 2: ""
*InputSlot Manual/Manual: ""
*CloseUI: *InputSlot
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long Edge: ""
*Duplex DuplexTumble/Short Edge: ""
*CloseUI: *Duplex
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 300dpi/300 DPI: ""
*Resolution 600dpi/600 DPI: ""
*Resolution 1200dpi/1200 DPI: ""
*CloseUI: *Resolution
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
)ppd";

} // namespace

// Returns nullptr with a reason in *whyNot, which must point to a string, whenever CUPS is missing
// or any step fails. The unique_ptr then deletes the half-built server and its folder.
std::unique_ptr<TestCups> TestCups::start(QString* whyNot)
{
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    const QString serverBin = QStringLiteral("/usr/lib/cups");
    if (!QFileInfo(cupsd).isExecutable() || !QFileInfo(QStringLiteral("/usr/sbin/lpadmin")).isExecutable()) {
        *whyNot = QStringLiteral("CUPS is not installed (packages cups, cups-client)");
        return nullptr;
    }
    std::unique_ptr<TestCups> server(new TestCups);
    const QString d = server->dir_.path();
    if (!server->dir_.isValid()) {
        *whyNot = QStringLiteral("no temporary folder");
        return nullptr;
    }
    // The backend runs as the server's user (lp when started as root): it must reach
    // its folder.
    QFile::setPermissions(d, QFileDevice::Permissions(0x7755));
    QDir root(d);
    // The folders named in cups-files.conf below, plus out/ for job files and bin/backend for the
    // backend.
    for (const char* sub : {"spool", "tmp", "cache", "state", "out", "bin/backend"})
        root.mkpath(QString::fromLatin1(sub));
    // Read, write and execute for everyone, so the backend can write job files there whatever user
    // the server runs it as.
    QFile::setPermissions(d + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
    for (const char* sub : {"bin", "bin/backend"})
        QFile::setPermissions(d + u'/' + QLatin1String(sub), QFileDevice::Permissions(0x7755));
    // The server's programs, with our backend beside the system's.
    for (const QFileInfo& entry : QDir(serverBin).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QLatin1String("backend"))
            QFile::link(entry.absoluteFilePath(), d + QStringLiteral("/bin/") + entry.fileName());
    }
    const QString backend = d + QStringLiteral("/bin/backend/zefotest");
    // The backend must be executable by every user and writable only by its owner.
    if (!write(backend, kBackend)
        || !QFile::setPermissions(backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                               | QFileDevice::ExeOther)) {
        *whyNot = QStringLiteral("cannot write the test backend");
        return nullptr;
    }
    // cupsd listens on the socket path only, without authentication. The default policy makes job
    // values and subscriptions visible to any user, so jobAttributes can read them.
    const QByteArray conf = QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                           "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                                           "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                .arg(server->socket())
                                .toUtf8();
    // Keeps all the server's state and logs under the temporary folder, reads shared data from the
    // system, and takes programs from the prepared bin folder.
    const QByteArray files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                            "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                            "PageLog %1/page_log\nDataDir /usr/share/cups\nServerBin %1/bin\n")
                                 .arg(d)
                                 .toUtf8();
    if (!write(d + QStringLiteral("/cupsd.conf"), conf) || !write(d + QStringLiteral("/cups-files.conf"), files)) {
        *whyNot = QStringLiteral("cannot write the server's configuration");
        return nullptr;
    }
    // Merged channels let a failed start report cupsd's own output through readAll.
    server->daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as a child, so the QProcess owns it and the destructor can
    // stop it.
    server->daemon_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                                  QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!server->daemon_.waitForStarted(3000)) {
        *whyNot = QStringLiteral("cupsd does not start: ") + server->daemon_.errorString();
        return nullptr;
    }
    QElapsedTimer clock;
    clock.start();
    // The socket file appears once cupsd accepts clients. The wait polls every 20 ms and stops
    // early if cupsd exits or after 5 s, and the reason then includes the daemon's output and its
    // error_log.
    while (!QFileInfo::exists(server->socket())) {
        if (server->daemon_.state() != QProcess::Running || clock.elapsed() > 5000) {
            QFile log(d + QStringLiteral("/error_log"));
            log.open(QIODevice::ReadOnly);
            *whyNot = QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(server->daemon_.readAll())
                      + QString::fromUtf8(log.readAll());
            return nullptr;
        }
        QThread::msleep(20);
    }
    return server;
}

TestCups::~TestCups()
{
    // Terminate first and give cupsd 3 s to shut down before it is killed.
    if (daemon_.state() == QProcess::Running) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000))
            daemon_.kill();
        daemon_.waitForFinished(1000);
    }
}

QStringList TestCups::environment() const
{
    // For child processes such as the program under test, so their CUPS calls reach this server.
    return {QStringLiteral("CUPS_SERVER=") + socket()};
}

void TestCups::use() const
{
    // Points CUPS calls in this process at the test server. The variable is left set afterwards.
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
}

// Runs a CUPS tool against this server. True only when it exits normally with status 0 within 10
// s.
bool TestCups::admin(const QString& program, const QStringList& args) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestCups::addQueue(const QString& name)
{
    // -E enables the queue and lets it accept jobs. Its device URI sends every job to out/.
    return admin(QStringLiteral("/usr/sbin/lpadmin"),
                 {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("zefotest:") + dir_.filePath(QStringLiteral("out")),
                  QStringLiteral("-E")});
}

bool TestCups::addQueueWithChoices(const QString& name)
{
    const QString ppd = dir_.filePath(QStringLiteral("choices.ppd"));
    // Writes the PPD first, which passes PDF to the device as it is and offers page sizes, trays,
    // duplex and resolutions.
    return write(ppd, kChoicesPpd)
           && admin(QStringLiteral("/usr/sbin/lpadmin"),
                    {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("zefotest:") + dir_.filePath(QStringLiteral("out")),
                     QStringLiteral("-P"), ppd, QStringLiteral("-E")});
}

bool TestCups::deleteQueue(const QString& name)
{
    return admin(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-x"), name});
}

bool TestCups::stopQueue(const QString& name)
{
    // Disables the queue, so jobs are held instead of printed.
    return admin(QStringLiteral("/usr/sbin/cupsdisable"), {name});
}

bool TestCups::startQueue(const QString& name)
{
    return admin(QStringLiteral("/usr/sbin/cupsenable"), {name});
}

bool TestCups::rejectJobs(const QString& name)
{
    // Makes the queue refuse new jobs.
    return admin(QStringLiteral("/usr/sbin/cupsreject"), {name});
}

bool TestCups::setDefault(const QString& name)
{
    return admin(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), name});
}

QString TestCups::log() const
{
    QFile file(dir_.filePath(QStringLiteral("error_log")));
    // Empty text when the server has not written its error log.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList TestCups::jobFiles(const QString& name) const
{
    QStringList files;
    const QDir out(dir_.filePath(QStringLiteral("out")));
    // Only "NAME-*.out" matches, so ".part" data and the ".copies" and ".options" files are left
    // out. Reversed time order lists the oldest job first.
    for (const QFileInfo& f : out.entryInfoList({name + QStringLiteral("-*.out")}, QDir::Files, QDir::Time | QDir::Reversed))
        files << f.absoluteFilePath();
    return files;
}

QStringList TestCups::waitForJobFiles(const QString& name, int count) const
{
    QElapsedTimer clock;
    clock.start();
    QStringList files = jobFiles(name);
    // Polls every 25 ms for up to 2 s and may return fewer than count files.
    while (files.size() < count && clock.elapsed() < 2000) {
        QThread::msleep(25);
        files = jobFiles(name);
    }
    return files;
}

} // namespace quarn::test

namespace quarn::test {

QMap<QString, QString> TestCups::jobAttributes(const QString& jobFile) const
{
    // "NAME-JOB.out": the job's number after the last dash.
    const int job = QFileInfo(jobFile).completeBaseName().section(u'-', -1).toInt();
    QMap<QString, QString> found;
    // "Q-17.out" gives base name "Q-17" and job 17, and a dash inside the queue name does not
    // matter. A name without a number gives 0 and an empty map.
    if (job <= 0)
        return found;
    // Connects to the socket path over AF_LOCAL with port 0, no encryption, blocking, and a 5 s
    // timeout.
    http_t* http = httpConnect2(QFile::encodeName(socket()).constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                5000, nullptr);
    if (!http)
        return found;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 QStringLiteral("ipp://localhost/jobs/%1").arg(job).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request; only the response is deleted here.
    if (ipp_t* response = cupsDoRequest(http, request, "/")) {
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            // Keeps only named attributes of the job group. ippAttributeString cuts a value to fit
            // the 2048-byte buffer.
            if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            char value[2048];
            ippAttributeString(a, value, sizeof value);
            found.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
    }
    httpClose(http);
    return found;
}

} // namespace quarn::test
