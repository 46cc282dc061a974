#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// What the program and its player process (PlayerHost.h) say to each other,
// a line each, in UTF-8. The file and its wait are on the player's command
// line; then
//   program -> player: "play", "stop" (nothing else; the player ends when
//                      its input closes)
//   player -> program: "loaded", "refused TEXT" (the load's answer, once),
//                      "state N PLAYING POSITION" (after the program's Nth
//                      command; PLAYING 0 or 1, POSITION in ms),
//                      "failed TEXT" (the file stopped playing, once)
// TEXT is percent-encoded, so that any text is one word.
namespace PlayerProtocol {

inline QByteArray line(const QByteArray &word, const QString &text = QString())
{
    return text.isNull() ? word + '\n' : word + ' ' + text.toUtf8().toPercentEncoding() + '\n';
}

inline QString text(const QByteArray &word)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(word));
}

// Takes the whole lines off the front of `buffer`.
inline QList<QList<QByteArray>> takeLines(QByteArray &buffer)
{
    QList<QList<QByteArray>> lines;
    qsizetype end;
    while ((end = buffer.indexOf('\n')) >= 0) {
        lines.append(buffer.left(end).split(' '));
        buffer.remove(0, end + 1);
    }
    return lines;
}

}
