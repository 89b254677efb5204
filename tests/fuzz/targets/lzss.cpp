// A packed stream, into enough room and into too little.
#include "data/lzss.h"
#include "authoring/lzss_writer.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {
namespace {

Bytes Decode(ByteView stream, size_t room)
{
    Bytes decoded(room);
    const size_t size = LzssDecode(decoded, stream);
    Require(size <= room, "More was decoded than there is room for");
    decoded.resize(size);
    return decoded;
}

} // namespace

std::vector<Bytes> Seeds()
{
    return {authoring::LzssEncode(PlainBmp(0x123456, {40, 40})), authoring::LzssEncode(AsBytes(Windows))};
}

void Try(ByteView input)
{
    const Bytes whole = Decode(input, input.size() * LZSS_MAX_MATCH);
    // The last input byte sets the share of the room: 255 gives all of it, 0 none, and 128 of 1000
    // bytes gives 501.
    const size_t room = input.empty() ? 0 : whole.size() * input.back() / 255;
    // The short decode has to fill its room exactly and match the start of the whole one.
    Require(std::ranges::equal(Decode(input, room), std::span(whole).first(room)), "A short decode differs");
}

} // namespace velto::fuzz
