// A frame of a three-character cross-fade must cost under a quarter of the frame time (4 ms) in software.
#include "display/display.h"
#include "settings/options.h"
#include "stage/crossfade.h"
#include "stage/layers.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace velto {
namespace {

/// On a canvas of the screen's size: an upright oval of 440 × 740 with a soft edge.
void MakeCharacter(CDIBSprite& sprite, int x, uint32_t rgb)
{
    sprite.CreateBox(SCREEN_SIZE);
    sprite.SetBitmapHasAlpha(true);
    sprite.SetPos(x, 0);
    const Surface pixels = sprite.GetBitmap()->EditPixels();
    for (int row = 0; row < pixels.height; ++row) {
        for (int column = 0; column < pixels.width; ++column) {
            const double inside = 1 - std::hypot((column - 512) / 220.0, (row - 398) / 370.0);
            const auto alpha = static_cast<uint32_t>(std::clamp(inside * 4000, 0.0, 255.0));
            pixels.Row(row)[column] = alpha << 24 | (rgb + row % 64);
        }
    }
    sprite.GetBitmap()->ComputeOpaqueBounds();
}

/// Blending the three, composing the scene and handing it to the window.
void CharacterCrossFadeFrame(benchmark::State& state)
{
    constexpr int NO_PACING = 4;
    Options.Display.DrawWait = NO_PACING;
    Dib = std::make_unique<CDIB>();
    Dib->Init(true);
    CreateSprites();
    Sprites[SPR_BACKGROUND]->CreateBox(SCREEN_SIZE, 1, true);

    std::vector<CharacterBlend> blends;
    int x = -290;
    for (int slot : {SPR_CHARA2, SPR_CHARA1, SPR_CHARA3}) {
        MakeCharacter(*Sprites[slot], x, 0xC08040);
        MakeCharacter(*Sprites[PartnerSlot(slot)], x, 0x4080A0);
        blends.emplace_back(slot);
        x += 290;
    }

    uint8_t level = 0;
    for (auto _ : state) {
        level += 16;
        for (CharacterBlend& blend : blends)
            blend.Show(level);
        Dib->PresentFrame();
    }

    DestroySprites();
    Dib.reset();
    Options = {};
}
BENCHMARK(CharacterCrossFadeFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
