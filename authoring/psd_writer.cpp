#include "authoring/psd_writer.h"

#include "authoring/byte_writer.h"

#include <algorithm>

namespace velto::authoring {
namespace {

struct Channel {
    int id;
    int shift; ///< Of its byte in a pixel.
};
constexpr Channel RGBA[] = {{0, 16}, {1, 8}, {2, 0}, {-1, 24}};

constexpr int COLOUR_MODE_RGB = 3;
constexpr size_t MAX_RUN = 128;

size_t RunAt(ByteView row, size_t at)
{
    size_t length = 1;
    while (length < MAX_RUN && at + length < row.size() && row[at + length] == row[at])
        ++length;
    return length;
}

Bytes PackBits(ByteView row)
{
    constexpr size_t WORTH_A_RUN = 3;
    ByteWriter packed;
    for (size_t at = 0, count = 0; at < row.size(); at += count) {
        count = RunAt(row, at);
        if (count >= WORTH_A_RUN) {
            packed.U8(1 - count);
            packed.U8(row[at]);
            continue;
        }
        while (count < MAX_RUN && at + count < row.size() && RunAt(row, at + count) < WORTH_A_RUN)
            ++count;
        packed.U8(count - 1);
        packed.Append(row.subspan(at, count));
    }
    return packed.Written();
}

/// The compression word, the lengths of all rows when they are packed, and the rows.
Bytes ImageData(const Picture& picture, std::span<const Channel> channels, PsdRows kind)
{
    ByteWriter data(std::endian::big);
    ByteWriter rows;
    data.U16(kind == PsdRows::Packed);
    for (const Channel& channel : channels) {
        auto pixel = picture.pixels.begin();
        for (int y = 0; y < picture.size.height; ++y) {
            Bytes row(picture.size.width);
            std::ranges::generate(row, [&] { return static_cast<uint8_t>(*pixel++ >> channel.shift); });
            if (kind == PsdRows::Packed) {
                row = PackBits(row);
                data.U16(row.size());
            }
            rows.Append(row);
        }
    }
    data.Append(rows.Written());
    return data.Written();
}

void WriteLayer(const PsdLayer& layer, PsdRows rows, ByteWriter& record, ByteWriter& channelData)
{
    const Rect area = Rect::At(layer.corner, layer.picture.size);
    for (const int edge : {area.top, area.left, area.bottom, area.right})
        record.U32(edge);
    const std::span channels = std::span(RGBA).first(layer.background ? 3 : 4);
    record.U16(channels.size());
    for (const Channel& channel : channels) {
        const Bytes data = ImageData(layer.picture, {&channel, 1}, rows);
        record.U16(channel.id);
        record.U32(data.size());
        channelData.Append(data);
    }
    record.Text("8BIMnorm");
    record.U8(255);            // Opacity.
    record.Zeros(3);           // Clipping, flags and filler.
    record.Section(Bytes(12)); // No mask, no blending ranges and no name.
}

Bytes LayersAndMasks(const std::vector<PsdLayer>& layers, PsdRows rows)
{
    ByteWriter info(std::endian::big);
    ByteWriter channelData;
    // Negative when the merged picture has transparency, which a background keeps from it.
    info.U16(layers.front().background ? layers.size() : -layers.size());
    for (const PsdLayer& layer : layers)
        WriteLayer(layer, rows, info, channelData);
    info.Append(channelData.Written());
    info.Zeros(info.Written().size() % 2);

    ByteWriter section(std::endian::big);
    section.Section(info.Written());
    section.Section({}); // No global mask.
    return section.Written();
}

Bytes Document(const Picture& merged, size_t channels, ByteView layersAndMasks, PsdRows rows)
{
    ByteWriter file(std::endian::big);
    file.Text("8BPS");
    file.U16(1); // Version.
    file.Zeros(6);
    file.U16(channels);
    file.U32(merged.size.height);
    file.U32(merged.size.width);
    file.U16(8); // Bits in a channel.
    file.U16(COLOUR_MODE_RGB);
    file.Section({}); // Colour mode data.
    file.Section({}); // Image resources.
    file.Section(layersAndMasks);
    file.Append(ImageData(merged, std::span(RGBA).first(channels), rows));
    return file.Written();
}

} // namespace

Bytes MakeFlatPsd(const Picture& picture, PsdRows rows)
{
    return Document(picture, 3, {}, rows);
}

Bytes MakeLayeredPsd(Size canvas, const std::vector<PsdLayer>& layers, PsdRows rows)
{
    // The layers are alternatives and the engine never reads their merged picture, so it stays transparent.
    return Document(Picture::Filled(canvas, 0), layers.front().background ? 3 : 4,
                    LayersAndMasks(layers, rows), rows);
}

} // namespace velto::authoring
