#include "data/psd.h"

#include "data/byte_reader.h"
#include "data/data_file.h"
#include "data/system_error.h"

namespace velto {
namespace {

constexpr std::string_view SIGNATURE = "8BPS";
constexpr int COLOUR_MODE_RGB = 3;

/// Room for every frame of an animation that fills the screen.
constexpr uint64_t MAX_PIXELS = uint64_t{PSD_MAX_FRAMES} * SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr uint32_t MAX_SIDE = 30000;
constexpr int MAX_LAYER_COORDINATE = 1'000'000;

enum Compression { PLAIN, PACKED };

/// A packed run of two bytes gives at most 128.
constexpr size_t MAX_EXPANSION = 64;

struct Channel {
    int id;   ///< In the file.
    int byte; ///< In a pixel.
};
constexpr Channel CHANNELS[] = {{0, 2}, {1, 1}, {2, 0}, {-1, 3}};
constexpr size_t COLOUR_CHANNELS = 3;

enum Place {
    UNKNOWN_COMPRESSION = 184,
    CANNOT_OPEN = 290,
    BAD_SIZE = 297,
    NO_MEMORY = 318,
    SHORT_READ = 325,
    BAD_HEADER = 333,
    NOT_RGB = 340,
    NOT_8_BITS = 347,
    BAD_CHANNELS = 382,
    MERGED_NO_DESTINATION = 720,
    NOTHING_LOADED = 728,
    MERGED_OVERRUN = 799,
    LAYER_NO_DESTINATION = 861,
    BAD_LAYER = 880,
    LAYER_NOT_4_CHANNELS = 886,
    CHANNEL_MISSING = 931,
    LAYER_OVERRUN = 970,
};

std::string_view MessageAt(Place place)
{
    switch (place) {
    case UNKNOWN_COMPRESSION: return "不明な圧縮タイプ"_sj;
    case CANNOT_OPEN: return "ファイルが開けない"_sj;
    case BAD_SIZE: return "データサイズがおかしい"_sj;
    case NO_MEMORY: return "メモリが足りない"_sj;
    case SHORT_READ: return "ファイルが正常に読み込めない"_sj;
    case BAD_HEADER:
    case NOTHING_LOADED: return "イメージ情報が取得できない"_sj;
    case NOT_RGB: return "現在サポートしていないカラーモ－ド"_sj;
    case NOT_8_BITS: return "現在サポートしていない色深度"_sj;
    case BAD_CHANNELS: return "現在サポートしていないチャネルの数"_sj;
    case MERGED_NO_DESTINATION:
    case LAYER_NO_DESTINATION: return "書き込み先のポインタが不正"_sj;
    case BAD_LAYER: return "レイヤ情報が取得できない"_sj;
    case LAYER_NOT_4_CHANNELS: return "チャネルの数が不正"_sj;
    case CHANNEL_MISSING: return "チャネルのポインタが不正"_sj;
    case MERGED_OVERRUN:
    case LAYER_OVERRUN: break;
    }
    return "RLE データがオーバーランしました"_sj;
}

/// Always false, for the caller to pass on.
bool Report(Place place, std::string_view detail)
{
    ShowSystemError(ERROR_SOURCE, place, MessageAt(place), detail);
    return false;
}

struct Header {
    bool valid = false;
    int channels = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    int depth = 0;
    int colourMode = 0;
};

Header ReadHeader(ByteReader& reader)
{
    constexpr std::string_view VERSION_1_AND_RESERVED("\0\1\0\0\0\0\0\0", 8);
    const bool known = reader.Text(4) == SIGNATURE && reader.Text(8) == VERSION_1_AND_RESERVED;
    Header header{known, reader.U16(), reader.U32(), reader.U32(), reader.U16(), reader.U16()};
    const auto usable = [](uint32_t side) { return side >= 1 && side <= MAX_SIDE; };
    header.valid = known && usable(header.width) && usable(header.height);
    return header;
}

std::optional<Rect> ReadLayerArea(ByteReader& reader)
{
    Rect area;
    for (int* edge : {&area.top, &area.left, &area.bottom, &area.right}) {
        *edge = reader.I32();
        if (*edge < -MAX_LAYER_COORDINATE || *edge > MAX_LAYER_COORDINATE)
            return std::nullopt;
    }
    // Photoshop writes a layer without pixels with its bottom or right edge before the other.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

/// Nothing in a layer's extra data is needed, but its shape tells whether the record was understood.
bool HasValidExtras(ByteReader extras)
{
    constexpr size_t BLOCK_HEAD_SIZE = 12;
    extras.Skip(extras.U32());    // Mask.
    extras.Skip(extras.U32());    // Blending ranges.
    extras.Skip(extras.U8() | 3); // The name, which fills a multiple of 4 with its length byte.
    while (extras.Remaining() >= BLOCK_HEAD_SIZE) {
        if (extras.Text(4) != "8BIM")
            return false;
        if (extras.Text(4) == "lyid")
            break;
        extras.Skip(extras.U32());
    }
    return extras.Ok();
}

/// One byte of every pixel of the canvas. What falls outside is dropped.
struct Plane {
    /// Stores `count` bytes from (x, y) on. With a `step` of 0 they are all the first one.
    void Put(int x, int y, int count, const uint8_t* bytes, size_t step) const
    {
        if (y < 0 || y >= canvas.height)
            return;
        auto* const row = reinterpret_cast<uint8_t*>(&pixels[y * pitch]) + byte;
        for (int column = std::max(x, 0), end = std::min(x + count, canvas.width); column < end; ++column)
            row[column * sizeof(uint32_t)] = bytes[(column - x) * step];
    }

    std::span<uint32_t> pixels;
    size_t pitch;
    Size canvas;
    int byte;
};

/// False when the data ends early, or a run passes the area's right edge.
bool DecodeRows(ByteReader& reader, bool packed, Rect area, Plane plane)
{
    constexpr int NO_OPERATION = -128;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right;) {
            // PackBits: n + 1 bytes follow a header n, or one byte to repeat 1 - n times when n is negative.
            const int header = packed ? static_cast<int8_t>(reader.U8()) : area.Width() - 1;
            if (header == NO_OPERATION)
                continue;
            const int count = std::abs(header) + 1;
            const ByteView bytes = reader.Take(header < 0 ? 1 : count);
            if (!reader.Ok() || count > area.right - x)
                return false;
            plane.Put(x, y, count, bytes.data(), header < 0 ? 0 : 1);
            x += count;
        }
    }
    return true;
}

/// The section that the next length gives, or as much of it as is there: a document cut short still has
/// the layers that it holds whole.
ByteReader SectionOrRest(ByteReader& reader)
{
    const size_t length = reader.U32();
    return reader.Section(std::min(length, reader.Remaining()));
}

} // namespace

