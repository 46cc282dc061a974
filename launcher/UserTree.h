#pragma once
#include <QString>

// A user's own Quarzel tree, as the program expects to find it around its
// working directory: bin/ (the working directory), config/interface.conf and
// idiomas/*.idioma.
class UserTree
{
public:
    UserTree(QString root, QString shipped) : m_root(std::move(root)), m_shipped(std::move(shipped)) {}

    // Creates what is missing. The settings file and the edited language are
    // the user's: copied from the shipped ones only when missing, never
    // overwritten. The Portuguese and English texts follow the install, so
    // that an upgrade brings new texts. Returns an empty text, or what failed.
    QString prepare() const;

    QString binFolder() const { return m_root + QStringLiteral("/bin"); }

private:
    QString m_root;    // e.g. ~/.local/share/quarzel
    QString m_shipped; // e.g. /usr/share/quarzel, holding config/ and idiomas/
};
