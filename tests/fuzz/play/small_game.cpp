/*
 * Builds a whole game in memory, small enough to start thousands of times, and plays it. Pictures
 * and sounds are packed into two archives, and SmallGame puts them together with a profile and a
 * story that use their names. A test or target alters that setup and hands the running game to
 * PlayRoughly. This feeds moves through a Player under a budget of steps, quits the game, and
 * returns every error and box as text.
 */
#include "fuzz/play/small_game.h"

#include "authoring/archive_writer.h"
#include "authoring/psd_writer.h"
#include "data/text.h"
#include "display/sprite.h"
#include "headless/screen.h"
#include "settings/options.h"

namespace velto {
namespace {

using headless::Desk;

constexpr uint32_t GREY = 0xFF808080;

// clang-format off
constexpr std::string_view BUTTONS[] = {
    "_MnStart", "_MnLoad", "_MnOmake", "_MnOption", "_MnEnd", "_MLP1", "_MLP2", "_MLEraseOff", "_MLEraseOn",
    "_MLLoadSel", "_MLSaveSel", "_Om_Cg", "_Om_Ks", "_Om_Ms", "_Om_P1", "_Om_P2", "_Om_Ret", "_OmMu01",
    "_OmMuStop", "_OmCg1", "_OmKs1", "_Ret", "_RetAuto", "_RetSkip", "_iLog", "_iLoad", "_iSave", "_iPrevSel",
    "_iNext", "_iSkip", "_iAuto", "_iOption", "_iExit", "_iTitle", "_iHide", "_lVo", "_lCont", "_lPrev", "_lNext",
    "_lTop", "_lBottom", "_lClose",
};
constexpr std::string_view PLAIN_PICTURES[] = {
    "_Window", "_Window2", "_Name", "_Select", "_Select_S", "_WinLog", "_WinLogNam", "_WinLogPag", "_MnBack",
    "_MLLoadBack", "_MLSaveBack", "_OmCgBack1", "_OmCgBack2", "_OmKsBack1", "_OmKsBack2", "_OmMuBack", "_KoBo",
    "_KoClose", "_KoLo", "_KoPara", "_KoPara2", "_KoPe", "_KoRi", "BlueSky1", "BlueSky2", "BlueSky3",
    "_iBack",
};
// clang-format on

Bytes Frames(size_t count, Rect area)
{
    // The canvas reaches just as far as the area's right and bottom edges.
    return FramesPsd(std::vector(count, GREY), area, {area.right, area.bottom});
}

/// In an archive, which is written much faster than as many files.
Bytes Pictures()
{
    // The names without their endings are the ones that the story and the profile use: a, b and c.
    std::map<std::string, Bytes> pictures = {
        {"a.bmp", PlainBmp(0x204080, {96, 64})},
        {"b.psd", PlainPsd(0x80FF0000, {33, 47})},
        {"c.psd", Frames(3, {2, 3, 20, 30})},
        {"_iMessage.psd", Frames(17, {0, 0, 1, 1})},
        {"_lMessage.psd", Frames(17, {0, 0, 1, 1})},
        {"full.psd", authoring::MakeFlatPsd(authoring::Picture::Filled(SCREEN_SIZE, GREY))},
        {"_Om_No.psd", Frames(10, {0, 0, 4, 4})}};
    // Each button is one pixel in size and lies one pixel to the right of the one before:
    // "_MnStart" at 0, "_MnLoad" at 1. None covers another, so each can be pointed at.
    for (int left = 0; const std::string_view name : BUTTONS) {
        pictures[Format("%s.psd", name)] = Frames(3, Rect::At({left++, 0}, {1, 1}));
    }
    for (const std::string_view name : PLAIN_PICTURES)
        pictures[Format("%s.psd", name)] = PlainPsd(GREY, {64, 32});

    std::vector<authoring::ArchiveEntry> entries;
    // The map hands out its entries sorted by name, so the archive is the same each time.
    for (auto& [name, bytes] : pictures)
        entries.push_back({name, std::move(bytes)});
    return authoring::MakePictureArchive(std::move(entries), TEST_ARCHIVE_KEY);
}

Bytes Sounds()
{
    return authoring::MakeArchive(
        {{"s.wav", ToneWave(50)}, {"v.wav", ToneWave(30)}, {"bgm02.wav", ToneWave(20)}});
}

/// Drawing a whole screen in memory takes as long as many steps.
int StepsDrawn()
{
    constexpr int STEPS_PER_PICTURE = 4;
    constexpr int STEPS_PER_RENDERING = 10;
    // Without a device, 25 pictures shown and 2 renderings make 120 steps; with one open only the
    // renderings count, which makes 20.
    const headless::ScreenState& screen = headless::Screen;
    return (screen.deviceOpen ? 0 : screen.presents * STEPS_PER_PICTURE) +
           screen.renders * STEPS_PER_RENDERING;
}

} // namespace

// The pictures a, b and c and the sounds v and s have to exist in the archives above. The number
// 1101 comes back in the story as F1101=1, while 1102 is set nowhere in it.
std::string SmallProfile()
{
    return "Title=題\nMaker=作\nHomePage=https://example.org/\n"
           "[Character1]\nName=甲\nTestVoice=v\nPrefixes=v, pmo\n"
           "[GuideVoices1]\nName=甲\n1=v\n16=v\n"
           "[Gallery]\n1=a:1101, b:1101, c:1102\n"
           "[Recollections1]\n1=story, 1101, 2\n"
           "[MusicRoom]\nTabPicture=cg\\_Om_Ms.psd\n1=s\n"
           "[Thumbnails]\nMosaic=b\n";
}

// Runs from its first line to the menu at the end, with one choice on the way. What it shows and
// plays has to be in the two archives, and the flags are set right before flag_update.
std::string SmallStory()
{
    return SmallWindows + FullStage +
           "bgm1 s se1 s F0100=1 F0101=50 koukando_disp 1\n"
           "vox v msg2 甲 「●名●、$rよみ$読む」 ret\n"
           "sp1_cf b vo v:v 二 key\n"
           "novel_on vo \"\" 三 key bg1_fi a vo v 四 ret cls novel_off\n"
           "vo_sel 2 def_sel 左 def_sel 右 select3 1\n"
           "vo v 五 ret F1101=1 F2000=1 flag_update kaisou_end menu\n";
}

GameSetup SmallGame()
{
    // Made on the first call and kept, since packing them for each of many plays would cost more
    // than the plays.
    static const Bytes pictures = Pictures();
    static const Bytes sounds = Sounds();
    return {.script = "flag_update change story",
            .scripts = {{"story", SmallStory()}, {"recall", "vo v 回 ret kaisou_end"}},
            .files = {{"cg.dat", pictures}, {"wav.dat", sounds}},
            .settings = "[Effect]\nSpeed=0\n[Select]\nUnread=0\n[Voice]\nAutoClick=0\n",
            .profile = SmallProfile(),
            .interfacePictures = false,
            .paused = true};
}

// Each entry is a section line and a key with its "=", such as "[Koukando]" and "Alpha=", and the
// caller adds a value. The list comes from the file that WriteSettings produces, so a new setting
// written there is covered without a change here.
std::vector<std::string> SettingLines()
{
    const GameFolder folder;
    folder.WriteProfile(SmallProfile());
    if (!WriteSettings(SettingsFile()))
        throw std::runtime_error("Cannot write the settings");
    // Added by hand, as the written file does not have them.
    const std::string neverWritten = "[Koukando]\nAlpha=\n[Niji]\nRain1=\nRain2=\n";
    const std::string file = folder.Read("velto.ini") + neverWritten;

    std::vector<std::string> lines;
    // A view into `file`, which therefore has to outlive the loop.
    std::string_view section;
    for (const std::string_view line : Split(file, '\n')) {
        // A header is remembered and not listed itself. Lines with neither a bracket nor "=" are
        // passed over.
        if (line.starts_with('['))
            section = line.substr(0, line.find(']') + 1);
        else if (const size_t equals = line.find('='); equals != std::string_view::npos)
            lines.push_back(Format("%s\n%s=", section, line.substr(0, equals)));
    }
    return lines;
}

// ExtremeSetting inserts its own moves after the first two, so a change at the front shifts where
// they fall.
std::vector<Move> ReadersMoves()
{
    const Move enter{Deed::Enter};
    const Move older = KeyMove(Key::PageUp);
    return {enter, enter, ShiftKeyMove(Key::F2), ShiftKeyMove(Key::F1), enter, older,
            older, older, KeyMove(Key::Esc),     {Deed::Ctrl},          enter, KeyMove(Key::Down),
            enter};
}

// The steps are an upper limit; the play also ends when the game does, when the moves are used up
// or when too much has been reported.
std::vector<std::string> PlayRoughly(Game& game, const std::vector<Move>& moves, int steps)
{
    // The player waits a little for the game to wait, but not for long.
    constexpr int PATIENCE = 30;
    constexpr int HASTE_WHEN_WAITED_FOR = 5;
    constexpr size_t MAX_REPORTS = 50;

    headless::Screen.watched = false;
    Desk.pumpsPerMillisecond = 1;
    Player player(game);
    size_t made = 0;
    int urge = 0;
    // RunUntil asks this again and again, and it does more than answer: it counts the steps and
    // makes the moves. While the note shows, neither happens.
    const auto isOver = [&] {
        // The note of a quick save stays for a second, in which the game takes no input.
        if (Sprites[SPR_QUICKSAVE_NOTE] && Sprites[SPR_QUICKSAVE_NOTE]->IsValid() &&
            game.Now() < Game::TIME_LIMIT)
            return false;
        // The steps left are held against those that drawing has cost. With 300 steps and 100
        // spent on drawing, the play ends after 200.
        if (game.Exited() || game.Ended() || --steps <= StepsDrawn() ||
            Dialogs.errors.size() + Desk.boxes.size() >= MAX_REPORTS)
            return true;
        // A game that waits gets a move on every 6th step, a busy one on every 30th.
        urge += game.IsWaiting() ? HASTE_WHEN_WAITED_FOR : 1;
        if (urge < PATIENCE)
            return false;
        urge = 0;
        // After the given moves come two that do nothing. The first lets go of the last key, and
        // the second ends the play once the game has had time to react.
        player.Make(made < moves.size() ? moves[made] : Move{Deed::Nothing});
        return ++made > moves.size() + 1;
    };
    game.RunUntil(isOver, UINT32_MAX);
    // Replaces the player's handler, which would say no to quitting and keep the game open.
    Desk.onQuestion = [](const headless::Box&) { return true; };
    if (!game.Exited())
        game.Quit();

    // Taken after quitting, so what goes wrong on the way out is reported too. Errors come first,
    // then boxes.
    std::vector<std::string> reports = game.TakeErrors();
    for (std::string& text : game.TakeBoxes())
        reports.push_back(std::move(text));
    return reports;
}

} // namespace velto
