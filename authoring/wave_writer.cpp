/*
 * Builds WAVE files in memory, with PCM samples as they are or with Ogg Vorbis pages from
 * libvorbis. A sound first becomes a WaveChunks, which WriteWave then turns into chunks nested in
 * a RIFF chunk. For Vorbis, the encoder takes the samples in batches, and its packets pass through
 * an Ogg stream that groups them into pages. The headers have to be written before the sound.
 */
#include "authoring/wave_writer.h"

#include "authoring/byte_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace velto::authoring {
namespace {

constexpr int TAG_VORBIS = 0x674F;
constexpr int TAG_VORBIS_HEADERS_APART = 0x6750;
constexpr int TAG_PADDED_OFFSET = 0x20;
constexpr int SOUND_SERIAL = 1;
constexpr int PADDING_SERIAL = -1;

// The size leaves out the byte that pads odd contents to an even length: 5 bytes are stored with
// size 5 and take 14 with the id, the size and the padding.
void PutChunk(ByteWriter& file, std::string_view id, ByteView contents)
{
    file.Text(id);
    file.Section(contents);
    if (contents.size() % 2 != 0)
        file.U8(0);
}

class OggStream {
public:
    explicit OggStream(int serial) { ogg_stream_init(&state_, serial); }
    // The state owns buffers that the destructor frees, so a copy would free them twice.
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;
    ~OggStream() { ogg_stream_clear(&state_); }

    /// Appends the pages that the packet fills or, with `flush`, all of it. True when there were any.
    bool Write(ogg_packet& packet, bool flush, Bytes& out)
    {
        const size_t sizeBefore = out.size();
        ogg_stream_packetin(&state_, &packet);
        ogg_page page;
        // Without a flush, pages come out only once enough data has gathered. Their bytes lie in
        // the stream's own memory and are copied before the next call.
        while ((flush ? ogg_stream_flush : ogg_stream_pageout)(&state_, &page) != 0) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
        return out.size() > sizeBefore;
    }

private:
    ogg_stream_state state_{};
};

class VorbisEncoder {
public:
    VorbisEncoder(const Pcm& sound, VorbisLayout layout) : sound_(sound), padded_(layout.padded)
    {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, sound.channels, sound.rate, layout.quality) != 0)
            throw std::runtime_error("Vorbis cannot encode this format");
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
    }

    // Clears in the reverse order of the setup, as the block refers to the state and the state to
    // the info.
    ~VorbisEncoder()
    {
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_info_clear(&info_);
    }

    void WriteHeaders(Bytes& out)
    {
        vorbis_comment comment{};
        ogg_packet identity;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&state_, &comment, &identity, &comments, &codebooks);
        // Flushing ends the page after each header: Vorbis in Ogg wants the first one alone on its
        // page and the sound to start on a new one.
        for (ogg_packet* packet : {&identity, &comments, &codebooks})
            stream_.Write(*packet, true, out);
    }

    void WriteSound(Bytes& out)
    {
        constexpr size_t BATCH_FRAMES = 1024;
        // 1500 frames go in as 1024 and 476, and an empty sound skips the loop.
        for (size_t first = 0; first < sound_.Frames(); first += BATCH_FRAMES) {
            const auto frames = static_cast<int>(std::min(BATCH_FRAMES, sound_.Frames() - first));
            float** channels = vorbis_analysis_buffer(&state_, frames);
            const int16_t* sample = &sound_.samples[first * sound_.channels];
            for (int frame = 0; frame < frames; ++frame) {
                // Splits the interleaved samples into one array for each channel, scaled so that
                // -32768 becomes -1.
                for (int channel = 0; channel < sound_.channels; ++channel)
                    channels[channel][frame] = static_cast<float>(*sample++) / 32768;
            }
            Encode(frames, out);
        }
        Encode(0, out);
    }

