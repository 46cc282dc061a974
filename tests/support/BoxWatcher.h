#pragma once
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <functional>

// Watches for modal boxes as a user would see them, records what they show
// and closes them with their first button (or leaves that to `onBox`).
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// A box that a handler reported is shown from a queued call, and the watcher
// sees and closes it inside that call. Once the queue has run, every such box
// has been seen: what has not been seen by then is not coming.
void runQueued();

class BoxWatcher : public QObject
{
public:
    BoxWatcher();
    QList<SeenBox> seen;
    // Called with each new box; return true to close it at once.
    std::function<bool(QMessageBox *)> onBox;
    // When false, boxes are recorded but left open.
    bool autoClose = true;

    QMessageBox *openBox() const;
    void closeOpenBox();

private:
    void poll();
    QTimer m_timer;
};
