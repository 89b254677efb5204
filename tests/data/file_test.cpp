/*
 * Tests file access as the game sees it: names in Shift-JIS with backslashes and any case, laid
 * over a real folder on a POSIX system. Each test works in a temporary game folder, and some move
 * the program path into a subfolder to set the border that paths may not cross. Other tests cover
 * whole-file writes on a full disk, file times, the lock between running copies and the system
 * error box.
 */
#include "data/file.h"
#include "data/mutex.h"
#include "data/system_error.h"
#include "headless/headless.h"
#include "platform/encoding.h"
#include "support/full_disk.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace velto {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using testing::ElementsAre;

std::string TextOf(std::string_view path)
{
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    // Keeps a missing file apart from an empty one.
    return bytes ? std::string(AsText(*bytes)) : "(missing)";
}

class Files : public testing::Test {
protected:
    // Counts the entries directly in the folder, subfolders included but not what they hold. A
    // temporary file left behind by a write shows up here.
    auto FileCount() const { return std::distance(fs::directory_iterator(folder.Path()), {}); }

    GameFolder folder;
};

TEST_F(Files, AreFoundInAnyCaseAndByShiftJisNames)
{
    folder.Write("CG/A表.BMP", "picture");
    folder.Write("twin.txt", "lower");
    folder.Write("TWIN.txt", "upper");
    // The second byte of 表 in Shift-JIS is 0x5C, the same as a backslash. Splitting the path byte
    // by byte would cut the name in two.
    EXPECT_EQ(TextOf("cg\\a表.bmp"_sj), "picture");
    EXPECT_EQ(TextOf(".\\Cg/a表.bmp"_sj), "picture");
    // With two names that differ in case alone, the exact one wins.
    EXPECT_EQ(TextOf("twin.txt"), "lower");
    EXPECT_EQ(TextOf("TWIN.txt"), "upper");
}

TEST_F(Files, AddedOrRemovedWhileTheGameRunsAreNoticed)
{
    folder.Write("wav/old.wav", "");
    fs::last_write_time(folder.Path() / "wav", fs::file_time_type::clock::now() - 1h);
    for (int i = 0; i < 200; ++i) {
        const std::string name = std::to_string(i) + ".wav";
        // Asks before the file exists, so a remembered "not there" would make the next check fail.
        // The 200 quick rounds can fall within one tick of the folder's time, so that time alone
        // cannot show each change.
        ASSERT_FALSE(LooseFileExists("wav\\" + name));
        folder.Write("wav/" + name, "");
        ASSERT_TRUE(LooseFileExists("wav\\" + name));
    }
    EXPECT_TRUE(CFile::Delete("WAV\\OLD.WAV"));
    EXPECT_FALSE(LooseFileExists("wav\\old.wav"));
}

