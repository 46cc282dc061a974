#pragma once
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

// A temporary folder laid out as the program is installed (bin/, config/,
// idiomas/), made the working directory (bin/) for the test's life.
class Workspace
{
public:
    // With the shipped language files in idiomas/ unless told otherwise.
    explicit Workspace(bool withLanguages = true);
    ~Workspace();

    QString path(const QString &relative) const; // relative to the root
    QString configFile() const { return path("config/interface.conf"); }
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Runs as an unprivileged user while it lives (when the test runs as root),
// so that permission bits take effect; not ok() where they cannot.
class Unprivileged
{
public:
    Unprivileged();
    ~Unprivileged();
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
    bool m_dropped = false;
};

QString fixture(const QString &name);

// What the system says, in its own words, when `path` is opened that way
// ("No such file or directory" on Linux, "File not found." on Windows).
QString systemSays(const QString &path, QIODevice::OpenMode mode);
