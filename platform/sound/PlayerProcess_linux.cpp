// The player process (PlayerHost.h): plays one sound file with the sound
// module's engine and tells the program, on its standard output, what
// becomes of it. Whatever happens to it in Qt's media backend ends here.
#include "PlayerProtocol.h"
#include "SoundEngine.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>
#include <utility>

namespace {

// A file that plays moves on; one that has stood still this long while
// playing is heard no more.
constexpr int stillForMs = 3000;

void say(const QByteArray &line)
{
    // One short write per line, whole (a pipe keeps writes this small in
    // one piece). The program gone, the write ends this process.
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, line.constData() + done, size_t(line.size() - done));
        if (n < 0)
            _exit(1);
        done += n;
    }
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("ms"), QStringLiteral("5000"));
    const QCommandLineOption libraryPath(QStringLiteral("library-path"), QString(), QStringLiteral("folder"));
    const QCommandLineOption noLibraryPaths(QStringLiteral("no-library-paths"));
    parser.addOptions({timeout, libraryPath, noLibraryPaths});
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return 2;
    // Qt's plugins from the program's own folders, the media backend among them.
    if (parser.isSet(libraryPath) || parser.isSet(noLibraryPaths))
        QCoreApplication::setLibraryPaths(parser.values(libraryPath));

    const QString modulePath = QCoreApplication::applicationDirPath() + QStringLiteral("/quarzel-sound");
    QPluginLoader loader(modulePath);
    auto *engine = qobject_cast<SoundEngine *>(loader.instance());
    if (!engine) {
        say(PlayerProtocol::line("refused", QStringLiteral("The sound module \"%1\" cannot be loaded: %2")
                                                .arg(QDir::toNativeSeparators(modulePath), loader.errorString())));
        return 1;
    }

    SoundSession *session = engine->createSession(&app);
    int commands = 0; // read from the program so far
    bool saidPlaying = false;
    qint64 saidPosition = -1;
    const auto sayState = [&] {
        const bool playing = session->isPlaying();
        const qint64 position = session->position();
        if (playing == saidPlaying && position == saidPosition)
            return;
        saidPlaying = playing;
        saidPosition = position;
        say("state " + QByteArray::number(commands) + ' ' + (playing ? '1' : '0') + ' '
            + QByteArray::number(position) + '\n');
    };
    bool loaded = false;
    session->changed = [&] {
        if (loaded)
            sayState();
    };
    bool saidFailed = false;
    session->failed = [&saidFailed](const QString &reason) {
        if (!std::exchange(saidFailed, true))
            say(PlayerProtocol::line("failed", reason));
    };
    const QString refused = session->load(parser.positionalArguments().constFirst(), parser.value(timeout).toInt());
    if (!refused.isEmpty()) {
        say(PlayerProtocol::line("refused", refused));
        _exit(0); // a failed player may wait on its pipeline when destroyed
    }
    loaded = true;
    say(PlayerProtocol::line("loaded"));
    sayState();

    // Not every backend says when its sound server goes: Qt 6.4's FFmpeg
    // backend goes on "playing" with its position stuck. What stands still
    // while playing has failed, as for a file that broke off.
    QElapsedTimer still;
    qint64 stillAt = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        const qint64 position = session->position();
        if (!session->isPlaying() || position != stillAt) {
            stillAt = position;
            still.start();
        } else if (still.hasExpired(stillForMs) && session->failed) {
            session->failed(QStringLiteral("The sound stopped coming out (the sound server went away)"));
        }
    });
    watch.start(stillForMs / 6);

    QByteArray input;
    QSocketNotifier commandsIn(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commandsIn, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) // the program closed the session or ended: nothing to
            _exit(0); // tidy, and a broken pipeline would hold a normal exit
        input.append(buffer, n);
        for (const QList<QByteArray> &words : PlayerProtocol::takeLines(input)) {
            ++commands;
            if (words.constFirst() == "play")
                session->play();
            else if (words.constFirst() == "stop")
                session->stop();
            saidPosition = -1; // each command is answered
            sayState();
        }
    });
    return app.exec();
}
