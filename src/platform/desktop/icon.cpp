/*
 * Paints the icon separately for each size, so that the small ones are not shrunk from a large
 * one. The shapes are laid down from back to front.
 */
#include "platform/desktop/icon.h"

#include <QPainter>
#include <QPainterPath>

namespace velto::platform {
namespace {

constexpr double GRID = 32;

QPixmap DrawAt(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in grid units: half a pixel each at size 16, two at size 64.
    painter.scale(size / GRID, size / GRID);
    painter.setPen(Qt::NoPen);

    const QColor night(0x2B2D6E);
    QLinearGradient sky(0, 0, 0, GRID);
    sky.setColorAt(0, night);
    sky.setColorAt(1, QColor(0xE8788A));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0, 0, GRID, GRID), 6, 6);

    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(4, 6, 24, 16), 4, 4);
    // The tail starts at 21, one unit inside the balloon that ends at 22, so no seam shows.
    painter.drawPolygon(QPolygonF({{9, 21}, {16, 21}, {8, 28}}));

    painter.setBrush(night);
    painter.drawPolygon(QPolygonF({{10, 10}, {22, 10}, {16, 19}}));
    return pixmap;
}

} // namespace

QIcon DrawIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(DrawAt(size));
    return icon;
}

} // namespace velto::platform
