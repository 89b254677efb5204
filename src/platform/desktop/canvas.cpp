/*
 * Keeps the last picture and paints it, scaled to the widget, between black margins. A caller
 * fills the span from PictureBuffer and then calls ShowPicture, which notes the place and paints
 * before it returns. Painting goes through Fit, and ToClient goes back through its inverse.
 */
#include "platform/desktop/canvas.h"

#include "platform/memory.h"

#include <QPainter>
#include <cmath>

namespace velto::platform {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    // Qt then erases nothing beforehand, so paintEvent has to cover every pixel, margins included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::span<uint32_t> Canvas::PictureBuffer(Size size)
{
    if (picture_.size() != QSize(size.width, size.height)) {
        picture_ = QImage(size.width, size.height, QImage::Format_RGB32);
        PrepareToFill(picture_.bits(), picture_.sizeInBytes());
    }
    return {reinterpret_cast<uint32_t*>(picture_.bits()), picture_.sizeInBytes() / sizeof(uint32_t)};
}

void Canvas::ShowPicture(Rect destination)
{
    destination_ = QRect(destination.left, destination.top, destination.Width(), destination.Height());
    pictureClientSize_ = clientSize_;
    repaint();
}

QTransform Canvas::Fit(Size client) const
{
    const QSize room = size() * devicePixelRatio();
    // A client area of 640x480 in 1920x1080 device pixels becomes 1440x1080, with margins of 240
    // at the sides and a scale of 2.25.
    const QSize fitted = QSize(client.width, client.height).scaled(room, Qt::KeepAspectRatio);
    const QSize margin((room.width() - fitted.width()) / 2, (room.height() - fitted.height()) / 2);
    return QTransform::fromTranslate(margin.width(), margin.height())
        .scale(double(fitted.width()) / client.width, double(fitted.height()) / client.height);
}

Point Canvas::ToClient(QPointF position) const
{
    const QPointF pixelCentre = position * devicePixelRatio() + QPointF(0.5, 0.5);
    const QPointF client = Fit(clientSize_).inverted().map(pixelCentre);
    // Rounding down keeps a point just left of the picture at -1, where truncation would give 0.
    return {qFloor(client.x()), qFloor(client.y())};
}

void Canvas::paintEvent(QPaintEvent*)
{
    // Painted in device pixels, so that the picture's edges are sharp on a desktop with a fractional scale.
    QPainter painter(this);
    painter.scale(1 / devicePixelRatio(), 1 / devicePixelRatio());
    const QRect target = Fit(pictureClientSize_).mapRect(destination_);

    const QRect whole(QPoint(), size() * devicePixelRatio());
    for (const QRect& margin : QRegion(whole) - target)
        painter.fillRect(margin, Qt::black);
    if (picture_.isNull())
        return;

    // At twice the size each pixel becomes an even square and stays sharp. At 2.25 times,
    // unsmoothed pixels would differ in width.
    const bool wholeMultiple =
        target.width() % picture_.width() == 0 && target.height() % picture_.height() == 0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !wholeMultiple);
    painter.drawImage(target, picture_);
}

} // namespace velto::platform