private:
    /// No frames mean the end of the sound.
    void Encode(int frames, Bytes& out)
    {
        vorbis_analysis_wrote(&state_, frames);
        // A batch may complete no block or several; after the end is marked, this drains what is
        // left.
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            ogg_packet packet;
            vorbis_analysis(&block_, &packet);
            // Only the last packet forces a page out. Write stands before the test of padded_,
            // since it has to run in either case.
            if (stream_.Write(packet, packet.e_o_s != 0, out) && padded_)
                WritePadding(out);
        }
    }

    void WritePadding(Bytes& out)
    {
        Bytes zeros(100);
        // Libogg copies the packet, so the local buffer may go afterwards. The separate serial
        // number keeps these pages apart from the sound's.
        ogg_packet packet{.packet = zeros.data(), .bytes = std::ssize(zeros)};
        padding_.Write(packet, true, out);
    }

    const Pcm& sound_;
    bool padded_;
    OggStream stream_{SOUND_SERIAL};
    OggStream padding_{PADDING_SERIAL};
    vorbis_info info_{};
    vorbis_dsp_state state_{};
    vorbis_block block_{};
};

} // namespace

WaveChunks PcmChunks(const Pcm& sound)
{
    ByteWriter data;
    for (const int16_t sample : sound.samples)
        data.U16(sample);
    return {.channels = sound.channels,
            .rate = sound.rate,
            .blockSize = 2 * sound.channels,
            .data = data.Written()};
}

WaveChunks VorbisChunks(const Pcm& sound, VorbisLayout layout)
{
    constexpr size_t VERSION_BYTES = 8;
    // The four layouts give the tags 0x674F, 0x6750 and, when padded, 0x676F and 0x6770.
    WaveChunks chunks{
        .tag = (layout.headersInFormat ? TAG_VORBIS_HEADERS_APART : TAG_VORBIS) +
               (layout.padded ? TAG_PADDED_OFFSET : 0),
        .channels = sound.channels,
        .rate = sound.rate,
        .blockSize = 1,
        .extra = Bytes(VERSION_BYTES),
        .fact = static_cast<uint32_t>(sound.Frames()),
    };
    VorbisEncoder encoder(sound, layout);
    // Header pages for the format chunk are appended behind its eight zero bytes.
    encoder.WriteHeaders(layout.headersInFormat ? *chunks.extra : chunks.data);
    encoder.WriteSound(chunks.data);
    return chunks;
}

Bytes WriteWave(const WaveChunks& chunks)
{
    const size_t rate = static_cast<uint32_t>(chunks.rate);
    // With a frame count this is the average over the playing time: 10000 bytes for 22050 frames
    // at 44100 Hz make 20000 a second. A count of zero must not reach the division.
    const size_t bytesPerSecond =
        chunks.fact.value_or(0) > 0 ? chunks.data.size() * rate / *chunks.fact : rate * chunks.blockSize;
    ByteWriter format;
    format.U16(chunks.tag);
    format.U16(chunks.channels);
    format.U32(rate);
    format.U32(bytesPerSecond);
    format.U16(chunks.blockSize);
    format.U16(chunks.bits);
    // Extra bytes that are present but empty still get their length word.
    if (chunks.extra) {
        format.U16(chunks.extra->size());
        format.Append(*chunks.extra);
    }

    ByteWriter contents;
    contents.Text("WAVE");
    PutChunk(contents, "fmt ", format.Written());
    if (chunks.fact) {
        ByteWriter count;
        count.U32(*chunks.fact);
        PutChunk(contents, "fact", count.Written());
    }
    PutChunk(contents, "data", chunks.data);

    // The contents begin with the WAVE id, so the RIFF size covers it too.
    ByteWriter file;
    PutChunk(file, "RIFF", contents.Written());
    return file.Written();
}

Bytes WriteWave(const Pcm& sound)
{
    return WriteWave(PcmChunks(sound));
}

Bytes WriteVorbisWave(const Pcm& sound, VorbisLayout layout)
{
    return WriteWave(VorbisChunks(sound, layout));
}

} // namespace velto::authoring
