// The whole sample, played with the real program. What it must show and play on the way is in the road.
#include "data/file.h"
#include "data/read_list.h"
#include "platform/encoding.h"
#include "playthrough/player/road.h"
#include "script/state/save_data.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Places in the flags of Save000.dat. A playthrough sets just one of the two for the endings.
constexpr int FLAG_CAPE_PICTURE = 1101;
constexpr int FLAG_BEACON_SCENE = 1902;
constexpr int FLAG_LANTERNS_SCENE = 1903;

// A missing file counts as empty: the size check fails, nothing is copied, and the test goes on.
// ASSERT is no option here, since it cannot be used in a function that returns a value.
std::unique_ptr<tagSAVE_DATA> ReadSave(std::string_view name)
{
    auto save = NewSaveData();
    const Bytes file = ReadWholeFile(name).value_or(Bytes());
    EXPECT_EQ(file.size(), sizeof *save) << name;
    std::copy_n(file.begin(), std::min(file.size(), sizeof *save), BytesOf(*save).begin());
    // The plus passes the checksum as a value rather than as a reference to the field.
    EXPECT_EQ(+save->checksum, ComputeChecksum(*save)) << name;
    return save;
}

void PlayAndCheckFiles(Drawing drawing, Ending ending, const std::string& screenshotPrefix)
{
    // Has to live to the end of the function, because the files read below lie in its folder.
    const SampleCopy game;
    PlaySample(game, drawing, ending, [&](const std::string& sight, const QImage& picture) {
        KeepScreenshot(picture, screenshotPrefix + sight);
    });

    const auto save = ReadSave("Save001.dat");
    EXPECT_EQ(save->scriptName.View(), "visitor");
    EXPECT_EQ(ToUtf8(save->comment.View()), SAVE_COMMENT);
    EXPECT_TRUE(AsText(ReadWholeFile("Save001s.bmp").value_or(Bytes())).starts_with("BM"));

    // Looks at both endings each time, so an unlock of the one not taken fails too.
    const auto unlocks = ReadSave("Save000.dat");
    EXPECT_TRUE(unlocks->flags[FLAG_CAPE_PICTURE]);
    EXPECT_EQ(unlocks->flags[FLAG_BEACON_SCENE], ending == Ending::Beacon);
    EXPECT_EQ(unlocks->flags[FLAG_LANTERNS_SCENE], ending == Ending::Lanterns);

    CReadList marks;
    // The marks below mean nothing unless the list was loaded.
    ASSERT_TRUE(marks.Load(READ_MARKS_FILE));
    EXPECT_EQ(marks.IsRead("scr\\end_beacon.scr", 1), ending == Ending::Beacon);
    EXPECT_EQ(marks.IsRead("scr\\end_lanterns.scr", 1), ending == Ending::Lanterns);

    EXPECT_EQ(game.Setting("User", "Name"), PLAYER_NAME);
}

TEST(Playthrough, OpenGLToTheBeacon)
{
    PlayAndCheckFiles(Drawing::OpenGL, Ending::Beacon, "opengl-");
}

TEST(Playthrough, SoftwareToTheLanterns)
{
    PlayAndCheckFiles(Drawing::Software, Ending::Lanterns, "software-");
}

} // namespace
} // namespace velto
