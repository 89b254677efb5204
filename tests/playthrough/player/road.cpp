/*
 * Drives the program through one playthrough of the sample by key and mouse, and compares the
 * screen, the speakers and the current script statement with what the sample's own files hold. The
 * steps of the road share one Player, and each starts from the screen the step before has left, so
 * PlaySample's order has to be kept. Between messages, ReadTo does the walking: it goes on from
 * read_, the last wait it has seen. A step that jumps back in the story resets read_ through
 * ExpectReturnTo.
 */
#include "playthrough/player/road.h"

#include "data/text.h"

namespace velto {
namespace {

// Where the sample has things.
constexpr QRect SCENE{0, 30, 1024, 520}; ///< Below the developer's frame rate, above the name plate.
// A corner of SCENE, watched where a change has to show in the background: falling rain, or the
// dimming under the backlog.
constexpr QRect SKY{0, 30, 200, 200};
constexpr QRect MESSAGE{40, 598, 900, 124};
constexpr QRect NOVEL_PAGE{40, 260, 900, 300};
constexpr QRect SLOT_COMMENT{30, 590, 400, 40};
// A rectangle, because its look is watched; the buttons that are clicked need only a point.
constexpr QRect START_BUTTON{197, 414, 40, 20};
constexpr QPoint EXTRAS_BUTTON{217, 544};
constexpr QPoint QUIT_BUTTON{217, 664};
constexpr QPoint LOAD_ICON{524, 745};
constexpr QPoint FIRST_SLOT{594, 54};
constexpr QPoint FIRST_CHOICE{264, 534};
constexpr QPoint SECOND_CHOICE{760, 534};
constexpr QPoint RECOLLECTIONS_TAB{389, 104};
constexpr QPoint MUSIC_TAB{627, 104};
constexpr QPoint FIRST_CELL{118, 232};
constexpr QPoint SECOND_TRACK{390, 270};

class Road {
public:
    Road(const VirtualDesktop& desktop, const SampleCopy& game, Drawing drawing, Camera camera)
        : desktop_(desktop), player_(desktop, game, drawing), drawing_(drawing), camera_(std::move(camera))
    {}

    void StartAtTitle()
    {
        player_.ExpectStatement("menu");
        player_.ExpectPicture("_MnBack");
        player_.ExpectSound("bgm02");
        // Down has to light the start button first, as the Return further on presses whatever is
        // lit.
        player_.ExpectChange("the start button to light", START_BUTTON, [this] { player_.Press("Down"); });
        Shoot("title");
        player_.Press("Return");
        ReadTo("prologue", "They, too");
        Shoot("novel-mode");
    }

    void WatchMovie()
    {
        // One change could be just the first picture of the movie replacing the scene; several in
        // a row need it to move.
        constexpr int CHANGES_TO_SEE = 3;
        player_.Press("Return");
        player_.ExpectStatement("movie");
        for (int i = 0; i < CHANGES_TO_SEE; ++i)
            player_.ExpectChange("the movie to move", SCENE);
        // Had the movie ended by now, the changes could have come from what follows it.
        player_.Expect("the movie to be still on", [this] { return player_.Where().keyword == "movie"; });
    }

    void MeetHinata()
    {
        ReadTo("cape", "vo hin001");
        player_.ExpectPicture("bg_cape");
        player_.ExpectSound("hin001");
        Shoot("cape");

        // ReadTo stops at the wait behind this text, so one more Return is what opens the dialog.
        ReadTo("cape", "(A name is");
        player_.Press("Return");
        player_.ExpectDialog("名前の変更");
        desktop_.Type(PLAYER_NAME);
        player_.CloseDialog("Return");
        ReadTo("cape", "vo hin003"); // Only for a player with a name.

        ReadTo("cape", "vo hin008");
        player_.ExpectPicture("bg_storm");
        // The Software run goes on without asking for moving rain.
        if (drawing_ == Drawing::OpenGL)
            player_.ExpectChange("the rain to fall", SKY);
        Shoot("storm");
    }

