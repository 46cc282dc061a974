/*
 * Runs a private PulseAudio server on a socket in a temporary folder and watches it through pactl.
 * The constructor only remembers PULSE_SERVER and prepares both processes; start() points the
 * variable at the socket, launches the server and then the listener whose output streamsStarted()
 * counts. stop() ends both, and the destructor calls it before putting the variable back.
 */
#include "SoundServer.h"
#include <QTest>

SoundServer::SoundServer()
{
    // qgetenv gives empty bytes both for an unset variable and for an empty one, so this flag
    // tells the destructor whether to restore or to unset.
    m_hadPulseServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_pulseServerBefore = qgetenv("PULSE_SERVER");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", m_dir.path());
    env.insert("HOME", m_dir.path());
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedOutputChannel); // its complaints go nowhere
    m_server.setStandardErrorFile(m_dir.filePath("server.log"));
    m_server.setProgram("pulseaudio");
    m_server.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                           "--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_dir.filePath("native"),
                           "--load=module-null-sink sink_name=quarzeltest"});
    m_events.setProgram("pactl");
    m_events.setArguments({"--server=unix:" + m_dir.filePath("native"), "subscribe"});
}

SoundServer::~SoundServer()
{
    stop();
    if (m_hadPulseServer)
        qputenv("PULSE_SERVER", m_pulseServerBefore);
    else
        qunsetenv("PULSE_SERVER");
}

bool SoundServer::start()
{
    qputenv("PULSE_SERVER", "unix:" + m_dir.filePath("native").toUtf8());
    m_server.start();
    if (!m_server.waitForStarted(5000))
        return false;
    // A started process may not be listening yet, so pactl asks again until a server answers.
    if (!QTest::qWaitFor([this] { return pactl({"info"}).contains("Server Name"); }, 10000))
        return false;
    m_events.start();
    // The listener counts as connected once it has printed something or two clients are listed,
    // since the pactl that asks is a client too.
    return m_events.waitForStarted(5000)
           && QTest::qWaitFor([this] { return m_events.bytesAvailable() > 0 || pactl({"list", "short", "clients"}).count(u'\n') >= 2; }, 5000);
}

void SoundServer::stop()
{
    for (QProcess *p : {&m_events, &m_server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->kill();
        p->waitForFinished(5000);
    }
}

bool SoundServer::waitForStreams(int count)
{
    return QTest::qWaitFor([&] { return pactl({"list", "short", "sink-inputs"}).count(u'\n') >= count; }, 5000);
}

int SoundServer::streamsStarted()
{
    // peek leaves the output in the buffer, so each call counts from the listener's start and not
    // just what is new.
    const QString said = QString::fromUtf8(m_events.peek(m_events.bytesAvailable()));
    return int(said.count(QLatin1String("Event 'new' on sink-input")));
}

QString SoundServer::pactl(const QStringList &arguments) const
{
    QProcess p;
    p.start("pactl", QStringList{"--server=unix:" + m_dir.filePath("native")} + arguments);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
