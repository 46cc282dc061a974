#pragma once
#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <functional>

// Runs `then` with the reply of `call`, from the event loop, also after
// whoever asked has gone; the watcher goes with the answer.
template<typename Reply>
void whenAnswered(const QDBusPendingCall &call, std::function<void(const Reply &)> then)
{
    auto *watcher = new QDBusPendingCallWatcher(call);
    watcher->setParent(QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then(Reply(*watcher));
    });
}
