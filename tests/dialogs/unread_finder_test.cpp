#include "settings/dialogs/rules/unread_finder.h"

#include "authoring/archive_writer.h"
#include "authoring/script_writer.h"
#include "data/archive.h"
#include "data/read_list.h"
#include "settings/game_profile.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using authoring::MakeArchive;
using authoring::MakeScript;
using testing::ElementsAre;
using testing::HasSubstr;

class UnreadFinder : public testing::Test {
protected:
    UnreadFinder()
    {
        folder.WriteProfile();
        ReadList.Clear();
    }
    ~UnreadFinder() override { ScrArchive.reset(); }

    void OpenArchive(const std::vector<authoring::ArchiveEntry>& entries)
    {
        folder.Write("scr.chs", MakeArchive(entries, TEST_ARCHIVE_KEY));
        ScrArchive = std::make_unique<CArcFile>();
        ASSERT_TRUE(ScrArchive->Open("scr.chs", true));
    }

    static std::vector<std::string> Search()
    {
        std::vector<std::string> report = SearchScriptsForUnread();
        std::ranges::transform(report, report.begin(), ToUtf8);
        return report;
    }

    GameFolder folder;
};

TEST_F(UnreadFinder, NumbersTheVoicesOfAScriptThatWasNeverLoaded)
{
    folder.Write("scr/a.scr", MakeScript("\n; vo no\nvo one\nvo_sel 2\nvox two\nvo three\n表\nret\nend\n",
                                         TEST_SCRIPT_KEY));
    EXPECT_THAT(Search(),
                ElementsAre("ここが未読です", "scr\\a.scr 0xC (12) バイト", "vo one", "vo_sel 2", "vox two"));

    ReadList.CheckRead("scr\\a.scr", 0, true);
    EXPECT_THAT(Search(),
                ElementsAre("ここが未読です", "scr\\a.scr 0x27 (39) バイト", "vo three", "表", "ret"));

    ReadList.CheckRead("scr\\a.scr", 5, true);
    EXPECT_THAT(Search(), ElementsAre("未読は見つかりませんでした"));
}

TEST_F(UnreadFinder, WalksTheArchiveOnlyWithoutLooseScriptsAndLeavesNoMarks)
{
    OpenArchive({{"z.scr", MakeScript("\nret\n", TEST_SCRIPT_KEY)},
                 {"m.scr", MakeScript("\nvo last", TEST_SCRIPT_KEY)},
                 {"a.scr", MakeScript("\nvo never\n")}});
    EXPECT_THAT(Search(), ElementsAre("ここが未読です", "scr\\m.scr 0x3 (3) バイト", "vo last"));

    ASSERT_TRUE(ReadList.Save(READ_MARKS_FILE));
    EXPECT_FALSE(folder.Has(READ_MARKS_FILE));

    folder.Write("scr/empty.scr", "");
    EXPECT_THAT(Search(), ElementsAre("未読は見つかりませんでした"));
}

TEST_F(UnreadFinder, SearchesTheVersionOfAScriptThatIsPlayed)
{
    OpenArchive({{"a.scr", MakeScript("\nvo old\n")}});
    folder.Write("scr2.dat", MakeArchive({{"a.scr", MakeScript("\nvo patched\n")}}, TEST_ARCHIVE_KEY));
    ASSERT_TRUE(ScrArchive->OpenOverlay("scr2.dat", true));
    EXPECT_EQ(Search().back(), "vo patched");
}

TEST_F(UnreadFinder, DoesNotCallAScriptReadThatItCannotUnscramble)
{
    folder.Write("scr/a.scr", MakeScript("\nvo one\n", TEST_SCRIPT_KEY));
    Profile.ScriptKey.reset();
    EXPECT_THAT(Search(), ElementsAre("scr\\a.scr", HasSubstr("ScriptKey")));
}

} // namespace
} // namespace velto
