#include "WindowGeometry.h"
#include <cmath>

QRect WindowGeometry::nearestQtRect(const QRectF &exact, qreal devicePixelRatio)
{
    const auto nearest = [devicePixelRatio](qreal value) {
        const int down = int(std::floor(value)), up = int(std::ceil(value));
        const qreal onScreen = value * devicePixelRatio;
        const qreal missDown = std::abs(qRound(down * devicePixelRatio) - onScreen);
        const qreal missUp = std::abs(qRound(up * devicePixelRatio) - onScreen);
        if (qFuzzyCompare(1 + missDown, 1 + missUp))
            return qRound(value);
        return missDown < missUp ? down : up;
    };
    return QRect(nearest(exact.x()), nearest(exact.y()), nearest(exact.width()), nearest(exact.height()));
}
