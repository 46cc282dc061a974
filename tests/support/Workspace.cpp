/*
 * Lays out a temporary bin/, config/ and idiomas/ tree and makes bin/ the current directory, so
 * that the program's relative path ../config/interface.conf lands inside it. The file helpers take
 * paths relative to the tree's root.
 */
#include "Workspace.h"
#include <QDir>
#include <QFile>
#include <QTest>

Workspace::Workspace(bool withLanguages)
{
    m_previous = QDir::currentPath();
    // QTemporaryDir makes its folder for the owner alone; group and others may read and enter it
    // here, so that the tree stays reachable after Unprivileged changes the user.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::ExeOther);
    QDir root(m_dir.path());
    root.mkpath("bin");
    root.mkpath("config");
    root.mkpath("idiomas");
    if (withLanguages) {
        for (const char *name : {"pt.idioma", "en.idioma", "edit.idioma"})
            QFile::copy(QStringLiteral(QUARZEL_DATA "/idiomas/") + name, path("idiomas/") + name);
    }
    QDir::setCurrent(path("bin"));
}

Workspace::~Workspace()
{
    // Runs before m_dir is destroyed and removes the folder, as Windows will not delete a
    // process's current directory.
    QDir::setCurrent(m_previous);
}

QString Workspace::path(const QString &relative) const
{
    return m_dir.path() + u'/' + relative;
}

void Workspace::write(const QString &relative, const QByteArray &bytes) const
{
    QFile f(path(relative));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path(relative)));
    f.write(bytes);
}

QByteArray Workspace::read(const QString &relative) const
{
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

QString fixture(const QString &name)
{
    return QStringLiteral(QUARZEL_FIXTURES "/") + name;
}

QString systemSays(const QString &path, QIODevice::OpenMode mode)
{
    QFile file(path);
    // The error text is only meaningful after a failed open, so a success ends the run.
    if (file.open(mode))
        qFatal("%s opens: the system says nothing against it", qPrintable(path));
    return file.errorString();
}