bool CPSD::Load(std::string_view path)
{
    Release();
    DataFile file = ReadPictureFile(path, SIGNATURE);
    switch (file.status) {
    case DataFile::Status::Missing: return Report(CANNOT_OPEN, path);
    case DataFile::Status::BadSize: return Report(BAD_SIZE, path);
    case DataFile::Status::TooLarge: return Report(NO_MEMORY, path);
    case DataFile::Status::ShortRead: return Report(SHORT_READ, path);
    case DataFile::Status::Ok: break;
    }
    name_ = path;
    image_ = std::move(file.bytes);
    if (Parse())
        return true;
    Release();
    return false;
}

void CPSD::Release()
{
    name_.clear();
    image_ = Bytes();
    size_ = {};
    frameCount_ = 0;
    layers_.clear();
    merged_ = {};
}

bool CPSD::Parse()
{
    ByteReader reader(image_, std::endian::big);
    const Header header = ReadHeader(reader);
    reader.Skip(reader.U32()); // Colour mode data.
    reader.Skip(reader.U32()); // Image resources.
    ByteReader layersAndMasks = SectionOrRest(reader);
    merged_ = reader.Rest();
    if (!header.valid || !reader.Ok())
        return Report(BAD_HEADER, name_);
    if (header.colourMode != COLOUR_MODE_RGB)
        return Report(NOT_RGB, name_);
    if (header.depth != 8)
        return Report(NOT_8_BITS, name_);

    // The count is negative when the merged picture has transparency, and reads as 0 from an empty section.
    ByteReader layerInfo = SectionOrRest(layersAndMasks);
    const int signedCount = layerInfo.I16();
    const int layerCount = std::abs(signedCount);
    const bool mergedAlpha = signedCount < 0;
    if (header.channels != (mergedAlpha ? 4 : 3)) {
        return Report(BAD_CHANNELS, Format("\n%s\nチャネル数 %d\nレイヤ数 %d\nαチャネル %s"_sj, name_,
                                           header.channels, layerCount, mergedAlpha ? "true" : "false"));
    }

    const bool layered = mergedAlpha || layerCount >= 2;
    size_ = {static_cast<int>(header.width), static_cast<int>(header.height)};
    frameCount_ = std::clamp(layerCount, 1, PSD_MAX_FRAMES);
    const uint64_t pixels = uint64_t{header.width} * header.height * frameCount_;
    if (pixels > MAX_PIXELS || (!layered && pixels * COLOUR_CHANNELS > merged_.size() * MAX_EXPANSION))
        return Report(BAD_SIZE, name_);
    return !layered || ParseLayers(layerInfo, layerCount) || Report(BAD_LAYER, name_);
}

