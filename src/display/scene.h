// Walking the slots: what a frame consists of, in the picture's own 1024 × 768 coordinates.
#pragma once

#include "display/compositor.h"
#include "display/sprite.h"

namespace velto {

struct View {
    const tagSAVE_DATA& state;
    int pan = 0;
    Point shake; ///< The software path leaves this to the presenting.
};

/// How far the pan moves a slot of the scene. What is far away moves less.
int PanOffset(int slot, int pan);

SoftwareFrame DescribeSoftwareFrame(const View& view, Stepping stepping);

/// All but the frame-rate label, which is not scaled with the rest.
platform::DrawList DrawLayersD3D(const View& view, Stepping stepping);

/// The scene slots alone, without the snapshot, the mask and the darkening.
platform::DrawList DescribeScene(int pan, Stepping stepping);

/// `target` must have no padding between its rows.
bool RenderInto(Surface target, const platform::DrawList& list);

} // namespace velto
