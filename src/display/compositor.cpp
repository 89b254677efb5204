/*
 * Turns the description of a frame into pixels in software. Compose clears the target, draws the
 * scene, lays the veil over it and draws the front last, so that the bars and the dimmer touch the
 * scene alone. DrawBlit handles one blit: it takes a grey copy if one is wanted, and then either
 * zooms or clips the source and lets DrawUnzoomed choose the pixel routine.
 */
#include "display/compositor.h"

#include "display/pixels.h"

namespace velto {
namespace {

/// The pixels to draw: the blit's own, or a grey copy of them kept in `storage`.
ConstSurface InColourOrGrey(ConstSurface source, bool monochrome, std::vector<uint32_t>& storage)
{
    if (!monochrome)
        return source;
    storage.resize(static_cast<size_t>(source.width) * source.height);
    const Surface grey{storage.data(), source.width, source.height, source.width};
    MonoCopy(grey, source);
    return grey;
}

void DrawUnzoomed(Surface dst, ConstSurface src, const Blit& blit)
{
    // The first match wins: a mosaic passes on neither alpha nor brightness, and a blit with alpha
    // 128 and brightness 100 is blended by its alpha alone.
    if (blit.mosaicBlock > 1)
        Mosaic(dst, src, blit.mosaicBlock);
    else if (!blit.hasAlpha && blit.brightness == 255)
        CopyPixels(dst, src);
    else if (!blit.hasAlpha)
        (HasMMX ? DarkCopyMmx : DarkCopy)(dst, src, blit.brightness);
    else if (blit.alpha < 255)
        (HasMMX ? AlphaBlitConstMmx : AlphaBlitConst)(dst, src, blit.alpha);
    else if (blit.brightness < 255)
        (HasMMX ? AlphaBlitDarkMmx : AlphaBlitDark)(dst, src, blit.brightness);
    else
        (HasMMX ? AlphaBlitMmx : AlphaBlit)(dst, src);
}

} // namespace

void DrawBlit(Surface target, const Blit& blit)
{
    // The grey surface only points into this vector, which must therefore outlive the drawing
    // call.
    std::vector<uint32_t> grey;
    if (blit.IsZoomed()) {
        ZoomBlitMmx(target, InColourOrGrey(blit.source, blit.monochrome, grey), blit.position, blit.zoomX,
                    blit.zoomY);
        return;
    }
    // Clipping comes before greying, so only the part that shows is copied.
    const auto [dst, src] = Overlap(target, blit.source, blit.position);
    DrawUnzoomed(dst, InColourOrGrey(src, blit.monochrome, grey), blit);
}

void Compose(Surface target, const SoftwareFrame& frame)
{
    FillArgb(target, 0);
    for (const Blit& blit : frame.scene)
        DrawBlit(target, blit);
    for (const Rect& bar : frame.veil.bars)
        FillArgb(target.Part(bar), 0);
    if (frame.veil.dimmer > 0 && HasMMX)
        DarkenMmx(target, -frame.veil.dimmer);
    for (const Blit& blit : frame.front)
        DrawBlit(target, blit);
}

} // namespace velto
