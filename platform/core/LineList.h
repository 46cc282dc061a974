#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// An ordered list of text lines, numbered from 0, loaded from and saved to one
// text file at a time.
//
// A byte-order mark picks the encoding (UTF-8, UTF-16 LE or BE); without one
// the bytes are in the system code page. CR LF, LF and CR each end a line.
// A text that ends with a line break has one more, empty line after it, so
// saving it again (lines joined by CR LF) gives back the same bytes.
class LineList
{
public:
    // Latin1: a file without a mark that is not valid in a UTF-8 system code
    // page; read byte for byte so that saving it back changes nothing.
    enum class Encoding { System, Utf8, Utf16LE, Utf16BE, Latin1 };

    // Throws ErrorReport "Cannot open file "<path>". <reason>"; the list is
    // unchanged then.
    void loadFromFile(const QString &path);
    // Atomic: the old file stays whole until the new one is complete.
    // Throws ErrorReport "Cannot create file "<path>". <reason>".
    void saveToFile(const QString &path) const;

    // The first 4096 characters of line i; empty past the last line.
    QString line(qsizetype i) const;
    // Replaces line i when it exists (the final empty line included); does
    // nothing for any higher i.
    void setLine(qsizetype i, const QString &text);
    // Like setLine, but first adds empty lines until line i exists.
    void setLineAdding(qsizetype i, const QString &text);
    qsizetype size() const { return m_lines.size(); }

    // The whole text with "\n" between lines, and its inverse, for editors.
    QString text() const { return m_lines.join(u'\n'); }
    void setText(const QString &text);

    Encoding encoding() const { return m_encoding; }

    static QStringList decode(const QByteArray &bytes, Encoding *encoding);
    static QByteArray encode(const QStringList &lines, Encoding encoding);
    static QStringList splitLines(QStringView text);

private:
    QStringList m_lines{QString()};
    Encoding m_encoding = Encoding::System;
};