    void SaveAndLoad()
    {
        ReadTo("visitor", "vo sui002");
        // Taken before the save screen covers them, as the measure for both the return from saving
        // and the load.
        const Statement saved = player_.Where();
        const QImage scene = player_.Screen(SCENE);
        const QImage message = player_.Screen(MESSAGE);
        // Compares pixel for pixel, which works because both areas leave out what moves by itself:
        // the frame rate above y = 30 and the icons below the message, which ends at y = 722.
        const auto looksAsSaved = [&] {
            return player_.Screen(SCENE) == scene && player_.Screen(MESSAGE) == message;
        };
        Shoot("visitor");

        player_.Press("F2");
        player_.ExpectPicture("_MLSaveBack", "_MLLoadBack");
        player_.ClickButton(FIRST_SLOT, [this] {
            player_.ExpectDialog("コメントの入力");
            desktop_.Type(SAVE_COMMENT);
            player_.CloseDialog("Return");
            player_.ForgetText();
            player_.ExpectNewText(SLOT_COMMENT);
            Shoot("save");
        });
        player_.Press("Escape");
        player_.Expect("the scene to come back", looksAsSaved);

        player_.ForgetText();
        // Moves past the saved message first. Otherwise Where() would equal `saved` before the
        // load had done anything.
        ReadTo("visitor", "vo sui003");
        player_.ClickButton(LOAD_ICON, [this] { player_.ExpectPicture("_MLLoadBack", "_MLSaveBack"); });
        player_.ClickButton(FIRST_SLOT, [&] { ExpectReturnTo(saved); });
        player_.Expect("the saved scene", looksAsSaved);
    }

    void LookBack()
    {
        ReadTo("visitor", "vo hin011");
        const Statement earlier = player_.Where();
        ReadTo("visitor", "vo sui004");

        player_.ExpectChange("the backlog to dim the scene", SKY,
                             [this] { desktop_.Click(VirtualDesktop::WheelUp); });
        // A single Up has to reach the message at hin011, since End goes back to the one on show.
        player_.ExpectChange("the earlier scene", SCENE, [this] { player_.Press("Up"); });
        // The voice was already played when the message was first read; without the restart that
        // would count as the replay.
        player_.Speakers().Restart();
        player_.Press("Home");
        player_.ExpectSound("hin011");
        Shoot("backlog");
        player_.Press("End");
        ExpectReturnTo(earlier);
    }

    void ChooseEnding(Ending ending)
    {
        const bool beacon = ending == Ending::Beacon;
        ReadTo("lamp", "vo sui005");
        player_.ExpectPicture("ev_spark_calm", "ev_spark_smile");
        Shoot("spark");

        ReadTo("lamp", "An old bell");
        player_.Press("Return");
        player_.ExpectStatement("select2");
        player_.ExpectNewText(MESSAGE);
        Shoot("choice");
        // Each ending has scripts of its own, so leaving "lamp" is the sign that the click was
        // taken.
        player_.ClickButton(beacon ? FIRST_CHOICE : SECOND_CHOICE, [this] {
            player_.Expect("the choice to be taken", [this] { return player_.Where().script != "lamp"; });
        });

        ReadTo(beacon ? "end_beacon" : "end_lanterns", beacon ? "vo hin015" : "vo hin019");
        player_.ExpectPicture(beacon ? "ev_beacon" : "ev_lanterns");
        Shoot("ending");

        // Both endings run into this script, and the way is the same for both from here on.
        ReadTo("finale", "The extras are open");
        player_.Press("Return");
        player_.ExpectStatement("menu");
        player_.ExpectPicture("_MnBack");
    }

    void VisitGallery()
    {
        player_.ClickButton(EXTRAS_BUTTON, [this] { ExpectGallery(); });
        Shoot("gallery");
        player_.ClickButton(FIRST_CELL, [this] { player_.ExpectPicture("bg_cape"); });
        // Return turns from the first picture to the next, and Escape leaves the pictures for the
        // list.
        player_.Press("Return");
        player_.ExpectPicture("bg_storm");
        player_.Press("Escape");
        ExpectGallery();
    }

