#include "BoxWatcher.h"
#include <QAbstractButton>
#include <QApplication>

void runQueued()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

BoxWatcher::BoxWatcher()
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::poll);
    m_timer.start();
}

QMessageBox *BoxWatcher::openBox() const
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

void BoxWatcher::closeOpenBox()
{
    QMessageBox *box = openBox();
    if (!box)
        return;
    QWidget *owner = box->parentWidget();
    box->buttons().constFirst()->click();
    // A window manager gives the activation back to the box's window; the
    // offscreen platform does not, so do it here.
    if (owner)
        owner->window()->activateWindow();
}

void BoxWatcher::poll()
{
    QMessageBox *box = openBox();
    if (!box || !box->isVisible())
        return;
    // A new box may live where the last one did: mark each box as seen.
    if (!box->property("seenByWatcher").toBool()) {
        box->setProperty("seenByWatcher", true);
        SeenBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        s.format = box->textFormat();
        for (QAbstractButton *b : box->buttons())
            s.buttons << b->text();
        seen.append(s);
        const bool close = onBox ? onBox(box) : autoClose;
        if (close)
            closeOpenBox();
    }
}
