/*
 * Measures the drawing code: alpha blending against pixman, composing a frame against memcpy,
 * presenting an unchanged frame, and laying out a line of text. The two comparisons go through
 * Compare, which reports a ratio beside the time. All but the blending need a Scene, which fills
 * the global display, sprites and options and clears them again, so two of them must not be alive
 * at once.
 */
#include "authoring/psd_writer.h"
#include "display/display.h"
#include "display/pixels.h"
#include "headless/headless.h"
#include "settings/options.h"
#include "support/game_folder.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <random>

namespace velto {
namespace {

/// Runs the two in turn, so that both meet the same load on the machine. The time reported is that of `ours`,
/// and the counter is its ratio to the other's.
template <typename Ours, typename Other>
void Compare(benchmark::State& state, const char* counter, Ours ours, Other other)
{
    // Only the second of two runs counts: the first one takes the cache back.
    const auto seconds = [](auto& work) {
        work();
        const auto start = std::chrono::steady_clock::now();
        work();
        // Makes the compiler treat the written memory as used, so the work is not dropped; it has
        // to come before the clock is read again.
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        const double ourTime = seconds(ours);
        // Takes effect because the benchmarks that use Compare are registered with UseManualTime.
        state.SetIterationTime(ourTime);
        ratios.push_back(ourTime / seconds(other));
    }
    std::ranges::sort(ratios);
    // The median, which a single disturbed run hardly moves: of five ratios it is the third. A
    // value of 1.5 means that ours takes half as long again as the other.
    state.counters[counter] = ratios[ratios.size() / 2];
}

ScreenPicture Noise()
{
    ScreenPicture picture;
    // The generator has its default seed, so each run gets the same picture. It fills whole words,
    // so the alpha varies too. The pixels are written in one go, which needs rows without gaps
    // between them.
    std::generate_n(picture.EditPixels().pixels, SCREEN_WIDTH * SCREEN_HEIGHT, std::mt19937());
    return picture;
}

/// An upright ellipse with a soft edge, on a canvas of the screen's size.
Bytes CharacterPsd()
{
    constexpr Size FIGURE{400, 700};
    authoring::Picture figure{FIGURE};
    for (int y = 0; y < FIGURE.height; ++y) {
        for (int x = 0; x < FIGURE.width; ++x) {
            // Maps the figure to -1 to 1 on both axes, so the distance is 0 in the middle and 1 on
            // the ellipse.
            const double distance = std::hypot(2.0 * x / FIGURE.width - 1, 2.0 * y / FIGURE.height - 1);
            // Opaque up to a distance of 0.95, then falling to clear at 1; at 0.975 the alpha is
            // 127.
            const auto alpha = static_cast<uint32_t>(std::clamp((1 - distance) * 20, 0.0, 1.0) * 255);
            figure.pixels.push_back(Argb(alpha, x % 256, y % 256, 128));
        }
    }
    return authoring::MakeLayeredPsd(SCREEN_SIZE, {{figure, {312, 68}}});
}

/// A background, three characters, a translucent window and a line with ruby and rim.
class Scene {
public:
    explicit Scene(bool gdiOnly)
    {
        InitSaveData(SaveData);
        Options.Font.Rim = 2;
        Dib = std::make_unique<CDIB>();
        Dib->Init(gdiOnly);
        CreateSprites();

        WriteBitmapFile("background.bmp", Noise().Pixels());
        Sprites[SPR_BACKGROUND]->LoadImage("background.bmp");
        folder_.Write("character.psd", CharacterPsd());
        // The figures are 400 wide and 300 apart, so neighbours overlap and blend over each other.
        for (const auto& [slot, x] : {std::pair{SPR_CHARA1, 0}, {SPR_CHARA2, -300}, {SPR_CHARA3, 300}}) {
            Sprites[slot]->LoadImage("character.psd");
            Sprites[slot]->SetPos(x, 0);
        }
        Sprites[SPR_WINDOW_PICTURE]->CreateMessageBox(12, 560, {1000, 200});
        Sprites[SPR_MESSAGE_TEXT]->CreateBox({SCREEN_WIDTH, 200});
        Sprites[SPR_MESSAGE_TEXT]->SetBitmapHasAlpha(true);
        Sprites[SPR_MESSAGE_TEXT]->SetPos(0, 560);
        RubyFont = {"", 13};
        LayOutLine();
    }

