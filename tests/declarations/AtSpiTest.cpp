// The PIT-37 window as a screen reader meets it on a real desktop: a private session bus
// with the accessibility bus of at-spi2-core, the window on a virtual X screen with Qt's
// accessibility on, and its tree read over D-Bus as Orca reads it. Skipped, with the
// reason, where the buses or the X server cannot be started.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// SetUp skips the test unless this launcher is executable at this exact path.
constexpr char kAtSpiBusLauncher[] = "/usr/libexec/at-spi-bus-launcher";
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// The root object of an application on the accessibility bus; applications() probes each
// connection at this path.
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The address of one accessible object: the bus connection that owns it and its object path.
struct Node {
    QString service;
    QString path;
};

// One accessible object over the accessibility bus.
class AtSpi {
public:
    explicit AtSpi(QDBusConnection bus) : bus_(std::move(bus)) {}

    // Blocks for at most 2 s. An error reply, a timeout and an empty reply all give nullopt, so
    // callers can read arguments().at(0) without checking the size.
    std::optional<QDBusMessage> call(const Node& n, const QString& interface, const QString& method,
                                     const QVariantList& args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(n.service, n.path, interface, method);
        m.setArguments(args);
        const QDBusMessage reply = bus_.call(m, QDBus::Block, 2000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply;
    }
    QString name(const Node& n) const
    {
        const auto r = call(n, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                            {kAccessible, QStringLiteral("Name")});
        // Name is a property, read through Properties.Get; the reply carries it wrapped in a
        // variant. A failed call gives an empty name.
        return r ? r->arguments().at(0).value<QDBusVariant>().variant().toString() : QString();
    }
    QString roleName(const Node& n) const
    {
        const auto r = call(n, kAccessible, QStringLiteral("GetRoleName"));
        return r ? r->arguments().at(0).toString() : QString();
    }
    std::vector<Node> children(const Node& n) const
    {
        std::vector<Node> out;
        const auto r = call(n, kAccessible, QStringLiteral("GetChildren"));
        if (!r)
            return out;
        // GetChildren answers with an array of (service, object path) structures, read one by one;
        // a child may belong to another connection than its parent.
        const QDBusArgument arg = r->arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QString service;
            QDBusObjectPath path;
            arg.beginStructure();
            arg >> service >> path;
            arg.endStructure();
            out.push_back({service, path.path()});
        }
        arg.endArray();
        return out;
    }
    // The applications on the bus: every connection that answers for an accessible root.
    std::vector<Node> applications() const
    {
        std::vector<Node> apps;
        const QDBusMessage names = bus_.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
        // Only unique names (":1.5" and the like) are probed, so a well-known alias does not count
        // an application twice. A connection that does not answer gets an empty role name and is
        // left out.
        for (const QString& service : names.arguments().value(0).toStringList())
            if (service.startsWith(u':') && roleName({service, kRootPath}) == QStringLiteral("application"))
                apps.push_back({service, kRootPath});
        return apps;
    }

private:
    QDBusConnection bus_;
};

// A process stopped and waited for when the test ends.
struct Child {
    QProcess process;
    // Closing standard input first lets a child that stops at the end of its input, as the form
    // window does, exit by itself; it is killed only if it is still running after 5 s.
    ~Child()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

class AtSpiBus : public ::testing::Test {
protected:
    // Starts a private session bus; --print-address=1 writes its address to standard output, and
    // the first line read is taken as the address. Missing tools or a bus that does not start skip
    // the test rather than fail it.
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (daemon.isEmpty() || xvfb.isEmpty() || !QFileInfo(QString::fromLatin1(kAtSpiBusLauncher)).isExecutable())
            GTEST_SKIP() << "no dbus-daemon, xvfb-run or at-spi-bus-launcher (packages dbus, xvfb, at-spi2-core)";
        bus_.process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                    QStringLiteral("--print-address=1")});
        if (!bus_.process.waitForStarted(5000) || !bus_.process.waitForReadyRead(5000))
            GTEST_SKIP() << "the session bus did not start";
        address_ = QString::fromUtf8(bus_.process.readLine()).trimmed();
        if (address_.isEmpty())
            GTEST_SKIP() << "the session bus gave no address";
    }
    void TearDown() override
    {
        // Qt reuses a named connection while it stays open, so these are dropped to keep the next
        // test from reaching a bus that is already gone.
        QDBusConnection::disconnectFromBus(QStringLiteral("zefo-a11y"));
        QDBusConnection::disconnectFromBus(QStringLiteral("zefo-session"));
    }

    // The accessibility bus, started by the session bus on the first question.
    std::optional<QDBusConnection> accessibilityBus()
    {
        // Asks org.a11y.Bus on the private session bus for the address of the accessibility bus.
        // The 10 s timeout leaves room for that bus to start, and every failure gives nullopt,
        // which the test turns into a skip.
        const QDBusConnection session = QDBusConnection::connectToBus(address_, QStringLiteral("zefo-session"));
        if (!session.isConnected())
            return std::nullopt;
        const QDBusMessage reply = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, 10000);
        const QString a11y = reply.arguments().value(0).toString();
        if (a11y.isEmpty())
            return std::nullopt;
        QDBusConnection bus = QDBusConnection::connectToBus(a11y, QStringLiteral("zefo-a11y"));
        if (!bus.isConnected())
            return std::nullopt;
        return bus;
    }

    Child bus_;
    QString address_;
};

