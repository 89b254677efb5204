// Recollections: the list of scenes, and their replay by a second interpreter on a copy of the game state.
#include "display/display.h"
#include "platform/window.h"
#include "savedata/bonus_screen.h"
#include "savedata/save_file.h"
#include "script/shell.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/channels.h"

namespace velto {
namespace {

class RecollectionList final : public CellScreen {
public:
    explicit RecollectionList(CScript& script)
        : CellScreen(script, EXTRAS_TAB_RECOLLECTION, "_OmKs", {162, 122})
    {}

private:
    void BuildPage() override
    {
        std::vector<bool> unlocked;
        for (const tagRECOLLECTION_ENTRY& entry : RecollectionTable[page_])
            unlocked.push_back(IsUnlocked(entry.flag));
        ShowCells(unlocked);

        int seen = 0;
        int total = 0;
        for (const auto& page : RecollectionTable) {
            seen += static_cast<int>(std::ranges::count_if(page, IsUnlocked, &tagRECOLLECTION_ENTRY::flag));
            total += static_cast<int>(page.size());
        }
        ShowPercentage(seen, total);
    }

    void Open(int cell) override
    {
        const tagRECOLLECTION_ENTRY& entry = RecollectionTable[page_][cell];
        script_.PlayRecollection(entry.script, entry.scene, false);
        if (Shell->IsLeaving())
            return;
        Show();
        script_.CmdFadeAll(CScript::FadeAll::In);
    }
};

/// The running game's state without its play so far: no backlog, no scene, no sounds, only the lasting flags.
std::unique_ptr<tagSAVE_DATA> StateForReplay(std::string_view script, int value)
{
    auto state = std::make_unique<tagSAVE_DATA>(SaveData);
    state->scriptName = script;
    std::fill_n(state->flags, FLAG_PERSISTENT_FIRST, 0);
    std::memset(&state->backlog, 0, sizeof state->backlog);
    state->sounds = {};
    state->voice.Clear();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        CScript::ResetLayerState(layer, *state);
        state->layers.name[layer].Clear();
    }
    if (state->WindowDefs[WINDOW_MESSAGE].picture.Empty())
        state->WindowDefs[WINDOW_MESSAGE].picture = "_Window";

    // By these the script knows that it is replayed, and which of its scenes is wanted.
    state->SetVariable('K', 1);
    state->SetVariable('L', value);
    return state;
}

void SetStageForReplay(CScript& replay)
{
    ReleaseSprites({SPR_BACKGROUND, SPR_CHARA1_BEHIND, SPR_CHARA1, SPR_CHARA2, SPR_CHARA3, SPR_MESSAGE_TEXT,
                    SPR_MESSAGE_SOURCE});
    ReleaseSprites(SPR_MENU);
    // Without its loop point the stopped music stays silent until the replay, or the load after it, plays
    // some.
    LookupBgmLoopPoint(false, {});
    SoundChannels[SOUND_CH_BGM]->Stop();

    WindowShown = true;
    replay.CmdMoji(1);
    replay.ShowMessageWindow();
    if (Options.Window.Black)
        Sprites[SPR_WINDOW_PICTURE]->SetAlpha(255);
    replay.ClearNamePlate();
}

void RunReplay(CScript& replay)
{
    do {
        platform::PumpEvents();
    } while (!Shell->IsLeaving() && (SleepWhilePaused() || replay.ExecuteStep()));
}

void ReturnToList(CScript& replay)
{
    replay.CmdFadeAll(CScript::FadeAll::Out);
    ReleaseSprites(SlotRange{0, SPR_MENU.last});

    const auto& volume = Options.Volume;
    FadeOutSound(SOUND_CH_SE, volume.Se);
    FadeOutSound(SOUND_CH_SE_BGM, volume.Se);
    FadeOutSound(SOUND_CH_SEX, volume.SeX);
    FadeOutSound(SOUND_CH_VOICE, volume.Voice);
    PlayMenuBgm();
    replay.StopAutoAndSkip();
}

} // namespace

int RunRecollectionList(CScript& script)
{
    return RecollectionList(script).Run();
}

void CScript::PlayRecollection(std::string_view script, int value, bool fromLoad)
{
    const std::string path = ScriptPath(script);
    std::optional<std::string> text =
        FileExists(SaveFileName(SAVE_SLOT_SYSTEM)) ? ReadScriptFile(path) : std::nullopt;
    if (!text)
        return;
    if (!fromLoad) {
        CmdFadeAll(FadeAll::Out);
        CmdMoji(1);
    }
    State->flags[FLAG_BG_EFFECT] = 0;

    const std::unique_ptr<tagSAVE_DATA> state = StateForReplay(script, value);
    CScript replay(*state);
    replay.TopLevel = false;
    replay.Start(path, std::move(*text));

    CScript* const outerReplay = std::exchange(ReplayScript, &replay);
    Dib->SetGameState(state.get());
    InRecollection = true;
    Shell->MnKaisouExit.Visible = !fromLoad;
    EnableJumpMenus(false);

    SetStageForReplay(replay);
    RunReplay(replay);
    Dib->EndCaptureLayer();
    if (!fromLoad)
        ReturnToList(replay);

    // A request to leave may have come during the last fade, and would end the running game at its next wait.
    Shell->FReturnToMenu = Shell->MnKaisouExit.Visible = InRecollection = false;
    Dib->SetGameState(State);
    Dib->SetPan(State->pan);
    ReplayScript = outerReplay;
    RefreshMessageFont();
    DiscardInputEvents();
}

} // namespace velto
