#pragma once
#include <QCoreApplication>
#include <QPointer>

// An application-wide event filter of this kind, made by `make` and installed
// the first time only; the application owns it.
template<class Filter, class Make>
Filter *installAppFilterOnce(Make make)
{
    static QPointer<Filter> filter;
    if (!filter) {
        filter = make();
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}