bool CPSD::ParseLayers(ByteReader& reader, int count)
{
    constexpr size_t CHANNEL_ENTRY_SIZE = 6;
    constexpr size_t BLENDING_SIZE = 12;

    std::vector<ByteReader> channelEntries;
    for (int index = 0; index < count; ++index) {
        const std::optional<Rect> area = ReadLayerArea(reader);
        const int channelCount = reader.U16();
        channelEntries.push_back(reader.Section(channelCount * CHANNEL_ENTRY_SIZE));
        reader.Skip(BLENDING_SIZE);
        const ByteReader extras = reader.Section(reader.U32());
        if (!area || !reader.Ok())
            return false;
        if (index < frameCount_)
            layers_.push_back({*area, channelCount, HasValidExtras(extras)});
    }

    // The channels' data follows all the records, in their order. What is cut off counts as missing.
    for (int index = 0; index < frameCount_; ++index) {
        for (ByteReader& entries = channelEntries[index]; entries.Remaining() > 0;) {
            const Channel* channel = std::ranges::find(CHANNELS, entries.I16(), &Channel::id);
            const ByteView data = reader.Take(entries.U32());
            if (reader.Ok() && channel != std::end(CHANNELS))
                layers_[index].channels[channel->byte] = data;
        }
    }
    return true;
}

bool CPSD::DecodeFrame(std::span<uint32_t> pixels, int frame, size_t pitch) const
{
    if (frame < 0 || frame >= frameCount_)
        return Report(NOTHING_LOADED, name_);
    const size_t width = size_.width;
    if (pitch < width || pixels.size() < (size_.height - 1) * pitch + width)
        return Report(IsLayered() ? LAYER_NO_DESTINATION : MERGED_NO_DESTINATION, name_);
    return IsLayered() ? DecodeLayer(pixels, frame, pitch) : DecodeMerged(pixels, pitch);
}

bool CPSD::DecodeLayer(std::span<uint32_t> pixels, int frame, size_t pitch) const
{
    if (!layers_.front().validExtras)
        return Report(BAD_LAYER, name_);

    const Layer& layer = layers_[frame];
    for (const Channel& channel : CHANNELS) {
        if (layers_.front().channelCount != std::ssize(CHANNELS))
            Report(LAYER_NOT_4_CHANNELS, name_);
        const std::optional<ByteView>& data = layer.channels[channel.byte];
        if (!data)
            return Report(CHANNEL_MISSING, name_);
        ByteReader reader(*data, std::endian::big);
        const bool packed = reader.U16() != PLAIN;
        if (packed)
            reader.Skip(layer.area.Height() * sizeof(uint16_t)); // The rows' lengths.
        if (layer.area.Empty() ||
            DecodeRows(reader, packed, layer.area, {pixels, pitch, size_, channel.byte}))
            continue;
        if (!packed)
            return Report(BAD_SIZE, name_);
        ShowSystemError(
            ERROR_SOURCE, LAYER_OVERRUN,
            Format("%s\n%s\nレイヤ %d チャネル %d"_sj, MessageAt(LAYER_OVERRUN), name_, frame, channel.id));
        return false;
    }
    return true;
}

bool CPSD::DecodeMerged(std::span<uint32_t> pixels, size_t pitch) const
{
    ByteReader reader(merged_, std::endian::big);
    const int compression = reader.U16();
    if (compression > PACKED)
        Report(UNKNOWN_COMPRESSION, std::to_string(compression));
    const bool packed = compression != PLAIN;
    if (packed)
        reader.Skip(COLOUR_CHANNELS * size_.height * sizeof(uint16_t)); // The rows' lengths.

    for (const Channel& channel : std::span(CHANNELS).first(COLOUR_CHANNELS)) {
        if (!DecodeRows(reader, packed, Rect::At({}, size_), {pixels, pitch, size_, channel.byte}))
            return Report(packed ? MERGED_OVERRUN : BAD_SIZE, name_);
    }
    for (int y = 0; y < size_.height; ++y) {
        for (uint32_t& pixel : pixels.subspan(y * pitch, size_.width))
            pixel |= 0xFF000000;
    }
    return true;
}

} // namespace velto
