#include "LineList.h"
#include "SystemError.h"
#include "SystemFiles.h"
#include <QRegularExpression>
#include "ErrorReport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr qsizetype maxLineRead = 4096;

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void fail(const char *what, const QString &path, const QString &reason)
{
    throw ErrorReport(QString::fromLatin1(what) + u'"' + nativePath(path) + QStringLiteral("\". ")
                      + reason);
}

QString reasonForKind(const QFileInfo &info)
{
    if (info.isDir())
        return SystemError::isAFolder();
    return QStringLiteral("Not a regular file");
}

// Whether `bytes` and `text` are the same in `encoding` both ways.
bool holds(QStringConverter::Encoding encoding, const QString &text, QByteArrayView bytes)
{
    const QByteArray encoded = QStringEncoder(encoding, QStringConverter::Flag::Stateless).encode(text);
    const QString decoded = QStringDecoder(encoding, QStringConverter::Flag::Stateless).decode(bytes);
    return encoded == bytes.toByteArray() && decoded == text;
}

QStringConverter::Encoding converterFor(LineList::Encoding e)
{
    switch (e) {
    case LineList::Encoding::Utf8: return QStringConverter::Utf8;
    case LineList::Encoding::Utf16LE: return QStringConverter::Utf16LE;
    case LineList::Encoding::Utf16BE: return QStringConverter::Utf16BE;
    case LineList::Encoding::Latin1: return QStringConverter::Latin1;
    case LineList::Encoding::System: break;
    }
    return QStringConverter::System;
}
}

QStringList LineList::splitLines(QStringView text)
{
    // CR LF first, so that it ends one line and not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.toString().split(lineEnd);
}

QStringList LineList::decode(const QByteArray &bytes, Encoding *encoding)
{
    Encoding e = Encoding::System;
    qsizetype bom = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        e = Encoding::Utf8;
        bom = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        e = Encoding::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        e = Encoding::Utf16BE;
        bom = 2;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom);
    QStringDecoder decoder(converterFor(e), QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    // Bytes that are no text in the system code page: the file is read byte
    // for byte, so that saving it back changes nothing. Windows' decoder
    // never says so (it puts in a stand-in character), so it is also seen
    // by the bytes not coming back.
    if (e == Encoding::System && (decoder.hasError() || !holds(QStringConverter::System, text, body))) {
        e = Encoding::Latin1;
        text = QString::fromLatin1(body);
    }
    if (encoding)
        *encoding = e;
    return splitLines(text);
}

QByteArray LineList::encode(const QStringList &lines, Encoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Utf8: bytes = "\xEF\xBB\xBF"; break;
    case Encoding::Utf16LE: bytes = "\xFF\xFE"; break;
    case Encoding::Utf16BE: bytes = "\xFE\xFF"; break;
    case Encoding::System:
    case Encoding::Latin1: break;
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    QStringEncoder encoder(converterFor(encoding), QStringConverter::Flag::Stateless);
    QByteArray body = encoder.encode(text);
    // A character the code page has no place for would be saved as another
    // one (Windows' encoder picks a look-alike or '?' without a word), and
    // the file would name another sound or say other words: such a text is
    // saved in UTF-8 with its mark, which the next load reads back whole.
    if ((encoding == Encoding::System || encoding == Encoding::Latin1)
        && (encoder.hasError() || !holds(converterFor(encoding), text, body)))
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // The mark is written here, as the encoder writes none for an empty text.
    return bytes + body;
}

void LineList::loadFromFile(const QString &path)
{
    const QFileInfo info(path);
    // A folder, a FIFO or a device is refused before it is opened: reading a
    // FIFO would wait for a writer, and a device may never end.
    if (info.exists() && !info.isFile())
        fail("Cannot open file ", path, reasonForKind(info));
    QFile file(path);
    if (const QString reason = openDenyingWriters(file); !reason.isEmpty())
        fail("Cannot open file ", path, reason);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("Cannot open file ", path, file.errorString());
    m_lines = decode(bytes, &m_encoding);
}

void LineList::saveToFile(const QString &path) const
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail("Cannot create file ", path, reasonForKind(info));
    if (!info.absoluteDir().exists())
        fail("Cannot create file ", path, SystemError::noSuchFolder());
    if (info.exists() && !info.isWritable())
        fail("Cannot create file ", path, SystemError::notAllowed());
    QSaveFile file(path);
    // In a folder where no temporary file can be made, write the file in place
    // as long as the file itself may be written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        fail("Cannot create file ", path, file.errorString());
    file.write(encode(m_lines, m_encoding));
    if (!file.commit())
        fail("Cannot create file ", path, file.errorString());
}

QString LineList::line(qsizetype i) const
{
    if (i < 0 || i >= m_lines.size())
        return QString();
    return m_lines.at(i).left(maxLineRead);
}

void LineList::setLine(qsizetype i, const QString &text)
{
    if (i >= 0 && i < m_lines.size())
        m_lines[i] = text;
}

void LineList::setLineAdding(qsizetype i, const QString &text)
{
    if (i < 0)
        return;
    while (m_lines.size() <= i)
        m_lines.append(QString());
    m_lines[i] = text;
}

void LineList::setText(const QString &text)
{
    m_lines = splitLines(text);
}
