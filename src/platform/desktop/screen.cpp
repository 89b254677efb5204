#include "platform/screen.h"

#include "platform/desktop/changed_area.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/gl_renderer.h"

#include <optional>

namespace velto::platform {
namespace {

struct Frame {
    DrawList list;
    Size size;
};

bool deviceOpen = false;
std::unique_ptr<GlRenderer> renderer; ///< Null also while a lost device cannot be had again.
std::optional<Frame> shownFrame;      ///< What the canvas holds, when a list drew it.

QRect WholeOf(Size size)
{
    return {0, 0, size.width, size.height};
}

bool RenderArea(const DrawList& list, Size size, QRect area, std::span<uint32_t> pixels)
{
    const auto render = [&] { return renderer->Render(list, size, area, pixels); };
    // A loss shows only when drawing. Where a new context is to be had at once, the caller need not know.
    return renderer && (render() || (renderer->IsLost() && IsAcceleratedDeviceReady() && render()));
}

} // namespace

void PresentPicture(PictureView picture, Rect source, Rect destination)
{
    constexpr uint32_t OPAQUE = 0xFF000000;
    shownFrame.reset();
    Canvas& canvas = TheWindow->Client();
    const QRect part =
        QRect(source.left, source.top, source.Width(), source.Height()) & WholeOf(picture.size);
    if (source.Empty() || part.isEmpty() || destination.Empty()) {
        canvas.ShowPicture({});
        return;
    }
    uint32_t* out = canvas.PictureBuffer({part.width(), part.height()}).data();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uint32_t* row = picture.pixels + ptrdiff_t{y} * picture.size.width + part.left();
        out = std::transform(row, row + part.width(), out, [](uint32_t pixel) { return pixel | OPAQUE; });
    }
    canvas.ShowPicture(destination);
}

bool OpenAcceleratedDevice()
{
    renderer = GlRenderer::Create();
    deviceOpen = renderer != nullptr;
    return deviceOpen;
}

void CloseAcceleratedDevice()
{
    renderer.reset();
    shownFrame.reset();
    deviceOpen = false;
}

bool IsAcceleratedDeviceReady()
{
    if (renderer && renderer->IsLost())
        renderer.reset();
    if (deviceOpen && !renderer)
        renderer = GlRenderer::Create();
    return renderer != nullptr;
}

bool PresentDrawList(const DrawList& list)
{
    Canvas& canvas = TheWindow->Client();
    const Size size = canvas.ClientSize();

    // Most frames change only the text or the wait icon, which spares a software driver nearly all its work.
    const std::optional<Frame> before = std::exchange(shownFrame, std::nullopt);
    const QRect area =
        before && before->size == size ? ChangedArea(before->list, list, WholeOf(size)) : WholeOf(size);
    if (!area.isEmpty() && !RenderArea(list, size, area, canvas.PictureBuffer(size)))
        return false;
    shownFrame = Frame{list, size};
    canvas.ShowPicture(Rect::At({}, size));
    return true;
}

bool RenderDrawList(const DrawList& list, Size size, std::span<uint32_t> pixels)
{
    return RenderArea(list, size, WholeOf(size), pixels);
}

void ForgetTexture(uint64_t id)
{
    if (renderer)
        renderer->Forget(id);
}

} // namespace velto::platform
