#pragma once
#include <QLineEdit>

// A line edit for a file's path with a way to the file chooser from the
// keyboard, as file fields on desktops have: Alt+Down or F4 asks for it.
class FileField : public QLineEdit
{
    Q_OBJECT
public:
    explicit FileField(QWidget *parent = nullptr);

    // The keys that ask for the chooser, as a screen reader's description
    // and the manual name them.
    static QString chooserKeys();

Q_SIGNALS:
    void chooserRequested();
};
