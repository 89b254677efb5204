// The whole sample game in the hands of someone who presses anything.
#include "data/text.h"
#include "display/sprite.h"
#include "fuzz/play/player.h"
#include "headless/screen.h"
#include "platform/files.h"
#include "platform/sanitizer.h"
#include "savedata/screen_parts.h"
#include "script/script.h"
#include "script/shell.h"

#include <gmock/gmock.h>

#include <malloc.h>
#include <random>

#ifdef VELTO_ADDRESS_SANITIZER
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velto {
namespace {

namespace fs = std::filesystem;

// The game folder gets links to the sample's files instead of copies. Speed, recall and page
// settings are fixed here, so a play depends on its seed and not on what Game.ini or the clock
// would say.
GameSetup Sample(bool accelerated)
{
    const auto install = [](const GameFolder& folder) {
        fs::remove_all(folder.Path() / "scr");
        for (const char* file : {"scr.chs", "cg.dat", "wav.dat", "opening.mpg", "lullaby.mid", "Game.ini"}) {
            // A link cannot be made where a file already stands, so what the folder holds under
            // that name goes first.
            fs::remove(folder.Path() / file);
            fs::create_symlink(fs::path(VELTO_SAMPLE_GAME) / file, folder.Path() / file);
        }
    };
    // The page of the newest save would depend on the real clock.
    return {.settings = "[Effect]\nSpeed=-1\nClickCancel=1\n[Save]\nRecall=1\nLoadNew=0\n",
            .accelerated = accelerated,
            .interfacePictures = false,
            .prepare = install};
}

// What the game holds at one moment. The test compares two of these, taken at the same place, to
// find what piles up.
struct Memory {
    int64_t heap = 0;
    int64_t images = 0; ///< Large ones are not on the heap.
    size_t frames = 0;
    size_t textures = 0;
};

Memory LiveMemory()
{
    Memory memory{.textures = headless::TextureCount()};
#ifdef VELTO_ADDRESS_SANITIZER
    memory.heap = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // uordblks leaves out the large blocks that malloc maps one by one; hblkhd has those.
    memory.heap = static_cast<int64_t>(mallinfo2().uordblks + mallinfo2().hblkhd);
#endif
    for (const auto& sprite : Sprites) {
        if (const CDIBitmap* image = sprite->IsValid() ? sprite->GetBitmap() : nullptr) {
            // Four bytes for each pixel: a picture of 96 by 64 with 3 frames counts as 73,728.
            // Starting from an int64_t keeps the whole product in 64 bits.
            memory.images += int64_t{4} * image->GetWidth() * image->GetHeight() * image->GetFrameCount();
            memory.frames += image->GetFrameCount();
        }
    }
    return memory;
}

// Plays with moves drawn from a seeded generator. PlayUntil makes them and checks the game after
// each one, MemoryAtTitle brings the game back to a place where its memory can be compared, and a
// callback on each frame keeps Visits up to date.
class RandomPlay {
public:
    RandomPlay(bool accelerated, unsigned seed) : game_(Sample(accelerated)), random_(seed)
    {
        headless::Screen.watched = false;
        game_.OnEachFrame([this] { NoteWhereWeAre(); });
    }

    // The frame is counted from the start of the game, not from this call. A failed assertion only
    // leaves this function, so the caller has to wrap the call in ASSERT_NO_FATAL_FAILURE.
    void PlayUntil(int frame)
    {
        // A game that draws nothing for this many moves on end no longer answers.
        constexpr int MAX_MOVES_WITHOUT_FRAME = 200;

        for (int unanswered = 0; game_.Frames() < frame;) {
            const int before = game_.Frames();
            player_.Make(AnyMove());
            // Between 10 and 259, so that some moves come before the last one has had its effect
            // and others long after.
            game_.RunFor(10 + random_() % 250);
            // A single new frame sets the count back to 0; only an unbroken row of moves without
            // one fails.
            unanswered = game_.Frames() == before ? unanswered + 1 : 0;
            ASSERT_LT(unanswered, MAX_MOVES_WITHOUT_FRAME) << Place();
            ASSERT_FALSE(game_.Exited() || game_.Ended()) << Place();
            ASSERT_THAT(game_.TakeErrors(), testing::IsEmpty()) << Place();
            // The exchange empties the list, so each box is judged once, after the move that
            // brought it up.
            for (const headless::Box& box : std::exchange(headless::Desk.boxes, {}))
                ASSERT_TRUE(IsOrdinary(box)) << box.caption << ": " << box.text << ", " << Place();
        }
    }

    /// Wherever the play has got to, the way back must be open.
    Memory MemoryAtTitle()
    {
        // Lets go of the key or button still held and makes the window active again. Its detail is
        // 0, so a question asked on the way to the title is answered with yes.
        player_.Make({Deed::Nothing});
        game_.Do([] { Shell->FReturnToTitle = true; });
        game_.RunUntil([] { return Script->InTitleMenu; });
        game_.RunFor(10'000); // The music is decoded by then.
        // What the tests themselves have recorded would otherwise be counted as memory of the
        // game.
        game_.TakeBoxes();
        headless::Desk.opened.clear();
        Dialogs = {};
        return LiveMemory();
    }

    // How often each place was entered, not how many frames were spent there.
    std::map<std::string, int> Visits;

private:
    // Questions end with the full-width question mark, and the version box is known by its
    // caption. A box of any other kind fails the play.
    static bool IsOrdinary(const headless::Box& box)
    {
        return box.text.ends_with("？") || box.caption == "バージョン情報";
    }

    std::string Place() const
    {
        return Format("at frame %d in %s (%d)", game_.Frames(), RunningScript().FileName,
                      RunningScript().Line);
    }

    /// Weighted, or the story would never get far between two returns to the title.
    Move AnyMove()
    {
        // These add up to 98. The lot goes down by each share in turn until it is negative: 35
        // becomes 17, 5 and then -1, which picks ShiftKey.
        constexpr std::pair<Deed, int> PERCENTAGES[] = {
            {Deed::Enter, 18},  {Deed::Key, 12},  {Deed::ShiftKey, 6},       {Deed::Point, 8},
            {Deed::Wander, 20}, {Deed::Click, 8}, {Deed::PointAndClick, 12}, {Deed::OtherButton, 3},
            {Deed::Wheel, 3},   {Deed::Menu, 1},  {Deed::Popup, 2},          {Deed::Ctrl, 4},
            {Deed::Desktop, 1}};
        // Drawn before the lot. Swapping the two draws would change the whole play that a seed
        // stands for.
        const auto detail = static_cast<uint8_t>(random_());
        int lot = static_cast<int>(random_() % 100);
        for (const auto& [deed, percentage] : PERCENTAGES) {
            if ((lot -= percentage) < 0)
                return {deed, detail};
        }
        // Reached by the lots 98 and 99, which gives F2 two moves in a hundred beside its share of
        // Deed::Key.
        return KeyMove(Key::F2);
    }

    // The order of the questions matters. The backlog and the save screen come first because the
    // states below may hold at the same time, and a replay is asked for before the extras it can
    // be started from.
    static std::string WhereWeAre()
    {
        const std::string tabs[] = {"gallery", "recollections", "music room"};
        if (BacklogOpen)
            return "backlog";
        if (SaveLoadOpen)
            return "save or load screen";
        if (ReplayScript)
            return Script->InExtras ? "replay" : "recall after a load";
        if (Script->InExtras)
            return CurrentExtrasTab < std::ssize(tabs) ? tabs[CurrentExtrasTab] : "title";
        if (Script->InTitleMenu)
            return "title";
        // In the story the name of the script is the place, which is why the test can look for
        // names such as "prologue".
        return Script->Token.starts_with("select") ? "choice" : std::string(SaveData.scriptName);
    }

    void NoteWhereWeAre()
    {
        // Counts only a change of place: a hundred frames in the backlog are one visit.
        if (std::string place = WhereWeAre(); place != place_)
            ++Visits[place_ = std::move(place)];
    }

    // Stays ahead of player_, which is built from it and has to be gone before it.
    Game game_;
    Player player_{game_};
    std::mt19937 random_;
    std::string place_;
};

TEST(RandomPlayer, GetsEverywhereInTheSampleAndBreaksNothing)
{
    constexpr int FRAMES = 100'000;
    constexpr int ROUNDS = 10;

    // The caches of glyphs and folders are still filling up, by some tens of KiB.
    constexpr int64_t HEAP_ALLOWANCE = 128 << 10;

    RandomPlay play(true, 1);
    std::vector<Memory> atTitle;
    for (int round = 1; round <= ROUNDS; ++round) {
        // The goal is a total, so round 3 plays on to frame 30,000.
        ASSERT_NO_FATAL_FAILURE(play.PlayUntil(FRAMES / ROUNDS * round));
        atTitle.push_back(play.MemoryAtTitle());
    }

    // Taken after the second round. The first one still loads things that are then kept, and would
    // make a poor measure.
    const Memory& early = atTitle[1];
    const Memory& last = atTitle.back();
    EXPECT_LE(last.heap, early.heap + HEAP_ALLOWANCE);
    EXPECT_LE(last.images, early.images);
    // More textures than frames of loaded pictures would mean that some have outlived their
    // sprites.
    EXPECT_LE(last.textures, last.frames);

    for (const char* place :
         {"title", "prologue", "choice", "end_beacon", "end_lanterns", "finale", "backlog",
          "save or load screen", "recall after a load", "gallery", "recollections", "music room"})
        EXPECT_TRUE(play.Visits.contains(place)) << place;
    EXPECT_THAT(platform::ListFiles(".", ".dat"),
                testing::IsSupersetOf({"Save000.dat", "Save600.dat", "Save800.dat", "Save900.dat"}));
    EXPECT_THAT(platform::ListFiles(".", "s.bmp"), testing::Not(testing::IsEmpty()))
        << "No slot was saved in";
}

/// Shorter, since every frame is composed here.
TEST(RandomPlayer, BreaksNothingOnTheSoftwarePath)
{
    // Another seed, so this is a different play and not the start of the one above.
    RandomPlay play(false, 2);
    ASSERT_NO_FATAL_FAILURE(play.PlayUntil(10'000));
    EXPECT_TRUE(play.Visits.contains("backlog"));
}

} // namespace
} // namespace velto