    void ReplayScene()
    {
        const auto expectList = [this] { player_.ExpectPicture("_OmKsBack1", "_OmCgBack1"); };
        player_.ClickButton(RECOLLECTIONS_TAB, expectList);
        player_.ClickButton(FIRST_CELL, [this] { player_.ExpectPicture("bg_room"); });
        // read_ still holds a wait in the finale, so ReadTo presses nothing before it has seen the
        // first message of the replay.
        ReadTo("visitor", "vo sui001");
        player_.Press("q");
        expectList();
    }

    void ListenToMusic()
    {
        player_.ClickButton(MUSIC_TAB, [this] { player_.ExpectPicture("_OmMuBack", "_OmKsBack1"); });
        // The old music has to be over and forgotten before the click, so that bgm01 can only be
        // heard because of it.
        player_.Expect("silence", [this] { return player_.Speakers().EndsInSilence(); });
        player_.Speakers().Restart();
        player_.ClickButton(SECOND_TRACK, [this] { player_.ExpectSound("bgm01"); });
        Shoot("music-room");
    }

    void Quit()
    {
        player_.Press("Escape");
        player_.ExpectPicture("_MnBack");
        player_.ClickButton(QUIT_BUTTON, [this] { player_.ExpectDialog("確認"); });
        player_.ConfirmQuit();
    }

private:
    /// Sees every message up to the one that holds `text`, and stays at that. Goes on by key and by mouse in
    /// turn.
    void ReadTo(const std::string& script, std::string_view text)
    {
        const int line = SampleCopy::LineOf(script, text);
        while (true) {
            Statement now = player_.Where();
            // Input is given only while the program still stands at the last message seen; after a
            // jump or a dialog it is already on its way, and a press would skip a message. The
            // flag flips within the condition: from false it turns true and clicks, the next time
            // it turns false and Return is pressed.
            if (now == read_ && (byMouse_ = !byMouse_))
                desktop_.Click(VirtualDesktop::Left);
            else if (now == read_)
                player_.Press("Return");

            // The condition stores each look in `now`, so that the statement that met it is the
            // one used below, not a later one.
            player_.Expect("the next message on the way to " + std::string(text), [&] {
                now = player_.Where();
                return now != read_ && (now.keyword == "ret" || now.keyword == "key");
            });
            player_.ExpectNewText(now.script == "prologue" ? NOVEL_PAGE : MESSAGE);
            read_ = now;
            // There is no other way out of the loop: if the script is never reached, the wait
            // above fails in the end.
            if (now.script == script && now.line > line)
                return;
        }
    }

    // For jumps back in the story. Without setting read_, the next ReadTo would take the message
    // jumped to for a new one and count it as progress.
    void ExpectReturnTo(const Statement& message)
    {
        player_.Expect("an earlier message", [&] { return player_.Where() == message; });
        read_ = message;
        player_.ForgetText();
    }

    void ExpectGallery() { player_.ExpectPicture("_OmCgBack1", "_OmKsBack1"); }

    // Numbers with two digits keep the names in order up to 99 sights: 01-title, 02-novel-mode.
    void Shoot(std::string_view sight) { camera_(Format("%02d-%s", ++sights_, sight), player_.Screen()); }

    const VirtualDesktop& desktop_;
    Player player_;
    const Drawing drawing_;
    const Camera camera_;
    Statement read_; ///< The wait after the last message that was seen.
    bool byMouse_ = false;
    int sights_ = 0;
};

} // namespace

void PlaySample(const SampleCopy& game, Drawing drawing, Ending ending, const Camera& camera)
{
    // Declared before the road, which keeps a reference to it.
    const VirtualDesktop desktop;
    // The characters have to be on the keyboard before the road types them into the two dialogs.
    desktop.AddKeysFor(std::string(PLAYER_NAME).append(SAVE_COMMENT));

    Road road(desktop, game, drawing, camera);
    road.StartAtTitle();
    road.WatchMovie();
    road.MeetHinata();
    road.SaveAndLoad();
    road.LookBack();
    road.ChooseEnding(ending);
    road.VisitGallery();
    road.ReplayScene();
    road.ListenToMusic();
    road.Quit();
}

} // namespace velto
