/*
 * Sets up a playable copy of the sample in a temporary folder and looks up in the same data what
 * the program should show and play. The constructor also works on the test process itself: it sets
 * the program path and fills the global archives and the Vorbis decoder. The static lookups read
 * through these globals, so a SampleCopy has to be constructed before they are called, and
 * constructing another one replaces them.
 */
#include "playthrough/player/sample_copy.h"

#include "authoring/script_writer.h"
#include "data/data_file.h"
#include "data/script_file.h"
#include "display/bitmap.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/game_profile.h"
#include "settings/ini_file.h"
#include "sound/converter.h"
#include "sound/vorbis.h"

#include <fstream>

namespace velto {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SETTINGS = "velto.ini";

// Creates missing folders too, which ReplaceTopScript needs, as the copy starts without a "scr"
// folder. The flush is part of the condition because an error may show only when the buffer is
// written out.
void Write(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("Cannot write " + path.string());
}

std::unique_ptr<CArcFile> OpenArchive(const std::string& name, bool scrambled)
{
    auto archive = std::make_unique<CArcFile>();
    if (!archive->Open(name, scrambled))
        throw std::runtime_error("Cannot open the sample's " + name);
    return archive;
}

// Hands the path back, so that the check fits into the call that uses it.
std::string Existing(std::string path)
{
    if (!DataFileExists(path))
        throw std::runtime_error("The sample has no " + path);
    return path;
}

} // namespace

// folder_ is taken from temporary_, which therefore has to stay declared before it.
SampleCopy::SampleCopy(const fs::path& program) : folder_(temporary_.path().toStdString())
{
    for (const char* name : {"scr.chs", "cg.dat", "wav.dat", "opening.mpg", "lullaby.mid", "Game.ini"})
        fs::copy(fs::path(VELTO_SAMPLE_GAME) / name, folder_);
    fs::copy(VELTO_SAMPLE_SETTINGS, folder_);
    fs::create_symlink(program, Program());

    // Has to come before the profile and the archives, which are looked for without a folder.
    platform::SetProgramPath(Program());
    ReadGameProfile();
    ScrArchive = OpenArchive("scr.chs", true);
    CgArchive = OpenArchive("cg.dat", true);
    WavArchive = OpenArchive("wav.dat", false);
    Vorbis = std::make_unique<CVorbis>();
    Vorbis->Open();

    Set("Message", "Speed", 0);
    Set("Effect", "Speed", 0);
    Set("Voice", "AutoClick", 0);
    Set("Message", "Readed", 0);  // A message looks the same the second time.
    Set("Display", "TimeTop", 2); // The developer's frame rate covers least at the top right.
}

void SampleCopy::Set(std::string_view section, std::string_view key, int value) const
{
    // Loads and rewrites the whole file, so that the other settings stay as they are.
    IniFile settings = IniFile::Load(SETTINGS);
    settings.WriteInteger(section, key, value);
    Write(folder_ / SETTINGS, settings.Text());
}

std::string SampleCopy::Setting(std::string_view section, std::string_view key) const
{
    return ToUtf8(IniFile::Load(SETTINGS).ReadString(section, key));
}

void SampleCopy::ReplaceTopScript(std::string_view text) const
{
    Write(folder_ / "scr/_Open.scr", AsText(authoring::MakeScript(text)));
}

int SampleCopy::LineOf(const std::string& script, std::string_view text)
{
    const DataFile file = ReadDataFile(Existing("scr\\" + script + ".scr"), ScrArchive.get());
    const std::string source = DecodeScript(file.bytes).value();
    // The script is in Shift-JIS, so the text is converted before the search.
    const size_t place = source.find(ToSjis(text));
    if (place == std::string::npos)
        throw std::runtime_error("The script " + script + " has no " + std::string(text));
    return 1 + static_cast<int>(std::ranges::count(std::string_view(source).substr(0, place), '\n'));
}

QImage SampleCopy::Picture(const std::string& name)
{
    // A .bmp wins when there are both; the error names the .psd, which is looked for last.
    const std::string bmp = "cg\\" + name + ".bmp";
    CDIBitmap bitmap;
    bitmap.Load(DataFileExists(bmp) ? bmp : Existing("cg\\" + name + ".psd"));
    const ConstSurface pixels = bitmap.Pixels();
    // QImage only wraps the pixels here, and they go with `bitmap`, hence the copy. The pitch
    // counts pixels of four bytes: 1024 become 4096 bytes.
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                  pixels.pitch * qsizetype{sizeof(uint32_t)}, QImage::Format_ARGB32)
        .copy();
}

std::vector<float> SampleCopy::Sound(const std::string& name)
{
    CACM converter;
    if (!converter.Open(Existing("wav\\" + name + ".wav")))
        throw std::runtime_error("Cannot decode " + name);
    const platform::PcmFormat format = converter.GetFormat();
    // The number of channels may differ, since only the first is kept.
    if (format.rate != platform::MIX_FORMAT.rate || format.bits != platform::MIX_FORMAT.bits)
        throw std::runtime_error(name + " is not in the format of the mix");

    const Bytes pcm = converter.ConvertAll();
    std::vector<float> samples;
    // Steps by whole frames and takes the first two bytes, low byte first. In 16-bit stereo these
    // are bytes 0 and 1, then 4 and 5; FF FF gives -1. An odd byte at the end is left out.
    for (size_t frame = 0; frame + 1 < pcm.size(); frame += format.FrameSize())
        samples.push_back(static_cast<int16_t>(pcm[frame] | pcm[frame + 1] << 8));
    return samples;
}

} // namespace velto
