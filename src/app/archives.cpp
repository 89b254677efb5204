/*
 * Opens the script, picture and sound archives into shared pointers and lays an overlay over each.
 * Only the sound archive decides whether opening succeeds.
 */
#include "app/archives.h"

#include "app/failure.h"
#include "data/archive.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/game_profile.h"

namespace velto {
namespace {

constexpr bool SCRAMBLED = true;
constexpr bool PLAIN = false;

void ReportUnreadable(const CArcFile& archive, const std::string& name)
{
    std::string text = "データファイルが読めません\n"_sj + name;
    if (archive.LacksKey())
        text += "\n" + MissingKeyText("ArchiveKey");
    ReportFailure(text);
}

std::unique_ptr<CArcFile> OpenScrambledArchive(const std::string& name, std::string_view overlay)
{
    auto archive = std::make_unique<CArcFile>();
    // After a failure the unopened archive is still returned, so the shared pointer isn't null.
    if (!archive->Open(name, SCRAMBLED) && !DebugMode)
        ReportUnreadable(*archive, name);
    archive->OpenOverlay(overlay, SCRAMBLED);
    return archive;
}

bool OpenSoundArchive()
{
    const std::string name = "wav.dat";
    std::string folder;
    WavArchive = std::make_unique<CArcFile>();
    if (!WavArchive->Open(name, PLAIN) && !DebugMode) {
        const auto disc = ShowDriveForm();
        // `folder` stays empty unless a disc was chosen, so the overlay below is looked for beside
        // the archive that was opened.
        if (disc)
            folder = platform::AdmitHostPath(*disc) + "image\\";
        // Cancelling the form counts as a failure, just like a disc without the archive.
        if (!disc || !WavArchive->Open(folder + name, PLAIN)) {
            ReportUnreadable(*WavArchive, name);
            return false;
        }
    }
    WavArchive->OpenOverlay(folder + "wav2.dat", PLAIN);
    return true;
}

} // namespace

bool OpenArchives()
{
    ScrArchive = OpenScrambledArchive("scr.chs", "scr2.dat");
    CgArchive = OpenScrambledArchive("cg.dat", "cg2.dat");
    return OpenSoundArchive();
}

} // namespace velto