TEST_F(Files, NoPathLeavesTheGamesFolder)
{
    folder.Write("secret", "kept");
    folder.Write("game/cg/a", "");
    // Has the same name as the file outside. A path cleaned by just dropping its "..", would find
    // this one and fail the test.
    folder.Write("game/secret", "inner");
    platform::SetProgramPath(folder.Path() / "game/velto");
    const std::string admitted = platform::AdmitHostPath(folder.Path() / "game");

    // One path has a null inside, where a C call would stop reading and see plain "secret". An
    // admitted folder does not allow climbing out of it either, and the last two name no file at
    // all.
    for (const std::string& path : {"..\\secret"s, "../secret"s, "cg\\..\\..\\secret"s, "\\secret"s,
                                    "C:secret"s, (folder.Path() / "secret").string(), "secret\0.txt"s,
                                    admitted + "..\\secret", "*0\\secret"s, ""s, "cg"s}) {
        EXPECT_FALSE(LooseFileExists(path)) << path;
        EXPECT_FALSE(WriteWholeFile(path, AsBytes("lost"))) << path;
        EXPECT_FALSE(CFile().Open(path, CFile::Access::Write)) << path;
        EXPECT_FALSE(CFile::Delete(path)) << path;
    }
    EXPECT_EQ(folder.Read("secret"), "kept");
    // The two entries are "secret" and "game", so no refused write has left anything behind.
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(Files, WhatThePlayerPickedIsReachedWhateverItsName)
{
    folder.Write("disc ☃/IMAGE/WAV.DAT", "sounds");
    folder.Write("disc ☃/é表.scr", "script");
    platform::SetProgramPath(folder.Path() / "game/velto");

    // The snowman and the é have no place in plain Shift-JIS, so the admitted path has to lead to
    // the file without spelling them. What follows the folder is still matched in any case.
    EXPECT_EQ(TextOf(platform::AdmitHostPath(folder.Path() / "disc ☃") + "image\\wav.dat"), "sounds");
    const std::string script = platform::AdmitHostPath(folder.Path() / "disc ☃/é表.scr");
    EXPECT_EQ(TextOf(script), "script");
    EXPECT_THAT(script, testing::EndsWith("\\表.scr"_sj));
}

TEST_F(Files, TheProgramsFolderIsThatOfTheLinkItWasStartedBy)
{
    // The link points to /bin/sh. Resolving it would give the folder of the shell, and the
    // settings would be looked for there and not beside the link.
    fs::create_symlink("/bin/sh", folder.Path() / "story");
    setenv("PATH", ("/nowhere:" + folder.Path().string()).c_str(), true);
    EXPECT_EQ(platform::LocateProgram("story"), folder.Path() / "story");

    platform::SetProgramPath(platform::LocateProgram((folder.Path() / "story").native()));
    EXPECT_TRUE(WriteWholeFile(platform::ProgramFile(".ini"), AsBytes("settings")));
    EXPECT_EQ(folder.Read("story.ini"), "settings");
}

TEST_F(Files, AreListedByExtension)
{
    // The last name creates a folder that itself ends in .scr; neither it nor the file inside may
    // be listed. The order ignores case, with a before B.
    for (const char* name : {"SCR/b.SCR", "SCR/a.scr", "SCR/表.scr", "SCR/c.txt", "SCR/folder.scr/d.scr"})
        folder.Write(name, "");
    EXPECT_THAT(platform::ListFiles("scr", ".scr"), ElementsAre("a.scr", "b.SCR", "表.scr"_sj));
    EXPECT_THAT(platform::ListFiles("cg", ".bmp"), ElementsAre());
}

TEST_F(Files, APipeDoesNotHangTheReader)
{
    // Opening a pipe for reading normally blocks until someone writes, and nobody does here.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile("pipe"));
}

TEST_F(Files, WritingReplacesAFileWholeOrNotAtAll)
{
    folder.Write("SAVE001.DAT", "old");
    {
        // The disk is full just within this block, so the later write can succeed.
        const FullDisk disk(4);
        EXPECT_FALSE(WriteWholeFile("Save001.dat", AsBytes("does not fit")));
    }
    EXPECT_EQ(folder.Read("SAVE001.DAT"), "old");
    EXPECT_EQ(FileCount(), 1);

    folder.Write("SAVE001.DAT.new", "left by a kill");
    // The leftover temporary file neither blocks the write nor outlives it, and the file keeps the
    // case of its existing name.
    EXPECT_TRUE(WriteWholeFile("Save001.dat", AsBytes("new")));
    EXPECT_EQ(folder.Read("SAVE001.DAT"), "new");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, EachAccessModeTreatsTheFileAsItShould)
{
    CFile file;
    Bytes buffer(8);
    EXPECT_FALSE(file.Open("a"));
    // A file that is not open reads, writes and measures 0 bytes rather than failing loudly.
    EXPECT_EQ(file.Write(buffer) + file.Read(buffer) + file.GetSize(), 0);
    EXPECT_FALSE(file.Seek(0) || file.Close() || file.SetTime({19990101, 0}));
    EXPECT_EQ(file.GetTimeText(), "Error");

    ASSERT_TRUE(file.Open("a", CFile::Access::ReadWrite));
    EXPECT_EQ(file.Write(AsBytes("hello")), 5);
    // Opens again in another case. ReadWrite keeps the contents, while Write below empties the
    // file.
    ASSERT_TRUE(file.Open("A", CFile::Access::ReadWrite));
    // From the end of "hello", -3 leads to offset 2 and 1 more to offset 3, so "lo" remains to be
    // read.
    EXPECT_TRUE(file.Seek(-3, CFile::Origin::End) && file.Seek(1, CFile::Origin::Current));
    EXPECT_EQ(file.Read(buffer), 2);
    EXPECT_THAT(AsText(buffer), testing::StartsWith("lo"));
    EXPECT_EQ(file.Read(buffer), 0);

    ASSERT_TRUE(file.Open("a", CFile::Access::Write));
    EXPECT_EQ(file.GetSize(), 0);
}

TEST_F(Files, TimesAreLocal)
{
    setenv("TZ", "JST-9", true);
    // The C library takes up the changed TZ with this call. JST-9 means nine hours ahead of UTC.
    tzset();
    CFile file;
    ASSERT_TRUE(file.Open("a", CFile::Access::Write) && file.SetTime({20040309, 70502}));
    // The time is packed in decimal: 70502 is 07:05:02. The text leaves the seconds out.
    EXPECT_EQ(file.GetTime(), (FileTime{20040309, 70502}));
    EXPECT_EQ(file.GetTimeText(), "2004/03/09 07:05");

    struct stat status;
    ASSERT_EQ(stat((folder.Path() / "a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, 1'078'783'502); // 22:05:02 UTC on the day before.
}

TEST_F(Files, TheMutexHasOneHolderAndACrashReleasesIt)
{
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), true);
    CMutex first;
    CMutex second;
    EXPECT_TRUE(first.Create("LOCK"));
    EXPECT_TRUE(folder.Has("LOCK"));
    // Two objects in one process must exclude each other too, so a lock owned by the process as a
    // whole would not do.
    EXPECT_FALSE(second.Create("LOCK"));
    first.Close();

    // Runs in a child process that takes the lock and is killed before any destructor can run. If
    // Create failed there, the signal would not be raised and the check would fail.
    EXPECT_EXIT(first.Create("LOCK") && raise(SIGKILL), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(second.Create("LOCK"));
}

TEST(SystemError, ShowsTheSourceWithoutItsFolder)
{
    // The 0x5C byte inside 表 must not count as the end of the folder.
    ShowSystemError("src\\表.cpp"_sj, 290, "message", "cg\\a.psd");
    EXPECT_EQ(headless::Desk.boxes.back().caption, "System Error");
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("表.cpp (290)\nmessage cg\\a.psd"));
}

} // namespace
} // namespace velto
