// Linux: each sound file in a player process of its own (PlayerHost.h).
#include "PlayerHost.h"
#include "PlayerProtocol.h"
#include "SoundLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>

namespace {

class PlayerProcessSession : public SoundSession
{
public:
    explicit PlayerProcessSession(QObject *parent) : SoundSession(parent)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/sound/quarzel-player"));
        // What Qt's backend says goes where this program's own messages go.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Ended with the program, whichever way the program ends.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        connect(&m_process, &QProcess::readyReadStandardOutput, this, &PlayerProcessSession::readMessages);
        connect(&m_process, &QProcess::finished, this, &PlayerProcessSession::ended);
        connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart && m_stage == Stage::Loading) {
                m_refusal = QStringLiteral("The sound player \"%1\" cannot be started: %2")
                                .arg(QDir::toNativeSeparators(m_process.program()), m_process.errorString());
                setStage(Stage::Ended);
            }
        });
    }

    ~PlayerProcessSession() override
    {
        // Nothing in the player needs tidying: it ends at once, however
        // stuck its pipeline is.
        m_process.disconnect(this);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString load(const QString &absolutePath, int timeoutMs) override
    {
        QStringList arguments{QStringLiteral("--timeout"), QString::number(timeoutMs)};
        const QStringList folders = QCoreApplication::libraryPaths();
        if (folders.isEmpty())
            arguments << QStringLiteral("--no-library-paths");
        for (const QString &folder : folders)
            arguments << QStringLiteral("--library-path") << folder;
        m_process.setArguments(arguments << QStringLiteral("--") << absolutePath);

        // The answer comes from the event loop; wait for it here, without
        // user input, as the player itself waits for Qt's.
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        m_process.start(QIODevice::ReadWrite);
        if (m_stage == Stage::Loading) {
            timeout.start(timeoutMs);
            const QPointer<PlayerProcessSession> alive(this);
            m_waiting = &loop;
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            if (!alive) // closed by a handler meanwhile; the caller sees it
                return QString();
            m_waiting = nullptr;
        }
        if (m_stage == Stage::Loading) {
            m_stage = Stage::Ended;
            return QStringLiteral("The multimedia layer did not answer in time");
        }
        return m_stage == Stage::Loaded ? QString() : m_refusal;
    }

    void play() override { tell("play"); }

    void stop() override
    {
        tell("stop");
        m_playing = false;
        m_position = 0;
    }

    bool isPlaying() const override { return m_stage == Stage::Loaded && m_playing; }
    qint64 position() const override { return m_position; }

private:
    enum class Stage { Loading, Loaded, Ended };

    void setStage(Stage stage)
    {
        m_stage = stage;
        if (m_waiting)
            m_waiting->quit();
    }

    void tell(const QByteArray &command)
    {
        if (m_stage != Stage::Loaded)
            return;
        m_process.write(command + '\n');
        ++m_told;
    }

    void readMessages()
    {
        m_input += m_process.readAllStandardOutput();
        for (const QList<QByteArray> &words : PlayerProtocol::takeLines(m_input)) {
            const QByteArray &word = words.constFirst();
            const QString text = words.size() > 1 ? PlayerProtocol::text(words.at(1)) : QString();
            if (m_stage == Stage::Loading && word == "loaded") {
                setStage(Stage::Loaded);
            } else if (m_stage == Stage::Loading && word == "refused") {
                m_refusal = text.isEmpty() ? QStringLiteral("Unknown error") : text;
                setStage(Stage::Ended);
            } else if (m_stage == Stage::Loaded && word == "failed") {
                fail(text.isEmpty() ? QStringLiteral("Unknown error") : text);
            } else if (m_stage == Stage::Loaded && word == "state" && words.size() == 4
                       && words.at(1).toInt() == m_told) {
                // An answer to the last command, or news since: older ones
                // are overtaken by what the program asked meanwhile.
                m_playing = words.at(2) == "1";
                m_position = words.at(3).toLongLong();
                if (changed)
                    changed();
            }
        }
    }

    void ended(int code, QProcess::ExitStatus status)
    {
        readMessages();
        if (m_stage == Stage::Ended) // it had said why, or was ended here
            return;
        const QString how = status == QProcess::CrashExit
                                ? QStringLiteral("The sound player ended with signal %1").arg(code)
                                : QStringLiteral("The sound player ended with exit code %1").arg(code);
        qCWarning(lcSound).noquote() << how;
        if (m_stage == Stage::Loading) {
            m_refusal = how;
            setStage(Stage::Ended);
        } else {
            fail(how);
        }
    }

    void fail(const QString &reason)
    {
        setStage(Stage::Ended);
        m_playing = false;
        m_process.kill(); // what is left of its pipeline is of no use
        if (failed)
            failed(reason);
    }

    QProcess m_process{this};
    QEventLoop *m_waiting = nullptr; // load()'s, while it waits
    QByteArray m_input;
    Stage m_stage = Stage::Loading;
    QString m_refusal;
    int m_told = 0; // commands written to the player
    bool m_playing = false;
    qint64 m_position = 0;
};

}

SoundSession *createPlayerSession(SoundEngine &, QObject *parent)
{
    return new PlayerProcessSession(parent);
}
