#include "Workspace.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

Workspace::Workspace(bool withLanguages)
{
    m_previous = QDir::currentPath();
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

Unprivileged::Unprivileged()
{
    if (getuid() != 0)
        return;
    // Real and effective user become "nobody"; the saved one stays root, so
    // the destructor can come back.
    m_ok = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    m_dropped = m_ok;
}

Unprivileged::~Unprivileged()
{
    if (m_dropped) {
        [[maybe_unused]] int a = setresuid(0, 0, 0);
        [[maybe_unused]] int b = setresgid(0, 0, 0);
    }
}

QString fixture(const QString &name)
{
    return QStringLiteral(QUARZEL_FIXTURES "/") + name;
}
