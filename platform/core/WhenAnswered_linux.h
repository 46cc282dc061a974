#pragma once
#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QTimer>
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

// As whenAnswered, if the reply comes within `ms`; else `passed` once that
// time is up, and `late` with the reply should it come after all.
template<typename Reply>
void whenAnsweredWithin(const QDBusPendingCall &call, int ms, std::function<void(const Reply &)> answered,
                        std::function<void()> passed, std::function<void(const Reply &)> late)
{
    auto *watcher = new QDBusPendingCallWatcher(call);
    watcher->setParent(QCoreApplication::instance());
    auto *deadline = new QTimer(watcher);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, watcher, std::move(passed));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, deadline, answered = std::move(answered), late = std::move(late)] {
                         watcher->deleteLater();
                         if (deadline->isActive())
                             answered(Reply(*watcher));
                         else
                             late(Reply(*watcher));
                     });
    deadline->start(ms);
}
