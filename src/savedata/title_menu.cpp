// The title menu. The `menu` command returns when the player starts a new game or loads one.
#include "data/file.h"
#include "data/numbers.h"
#include "display/sprite.h"
#include "savedata/save_file.h"
#include "savedata/screen_parts.h"
#include "script/shell.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <array>
#include <cstddef>

namespace velto {
namespace {

// The values index both TitleButtonTable and SPR_TITLE_BUTTONS: TITLE_MENU_OPTION is 3 and its
// button stands in slot 153.
enum TitleItem {
    NO_ITEM = -1,
    TITLE_MENU_START,
    TITLE_MENU_LOAD,
    TITLE_MENU_EXTRAS,
    TITLE_MENU_OPTION,
    TITLE_MENU_END,
    TITLE_MENU_ITEMS,
};

constexpr std::array<std::string_view, TITLE_MENU_ITEMS> TitleButtonTable = {
    "_MnStart", "_MnLoad", "_MnOmake", "_MnOption", "_MnEnd"};
constexpr SlotRange SPR_TITLE_BUTTONS{150, 150 + TITLE_MENU_ITEMS - 1};

/// One for each of the first characters of CharaVoiceTable.
constexpr std::array<std::string_view, 4> TitleCallVoices = {"pmo5004", "pri5004", "pbe5004", "pdu5003"};

void ShowTitleMenu()
{
    ReleaseSprites(SPR_MENU);
    LoadScreenBack(SPR_MENU_BACK, MakeImagePath("_MnBack"));
    for (int item = 0; item < TITLE_MENU_ITEMS; ++item)
        LoadButton(SPR_TITLE_BUTTONS[item], PsdPath(TitleButtonTable[item]));
    // PlayMenuBgm fades the music out while MenuBgm is empty, so the name has to be set first.
    MenuBgm = SoundPath("bgm02");
    PlayMenuBgm();
}

/// A character, drawn by lot, calls out the game's title.
void PlayTitleCall()
{
    // One number picks the voice and its settings. If the drawn character is switched off or
    // absent from the table, the call is left out. A character volume of 128 with a voice volume
    // of 200 plays at 128 * 200 / 256 = 100.
    const auto drawn = static_cast<size_t>(Random(TitleCallVoices.size()));
    if (Options.Volume.VoOn && drawn < CharaVoiceTable.size() && CharaVoiceTable[drawn].voiceOn)
        PlaySound(SOUND_CH_VOICE, SoundPath(TitleCallVoices[drawn]),
                  CharaVoiceTable[drawn].volume * Options.Volume.Voice / 256);
}

/// Everything goes but the version and the flags that outlive a play.
void ClearForNewGame(tagSAVE_DATA& state)
{
    // Clears two stretches of the block and so depends on its field order: from scriptName up to
    // the first persistent flag, then from layers to the end. The flag number serves as a byte
    // offset, which holds while each flag takes one byte.
    const auto bytes = BytesOf(state);
    std::ranges::fill(bytes.first(offsetof(tagSAVE_DATA, flags) + FLAG_PERSISTENT_FIRST)
                          .subspan(offsetof(tagSAVE_DATA, scriptName)),
                      0);
    std::ranges::fill(bytes.subspan(offsetof(tagSAVE_DATA, layers)), 0);
    // The name lies in the first cleared stretch, so it is set afterwards.
    state.scriptName = TOP_SCRIPT_NAME;
}

class TitleMenu {
public:
    enum class End { NewGame, Loaded, Abandoned };

    explicit TitleMenu(CScript& script) : script_(script) {}

    End Run()
    {
        ShowTitleMenu();
        script_.RenderFrame();
        PlayTitleCall();

        std::optional<End> end;
        while (!end)
            end = Pass();
        return *end;
    }

private:
    // One frame of the menu. Nothing means that the menu goes on; a value ends Run.
    std::optional<End> Pass()
    {
        // The option dialog may have switched the music on.
        if (CDSB& call = *SoundChannels[SOUND_CH_VOICE]; !call.IsPlaying()) {
            call.Release();
            if (Options.Volume.BgmOn)
                SoundChannels[SOUND_CH_BGM]->Play(true);
        }
        if (script_.PollFrame(false))
            return End::Abandoned;
        if (SleepWhilePaused())
            return std::nullopt;

        if (mouse_.HasMoved(script_)) {
            const int slot = ButtonUnderMouse(script_, SPR_TITLE_BUTTONS);
            item_ = slot == NO_SLOT ? NO_ITEM : slot - SPR_TITLE_BUTTONS.first;
        }
        LightButton(SPR_TITLE_BUTTONS, SPR_TITLE_BUTTONS[item_]);
        script_.RenderFrame();

        if (ServeRequests()) {
            script_.CmdWindowOnOff(true);
            // Keeps input given to the menu from reaching the game just loaded.
            DiscardInputEvents();
            return End::Loaded;
        }
        if (TakeInput(INPUT_DECIDE))
            return Decide();
        if (TakeInput(INPUT_UP | INPUT_LEFT))
            Move(-1);
        else if (TakeInput(INPUT_DOWN | INPUT_RIGHT))
            Move(+1);
        return std::nullopt;
    }

