#include "UserTree.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
QString cannot(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), reason);
}

// Puts `word` on the settings file's language line (line 9, counted from 0)
// in place of the shipped word, and changes no other byte: mark, encoding,
// line ends and free lines stay. Latin-1 maps every byte to one character and
// back. A file whose language line is not a single language word is kept.
QByteArray withLanguage(const QByteArray &bytes, const QByteArray &word)
{
    static const QRegularExpression languageLine(
        QStringLiteral("\\A((?:[^\\r\\n]*(?:\\r\\n|\\r|\\n)){9})[123](?=\\r|\\n|\\z)"));
    return QString::fromLatin1(bytes)
        .replace(languageLine, QStringLiteral("\\1") + QString::fromLatin1(word))
        .toLatin1();
}

QString copyFile(const QString &from, const QString &to, bool onlyWhenMissing, const QByteArray &language = {})
{
    if (onlyWhenMissing && QFileInfo::exists(to))
        return {};
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return cannot(QStringLiteral("read"), from, source.errorString());
    QByteArray bytes = source.readAll();
    if (!language.isEmpty())
        bytes = withLanguage(bytes, language);
    if (!onlyWhenMissing) {
        if (QFile current(to); current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return {};
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return cannot(QStringLiteral("write"), to, target.errorString());
    return {};
}
}

QString UserTree::prepare() const
{
    for (const char *folder : {"bin", "config", "idiomas"}) {
        const QString path = m_root + u'/' + QLatin1String(folder);
        if (!QDir().mkpath(path) || !QFileInfo(path).isWritable())
            return cannot(QStringLiteral("create the folder"), path,
                          QFileInfo(path).isDir() ? QStringLiteral("Permission denied")
                                                  : QStringLiteral("It cannot be made"));
    }
    const struct { const char *file; bool usersOwn; bool settings; } files[] = {
        {"config/interface.conf", true, true},
        {"idiomas/edit.idioma", true, false},
        {"idiomas/pt.idioma", false, false},
        {"idiomas/en.idioma", false, false},
    };
    for (const auto &f : files) {
        const QString name = QLatin1String(f.file);
        if (QString failure = copyFile(m_shipped + u'/' + name, m_root + u'/' + name, f.usersOwn,
                                       f.settings ? m_language : QByteArray());
            !failure.isEmpty())
            return failure;
    }
    return {};
}

QByteArray UserTree::languageFor(const QProcessEnvironment &environment)
{
    QString locale = environment.value(QStringLiteral("LANGUAGE")).section(u':', 0, 0);
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.isEmpty())
            break;
        locale = environment.value(QLatin1String(name));
    }
    return languageForName(locale);
}

QByteArray UserTree::languageForName(const QString &name)
{
    // "pt_BR.UTF-8@euro", "pt-BR": the language is what comes before the rest.
    const QString language =
        name.section(u'_', 0, 0).section(u'-', 0, 0).section(u'.', 0, 0).section(u'@', 0, 0).toLower();
    if (language.isEmpty() || language == u"c" || language == u"posix" || language == u"pt")
        return "1";
    return "2";
}