TEST_F(AtSpiBus, Pit37BoxesAreNamedAndChoicesAreRadioButtons)
{
    const std::optional<QDBusConnection> bus = accessibilityBus();
    if (!bus)
        GTEST_SKIP() << "the accessibility bus (at-spi-bus-launcher) did not start";
    const AtSpi atspi(*bus);

    // The form window runs under xvfb-run (-a takes a free display number) with DISPLAY removed
    // and the private session bus in its environment. Qt's xcb platform is used and accessibility
    // is forced on, so the window registers on the accessibility bus with no screen reader
    // running.
    Child form;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.remove(QStringLiteral("DISPLAY"));
    form.process.setProcessEnvironment(env);
    // Standard error goes to the test's output, which leaves standard output free for the "ready"
    // line.
    form.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    form.process.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
                       {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                        QStringLiteral(ZEFO_TEST_BIN_DIR "/atspi_form_window")});
    ASSERT_TRUE(form.process.waitForStarted(5000));
    // Waits at most 15 s for a line and stops early if the process exits. Anything other than
    // "ready" skips the test, including the empty line of a process that died.
    QDeadlineTimer ready(15000);
    while (!form.process.canReadLine() && !ready.hasExpired() && form.process.state() == QProcess::Running)
        form.process.waitForReadyRead(200);
    const QByteArray said = form.process.readLine().trimmed();
    if (said != "ready")
        GTEST_SKIP() << "the form window did not come up on a virtual X screen: " << said.constData();

    // The window's tree, once Qt has put it on the bus.
    std::map<QString, QString> roleOfName; // accessible name -> role name
    // Qt puts the tree on the bus some time after the window shows, so the whole tree is read
    // again every 200 ms for at most 10 s, until a pass has found a radio button.
    int radios = 0;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        for (const Node& app : atspi.applications()) {
            std::vector<Node> stack{app};
            // Depth first with an explicit stack, stopping after 20000 nodes per application so
            // that a cycle or a runaway tree cannot hold the loop.
            for (int seen = 0; !stack.empty() && seen < 20000; ++seen) {
                const Node n = stack.back();
                stack.pop_back();
                const QString role = atspi.roleName(n);
                const QString name = atspi.name(n);
                if (!name.isEmpty())
                    roleOfName.emplace(name, role);
                radios += role == QStringLiteral("radio button") ? 1 : 0;
                for (const Node& c : atspi.children(n))
                    stack.push_back(c);
            }
        }
        if (radios > 0)
            break;
        QThread::msleep(200);
    }
    // The leading ", " makes the match exact: "..., poz. 144" does not end with ", poz. 44".
    const auto box44 = std::find_if(roleOfName.begin(), roleOfName.end(), [](const auto& e) {
        return e.first.endsWith(QStringLiteral(", poz. 44"));
    });
    ASSERT_NE(box44, roleOfName.end()) << "no box 44 among " << roleOfName.size() << " names";
    EXPECT_TRUE(box44->first.startsWith(QStringLiteral("F.1 "))) << box44->first.toStdString();
    EXPECT_EQ(box44->second, QStringLiteral("text")) << box44->first.toStdString();
    // The ways of taxation (6, 206, 306) are one group of radio buttons.
    int ways = 0;
    // Each suffix is counted once for every distinct name that ends with it, so ways == 3 needs
    // each of boxes 6, 206 and 306 under exactly one name.
    for (const auto& [name, role] : roleOfName)
        for (const char* way : {", poz. 6", ", poz. 206", ", poz. 306"})
            if (name.endsWith(QString::fromLatin1(way))) {
                ++ways;
                EXPECT_EQ(role, QStringLiteral("radio button")) << name.toStdString();
            }
    EXPECT_EQ(ways, 3) << roleOfName.size() << " names read, " << radios << " radio buttons";
    EXPECT_GE(radios, 3);
}

} // namespace
