// A PSD file, plain or packed, down to the pixels of every frame.
#include "data/psd.h"
#include "authoring/lzss_writer.h"
#include "authoring/psd_writer.h"
#include "display/bitmap.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {

std::vector<Bytes> Seeds()
{
    using namespace authoring;
    Picture picture = Picture::Filled({5, 3}, 0x80402010);
    picture.pixels[7] = 0xFFFFFFFF;

    std::vector<Bytes> seeds;
    for (const PsdRows rows : {PsdRows::Plain, PsdRows::Packed}) {
        seeds.push_back(MakeFlatPsd(picture, rows));
        seeds.push_back(MakeLayeredPsd({8, 6}, {{picture, {1, 1}}, {picture, {-2, 4}}}, rows));
        seeds.push_back(MakeLayeredPsd({8, 6}, {{picture, {}, true}, {picture, {-2, 4}}}, rows));
    }
    seeds.push_back(PackPicture(seeds.back()));
    return seeds;
}

void Try(ByteView input)
{
    // A larger one finds nothing more, only slower.
    constexpr int64_t MAX_PIXELS = 1 << 18;

    Folder().Write("a.psd", input);
    CPSD psd;
    if (!psd.Load("a.psd") || int64_t{psd.GetWidth()} * psd.GetHeight() * psd.GetFrameCount() > MAX_PIXELS)
        return;
    Require(CDIBitmap().Load("a.psd") || !headless::Desk.boxes.empty(), "A failure was not reported");
}

} // namespace velto::fuzz
