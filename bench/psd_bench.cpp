// A packed full-screen picture must come out of the archive and be decoded within one frame (16 ms).
#include "authoring/archive_writer.h"
#include "authoring/lzss_writer.h"
#include "authoring/psd_writer.h"
#include "data/archive.h"
#include "data/psd.h"
#include "support/game_folder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace velto {
namespace {

/// Soft shading with `grain` levels of noise. A little grain is the hardest case: short runs and short
/// matches.
authoring::Picture Painting(int grain)
{
    authoring::Picture picture{SCREEN_SIZE};
    // Seeded alike in every run, so each grain always yields the same picture.
    std::minstd_rand random;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Becomes the alpha: three shifts by 8 carry it into the top byte, above red, green
            // and blue.
            uint32_t pixel = 0xFF;
            for (const double wavelength : {90.0, 140.0, 230.0}) {
                // Lies between 10 and 210. With a grain of 32 the noise adds at most 31, so the
                // sum of 241 stays within its byte; from a grain of 47 on it could spill into the
                // next channel.
                const int shade =
                    static_cast<int>(110 + 100 * std::sin(x / wavelength) * std::cos(y / wavelength));
                pixel = pixel << 8 | (shade + random() % grain);
            }
            picture.pixels.push_back(pixel);
        }
    }
    return picture;
}

void PackedPsdFromArchive(benchmark::State& state)
{
    const authoring::Picture picture = Painting(static_cast<int>(state.range(0)));
    const Bytes document = state.range(1) ? authoring::MakeLayeredPsd(SCREEN_SIZE, {{picture}})
                                          : authoring::MakeFlatPsd(picture);
    const GameFolder folder;
    folder.WriteProfile();
    folder.Write("cg.dat", authoring::MakePictureArchive({{"room.psd", authoring::PackPicture(document)}},
                                                         TEST_ARCHIVE_KEY));
    // Opened once ahead of the timed loop; each turn pays for loading and decoding alone.
    CgArchive = std::make_unique<CArcFile>();
    CgArchive->Open("cg.dat", true);

    std::vector<uint32_t> pixels(picture.pixels.size());
    for ([[maybe_unused]] auto turn : state) {
        CPSD psd;
        benchmark::DoNotOptimize(psd.Load("cg\\room.psd") && psd.DecodeFrame(pixels, 0, SCREEN_WIDTH));
    }
    // Compares the last turn's pixels, outside the timing.
    if (pixels != picture.pixels)
        state.SkipWithError("The picture came out wrong");
    // CgArchive is global and is let go before the folder that holds its file.
    CgArchive.reset();
}
BENCHMARK(PackedPsdFromArchive)
    ->ArgNames({"grain", "layered"})
    ->ArgsProduct({{1, 3, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