    ~Scene()
    {
        // The sprites go before the display, the reverse of their making, and the globals are
        // reset for the next benchmark.
        DestroySprites();
        Dib.reset();
        Options = {};
        headless::Reset();
    }

    // Needs no object because it works on the global sprites, but a Scene must be alive to have
    // created them.
    static void LayOutLine()
    {
        CDIBSprite& source = *Sprites[SPR_MESSAGE_SOURCE];
        source.CreateText("「$rあめ$雨の音を聞きながら、私たちは次の電車を待っていた。」"_sj,
                          {.font = {"", 27}, .columns = 32, .rows = 4, .isMessage = true});
        source.SetPos(60, 40);
        source.LayoutMessage(*Sprites[SPR_MESSAGE_TEXT]);
    }

private:
    // Destroyed after the destructor's body, so the folder outlasts the sprites that were loaded
    // from it.
    GameFolder folder_;
};

void AlphaBlitAgainstPixman(benchmark::State& state)
{
    ScreenPicture source = Noise();
    ScreenPicture target;
    // The image borrows the surface's pixels, so both pictures are declared before it and outlive
    // it. Pixman takes the row length in bytes, hence the pitch times 4.
    const auto wrap = [](pixman_format_code_t format, Surface surface) {
        return std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>(
            pixman_image_create_bits(format, surface.width, surface.height, surface.pixels,
                                     surface.pitch * 4),
            pixman_image_unref);
    };
    const auto over = wrap(PIXMAN_a8r8g8b8, source.EditPixels());
    // The target's top byte is ignored, as in a picture that is opaque throughout.
    const auto under = wrap(PIXMAN_x8r8g8b8, target.EditPixels());
    Compare(
        state, "times_pixman", [&] { AlphaBlitMmx(target.EditPixels(), source.Pixels()); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, over.get(), nullptr, under.get(), 0, 0, 0, 0, 0, 0,
                                     SCREEN_WIDTH, SCREEN_HEIGHT);
        });
}
BENCHMARK(AlphaBlitAgainstPixman)->UseManualTime()->Unit(benchmark::kMillisecond);

void ComposeSceneAgainstMemcpy(benchmark::State& state)
{
    const Scene scene(true);
    const ScreenPicture source = Noise();
    ScreenPicture target;
    Compare(
        state, "times_memcpy",
        [&] { Compose(target.EditPixels(), DescribeSoftwareFrame({SaveData}, Stepping::Update)); },
        [&] {
            // Copying one screen of 32-bit pixels is the yardstick for composing one.
            std::memcpy(target.EditPixels().pixels, source.Pixels().pixels,
                        size_t{4} * SCREEN_WIDTH * SCREEN_HEIGHT);
        });
}
BENCHMARK(ComposeSceneAgainstMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond);

void IdleFrame(benchmark::State& state, bool gdiOnly)
{
    const Scene scene(gdiOnly);
    // The first frame is presented outside the timed loop, so the cost of drawing the new scene is
    // not counted.
    Dib->PresentFrame();
    for (auto _ : state)
        Dib->PresentFrame();
}
BENCHMARK_CAPTURE(IdleFrame, Software, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleFrame, Accelerated, false)->Unit(benchmark::kMicrosecond);

void LayOutALine(benchmark::State& state)
{
    const Scene scene(true);
    // Each round creates the source text anew and lays it out again, so both steps are in the
    // time.
    for (auto _ : state)
        Scene::LayOutLine();
}
BENCHMARK(LayOutALine)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
