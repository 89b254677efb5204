/*
 * Turns a short script into a game setup and looks at the frames while it runs. StageSetup puts
 * the window and place definitions before the script and turns < and > into assignments to Z,
 * which IsInWatchedPart reads. Watch and RunInto depend on that value, and CountFrames on Watch.
 * SceneText stands apart and reads the global sprites.
 */
#include "engine/stage/stage_game.h"

#include "authoring/psd_writer.h"

namespace velto {
namespace {

Bytes RulePsd()
{
    authoring::Picture rule = authoring::Picture::Filled(SCREEN_SIZE, 0);
    // The level is the column divided by 4, alike in every row: column 400 gives 100 and column
    // 600 gives 150.
    for (size_t i = 0; i < rule.pixels.size(); ++i)
        rule.pixels[i] = Argb(255, 0, i % SCREEN_WIDTH / 4, 0);
    return authoring::MakeFlatPsd(rule);
}

const std::map<std::string, Bytes>& Pictures()
{
    constexpr Size CHARACTER{100, 100};
    static const std::map<std::string, Bytes> pictures = {
        {"cg/room.psd", PlainPsd(OPAQUE_BLACK | ROOM)},
        {"cg/park.psd", PlainPsd(OPAQUE_BLACK | PARK)},
        {"cg/red.psd", PlainPsd(OPAQUE_BLACK | RED, CHARACTER)},
        {"cg/green.psd", PlainPsd(OPAQUE_BLACK | GREEN, CHARACTER)},
        {"cg/blue.bmp", PlainBmp(BLUE, CHARACTER)},
        {"cg/film.psd", FramesPsd({OPAQUE_BLACK | RED, OPAQUE_BLACK | GREEN, OPAQUE_BLACK | BLUE},
                                  Rect::At({}, CHARACTER), CHARACTER)},
        {"cg/strip.psd", PlainPsd(OPAQUE_BLACK | GREEN, {200, 20})},
        {"cg/rule.psd", RulePsd()},
    };
    return pictures;
}

} // namespace

GameSetup StageSetup(std::string_view script, bool accelerated)
{
    std::string source =
        Windows + Format("def_sp_left3 %d  def_sp_left %d  def_sp_center %d  def_sp_right %d  "
                         "def_sp_right3 %d\n",
                         LEFT3, LEFT, CENTRE, RIGHT, RIGHT3);
    // The marks are replaced wherever they stand, so a script cannot use them as operators.
    for (char c : script)
        source += c == '<' ? " Z=1 " : c == '>' ? " Z=2 " : std::string(1, c);
    return {
        .script = source + "\nsleep 0\n", .files = Pictures(), .accelerated = accelerated, .paused = true};
}

void StageGame::Play()
{
    RunUntil([&] { return Ended() || Exited(); });
}

std::vector<int> StageGame::Watch(const std::function<int()>& probe)
{
    std::vector<int> values;
    OnEachFrame([&] {
        if (IsInWatchedPart())
            values.push_back(probe());
    });
    Play();
    // The callback refers to local variables and must be removed before they go out of scope.
    OnEachFrame({});
    return values;
}

int StageGame::CountFrames()
{
    return static_cast<int>(Watch([] { return 0; }).size());
}

void StageGame::RunInto(int frames)
{
    int drawn = 0;
    OnEachFrame([&] { drawn += IsInWatchedPart(); });
    // This stays false if the watched part draws fewer frames than asked for.
    RunUntil([&] { return drawn >= frames; });
    OnEachFrame({});
}

std::string SceneText()
{
    std::string text;
    for (int slot : SPR_SCENE) {
        const CDIBSprite& sprite = *Sprites[slot];
        if (sprite.IsVisible()) {
            // The colour comes from the bitmap, so a sprite faded by alpha still shows its full
            // colour here.
            text += Format("%s%d:%06X@%d,%d", text.empty() ? "" : " ", slot,
                           sprite.GetBitmap()->Pixels().Row(0)[0] & RGB_MASK, sprite.GetX(), sprite.GetY());
        }
    }
    return text;
}

} // namespace velto
