// Builds the sample game into the folder given. Whatever a player has saved or set there stays.
#include "assets.h"
#include "authoring/archive_writer.h"
#include "data/file.h"
#include "data/text.h"
#include "settings/game_profile.h"
#include "sources.h"

#include <atomic>
#include <future>
#include <iostream>
#include <thread>

namespace velto::sample {
namespace {

using authoring::ArchiveEntry;

// Turns the sample's sources into a game folder. Build writes the text files and reads the profile
// back, gathers a list of named makers, runs them on several threads and delivers the results,
// some into archives and some as loose files. The profile must be read before Deliver, which takes
// the archive key from it. A failure anywhere is thrown as an exception and ends up in main.
void Write(std::string_view name, ByteView bytes)
{
    if (!WriteWholeFile(name, bytes))
        throw std::runtime_error("cannot write " + std::string(name));
}

/// The game reads text as Shift-JIS with CR LF line breaks.
void WriteText(std::string_view name)
{
    std::string text;
    // Works on single bytes after the conversion, which is sound because no second byte of a
    // Shift-JIS character equals a line feed.
    for (const char c : ToSjis(ReadSource(name)))
        text += c == '\n' ? "\r\n" : std::string(1, c);
    Write(name, AsBytes(text));
}

Bytes Make(const Asset& asset)
{
    // Adds the asset's name to the message, since the error may surface far from the thread that
    // met it.
    try {
        return asset.make();
    } catch (const std::exception& error) {
        throw std::runtime_error(asset.name + ": " + error.what());
    }
}

/// On every core, but with the results in the order of the list.
std::vector<ArchiveEntry> MakeAll(const Assets& assets)
{
    std::vector<ArchiveEntry> files(assets.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The atomic counter gives each index to one worker. Each result has its own element and
        // the vector never grows, so no lock is needed.
        for (size_t i = next++; i < assets.size(); i = next++)
            files[i] = {assets[i].name, Make(assets[i])};
    };

    // The number of cores is reported as 0 when it is unknown, hence at least one worker.
    std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    // Waits, and throws again here what a worker threw. The other futures still wait for their
    // threads when destroyed, so the locals outlive the work.
    for (auto& worker : workers)
        worker.get();
    return files;
}

void Deliver(std::vector<ArchiveEntry> files)
{
    // The extension decides the archive: "bg_night.psd" goes into cg.dat, while "opening.mpg"
    // finds no entry and is written loose.
    std::map<std::string, std::vector<ArchiveEntry>> archived{{".scr", {}}, {".psd", {}}, {".wav", {}}};
    for (ArchiveEntry& file : files) {
        const auto archive = archived.find(std::filesystem::path(file.name).extension());
        if (archive != archived.end())
            archive->second.push_back(std::move(file));
        else
            Write(file.name, file.data);
    }
    const ScrambleKey key = Profile.ArchiveKey.value();
    Write("scr.chs", authoring::MakeArchive(archived[".scr"], key));
    Write("cg.dat", authoring::MakePictureArchive(std::move(archived[".psd"]), key));
    Write("wav.dat", authoring::MakeArchive(archived[".wav"]));
}

void Build(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    platform::SetProgramPath(std::filesystem::absolute(folder) / "velto");
    WriteText(GAME_PROFILE_FILE);
    WriteText("velto.hlp");
    // An existing file holds the player's settings and must not be overwritten.
    if (!LooseFileExists("velto.ini"))
        WriteText("velto.ini");
    ReadGameProfile();

    // The slowest come first, so that no core is left to finish alone.
    Assets assets;
    for (const auto add : {AddMovie, AddScenes, AddMusic, AddScreenPictures, AddMessagePictures, AddEffects,
                           AddVoices, AddScripts})
        add(assets);
    Deliver(MakeAll(assets));
}

} // namespace
} // namespace velto::sample

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: velto_sample_builder FOLDER\n";
        return 2;
    }
    try {
        velto::sample::Build(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "The sample game was not built: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
