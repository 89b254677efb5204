#include "platform/desktop/game_window.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/screen.h"

namespace velto::platform {
namespace {

bool deviceOpen = false;
std::unique_ptr<GlRenderer> renderer; ///< Null also while a lost device cannot be had again.

} // namespace

bool OpenAcceleratedDevice()
{
    renderer = GlRenderer::Create();
    deviceOpen = renderer != nullptr;
    return deviceOpen;
}

void CloseAcceleratedDevice()
{
    renderer.reset();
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

bool RenderDrawList(const DrawList& list, Size size, std::span<uint32_t> pixels)
{
    if (!renderer)
        return false;
    // A loss shows only when drawing. Where a new context is to be had at once, the caller need not know.
    return renderer->Render(list, size, pixels) ||
           (renderer->IsLost() && IsAcceleratedDeviceReady() && renderer->Render(list, size, pixels));
}

bool PresentDrawList(const DrawList& list)
{
    Canvas& canvas = TheWindow->Client();
    const Size size = canvas.ClientSize();
    if (!RenderDrawList(list, size, canvas.PictureBuffer(size)))
        return false;
    canvas.ShowPicture(Rect::At({}, size));
    return true;
}

void ForgetTexture(uint64_t id)
{
    if (renderer)
        renderer->Forget(id);
}

} // namespace velto::platform
