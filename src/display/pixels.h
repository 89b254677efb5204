// The routines that work on raw pixels. One that takes several surfaces lays their top left corners over each
// other and touches only what they have in common. In the formulas s is a source channel, d a destination
// channel and a the source's alpha; the destination keeps its alpha unless said otherwise.
//
// A name ending in Mmx is the form for the vector unit. Where its results differ, that is part of the look.
#pragma once

#include "display/cpu.h"
#include "display/surface.h"

namespace velto {

/// (s × a + d × (255 − a)) / 256, and nothing where a is 0.
void AlphaBlit(Surface dst, ConstSurface src);
/// The same, but opaque pixels are copied exactly, and what is drawn becomes opaque.
void AlphaBlitMmx(Surface dst, ConstSurface src);

/// AlphaBlit with a × alpha / 256 in place of a.
void AlphaBlitConst(Surface dst, ConstSurface src, int alpha);
void AlphaBlitConstMmx(Surface dst, ConstSurface src, int alpha);

/// AlphaBlit, less 255 − brightness.
void AlphaBlitDark(Surface dst, ConstSurface src, int brightness);
/// AlphaBlit with s × brightness / 256 in place of s.
void AlphaBlitDarkMmx(Surface dst, ConstSurface src, int brightness);

/// s, less 255 − brightness.
void DarkCopy(Surface dst, ConstSurface src, int brightness);
void DarkCopyMmx(Surface dst, ConstSurface src, int brightness);

/// The source in grey, with its alpha.
void MonoCopy(Surface dst, ConstSurface src);

/// Each whole square takes its top left pixel. `block` is rounded down to an even 2 to 16. May work in place.
void Mosaic(Surface dst, ConstSurface src, int block);

/// Both factors are positive and finite. At any other zoom nothing is drawn.
bool IsDrawableZoom(float zoomX, float zoomY);

/// Blends all four channels of the zoomed source, its corner at `position`.
void ZoomBlitMmx(Surface dst, ConstSurface src, Point position, float zoomX, float zoomY);

/// Lays the source, at `alpha`, over a destination that may be transparent itself.
void ComposeOver(Surface dst, ConstSurface src, int alpha);

void CopyPixels(Surface dst, ConstSurface src);

/// Copies at most a screen's worth.
void CopyScreen1024(Surface dst, ConstSurface src);

/// A step of a cross-fade: `level` 0 is `b` and 255 is `a`. Both forms give the same.
void BlendTwo(Surface dst, ConstSurface a, ConstSurface b, int level);
void BlendTwoMmx(Surface dst, ConstSurface a, ConstSurface b, int level);

/// A step of a rule transition: copies the pixels at which the rule's green is at most `threshold`.
void MaskThresholdCopy(int threshold, ConstSurface rule, ConstSurface src, Surface dst);

/// Colours × (255 + amount) / 256, for an `amount` of −255 to 0.
void DarkenMmx(Surface pixels, int amount);

void FillArgb(Surface pixels, uint32_t argb);
void FillRgbKeepAlpha(Surface pixels, uint32_t rgb);

/// Each whole 2 × 2 block takes its average colour.
void Average2x2(Surface pixels);

/// One row of blue, green and red bytes becomes opaque pixels.
void Bgr24ToArgb(std::span<uint32_t> dst, std::span<const uint8_t> src);

/// In percent: −100 takes a channel away, 0 leaves it and 100 doubles it.
void TintMmx(Surface pixels, int red, int green, int blue);

/// The hue in degrees, the others in percent.
void AdjustHsvPixels(Surface pixels, int hueShift, int saturationPercent, int valuePercent);

} // namespace velto
