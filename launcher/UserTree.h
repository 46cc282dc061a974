#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// A user's own Quarzel tree, as the program expects to find it around its
// working directory: bin/ (the working directory), config/interface.conf and
// idiomas/*.idioma.
class UserTree
{
public:
    // `language` is the settings file's language word ("1" Portuguese, "2"
    // English) that a new user's copy of the settings file gets.
    UserTree(QString root, QString shipped, QByteArray language = "1")
        : m_root(std::move(root)), m_shipped(std::move(shipped)), m_language(std::move(language))
    {
    }

    // The language word for the user's locale, read as Qt reads it: the
    // first of LANGUAGE's list where it is set, else LC_ALL, LC_MESSAGES,
    // LANG. Portuguese and no language at all (C, POSIX, unset) give "1",
    // any other language "2", English being the closest the program has.
    static QByteArray languageFor(const QProcessEnvironment &environment);
    // The same for a language name as Qt gives it ("pt-BR", "en_US").
    static QByteArray languageForName(const QString &name);

    // Creates what is missing. The settings file and the edited language are
    // the user's: copied from the shipped ones only when missing (the
    // settings file's language line then set to the user's language), never
    // overwritten. The Portuguese and English texts follow the install, so
    // that an upgrade brings new texts. Returns an empty text, or what failed.
    QString prepare() const;

    QString binFolder() const { return m_root + QStringLiteral("/bin"); }

private:
    QString m_root;    // e.g. ~/.local/share/quarzel
    QString m_shipped; // e.g. /usr/share/quarzel, holding config/ and idiomas/
    QByteArray m_language;
};
