#pragma once

#include "platform/geometry.h"

#include <QImage>
#include <QWidget>
#include <span>

namespace velto::platform {

/// Shows the client area, as large as the widget allows with its shape kept. It keeps the last picture, so
/// an uncovered window is redrawn without the game's help.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent);

    Size ClientSize() const { return clientSize_; }
    void SetClientSize(Size size) { clientSize_ = size; }

    /// Where the next picture is to be written, opaque, before ShowPicture. It holds the last one of that
    /// size.
    std::span<uint32_t> PictureBuffer(Size size);
    void ShowPicture(Rect destination);

protected:
    /// The pixel of the client area under a point of the widget. Over the black margins it lies outside.
    Point ToClient(QPointF position) const;

    void paintEvent(QPaintEvent* event) override;

private:
    /// From a client area of that size to the widget's device pixels.
    QTransform Fit(Size client) const;

    Size clientSize_ = SCREEN_SIZE;
    QImage picture_;
    QRect destination_;
    Size pictureClientSize_ =
        SCREEN_SIZE; ///< What `destination_` refers to, when the mode has changed since.
};

} // namespace velto::platform