    /// True when a game was loaded.
    bool ServeRequests()
    {
        // A key only raises a request, and only while its menu item is enabled; the call below
        // serves it in the same pass.
        if (TakeInput(INPUT_QUICK_LOAD))
            script_.QuickLoadRequest = Shell->CmQLoad.Enabled;
        else if (TakeInput(INPUT_PREV_CHOICE))
            script_.ReturnToChoiceRequest = Shell->CmPrev.Enabled;

        if (script_.ProcessSaveLoadRequests() == CScript::Served::Loaded)
            return true;
        // The request is cleared before the load is tried, so a failed load is not repeated on
        // each pass.
        return std::exchange(script_.ReturnBeforeJumpRequest, false) &&
               script_.LoadGame(SAVE_SLOT_BEFORE_JUMP, true);
    }

    void Move(int step)
    {
        // With the extras locked, Down from the load item goes 1, 2, 3 and lands on the options.
        // From NO_ITEM, Down gives the start item and Up gives -2, which wraps to the end item.
        item_ += step;
        if (item_ == TITLE_MENU_EXTRAS && !IsUnlocked(FLAG_EXTRAS_UNLOCKED))
            item_ += step;
        if (item_ < TITLE_MENU_START)
            item_ = TITLE_MENU_END;
        else if (item_ > TITLE_MENU_END)
            item_ = TITLE_MENU_START;
    }

    std::optional<End> Decide()
    {
        // A cancelled load screen, a locked extras item or a call to the shell gives nothing, so
        // the menu stays open.
        switch (item_) {
        case TITLE_MENU_START: return End::NewGame;
        case TITLE_MENU_LOAD:
            if (script_.SaveLoadScreen(true))
                return End::Loaded;
            break;
        case TITLE_MENU_EXTRAS:
            if (IsUnlocked(FLAG_EXTRAS_UNLOCKED))
                VisitExtras();
            break;
        case TITLE_MENU_OPTION: Shell->MnOptionClick(); break;
        case TITLE_MENU_END: Shell->MnExitClick(); break;
        default: break;
        }
        return std::nullopt;
    }

    void VisitExtras()
    {
        script_.CmdCgMode(std::nullopt);
        if (Shell->IsLeaving())
            return;
        // The bonus screens use the same sprite slots, so the title's pictures and music are set
        // up again.
        ShowTitleMenu();
        script_.CmdFadeAll(CScript::FadeAll::In);

        // A replay has put the special slots out of reach.
        UpdateSpecialSlotMenus();
    }

    CScript& script_;
    MouseWatch mouse_;
    int item_ = NO_ITEM;
};

} // namespace

bool CScript::CmdMenu()
{
    constexpr SlotRange CLEARED_FOR_NEW_GAME{0, 169};

    Shell->MnTitle.Enabled = false;
    InTitleMenu = true;
    State->flags[FLAG_BG_EFFECT] = 0;
    EnableJumpMenus(false);
    UpdateSpecialSlotMenus();

    const TitleMenu::End end = TitleMenu(*this).Run();

    Shell->MnTitle.Enabled = true;
    InTitleMenu = false;
    // Returns before the title slot is deleted or the state cleared.
    if (end == TitleMenu::End::Abandoned)
        return true;

    CFile::Delete(SaveFileName(SAVE_SLOT_TITLE));
    if (end == TitleMenu::End::NewGame) {
        ClearForNewGame(*State);
        backlogEntryOpen_ = false;
        CmdMoji(1);
        FadeOutSound(SOUND_CH_BGM, Options.Volume.Bgm);
        // The fade comes while the title's sprites still exist; they are released after it.
        CmdFadeAll(FadeAll::Out);
        ReleaseSprites(CLEARED_FOR_NEW_GAME);
        StopAutoAndSkip();
    }
    return true;
}

} // namespace velto
