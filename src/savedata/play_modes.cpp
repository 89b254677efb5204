// Auto, skip and jump mode, and the requests for the special save slots.
#include "data/data_file.h"
#include "display/sprite.h"
#include "message/window_parts.h"
#include "platform/clock.h"
#include "savedata/save_file.h"
#include "script/script.h"
#include "script/shell.h"
#include "settings/options.h"

#include <utility>

namespace velto {
namespace {

/// The backlog and the save screen have put the message window away, and bring it back themselves.
bool IsWindowCovered()
{
    return BacklogOpen || SaveLoadOpen;
}

/// The bonus screens and their replays offer no way into the running game's saves.
bool IsAwayFromStory()
{
    return Script->InExtras || ReplayScript;
}

/// Tells the player that the game is on its way somewhere.
void ShowMark(CScript& script, std::string_view picture)
{
    if (LoadOptionalPicture(SPR_OVERLAY, MakeImagePath(picture), {}))
        script.RenderFrame();
}

// Holds the game for about a second, 100 steps of 10 milliseconds, unless Update answers false or
// the shell is leaving.
void AnnounceQuickSave(CScript& script)
{
    constexpr int QUICK_SAVE_GUIDE_VOICE = 16;
    constexpr int NOTE_Y = 4;
    constexpr int STEPS = 100;
    constexpr uint32_t STEP_MILLISECONDS = 10;

    SpeakGuideVoice(QUICK_SAVE_GUIDE_VOICE, Options.Volume.Se);
    const std::string& note = "［クイックセーブしました］"_sj;
    ShowLabel(SPR_QUICKSAVE_NOTE, note,
              {SCREEN_WIDTH - static_cast<int>(note.size()) / 2 * BASE_FONT_SIZE, NOTE_Y});
    script.RenderFrame();
    for (int step = 0; step < STEPS && script.Update() && !Shell->IsLeaving(); ++step)
        platform::Sleep(STEP_MILLISECONDS);

    Sprites[SPR_QUICKSAVE_NOTE]->Release();
    script.RenderFrame();
    // The save has just written the quick slot's file, so the menus must take up its new time.
    script.SetJumpMenuState(true);
}

} // namespace

void CScript::SetAutoMode(bool on)
{
    AutoMode = on;
    Shell->MnSkip.Caption = Shell->CmSkip.Caption = on ? "自動再生中(&A)"_sj : "自動再生(&A)"_sj;
    if (!on)
        VoiceAutoClickArmed = false;
    // The mode and the captions have changed by now; the window's sprites are left to the screen
    // that covers them.
    if (IsWindowCovered())
        return;

    if (on) {
        Sprites[SPR_WAIT_ICON]->Release();
    } else if (WindowShown) {
        ShowWaitIcon();
        ShowWindowSprites();
    }
}

void CScript::SetSkipMode(bool on)
{
    SkipMode = on;
    Shell->MnSkip2.Caption = Shell->CmSkip2.Caption = on ? "スキップ中(&S)"_sj : "スキップ(&S)"_sj;
    if (IsWindowCovered())
        return;

    if (on)
        Sprites[SPR_WAIT_ICON]->Release();
    else if (!State->flags[FLAG_WINDOW_HIDDEN])
        ShowWaitIcon();
}

void CScript::StopAutoAndSkip()
{
    SetAutoMode(false);
    SetSkipMode(false);
}

// The save comes before JumpMode is set, as it is the way back that RequestReturnBeforeJump
// offers. Its result is not looked at, so the jump begins even without one.
void CScript::StartJumpMode()
{
    if (!WindowShown || ReplayScript)
        return;
    SaveGame(SAVE_SLOT_BEFORE_JUMP);
    JumpMode = true;
    ShowMark(*this, "_Skip");
}

void CScript::AbandonJumpMode()
{
    // The overlay is released only if a jump was on, since it may hold the "_Return" mark instead.
    // That also lets LoadGame call this at any time.
    if (std::exchange(JumpMode, false))
        Sprites[SPR_OVERLAY]->Release();
}

void CScript::EndJumpMode()
{
    if (!JumpMode)
        return;
    // JumpMode must be off before the scene, the sounds and the page are brought back for the
    // message where the jump ended.
    AbandonJumpMode();
    StopAutoAndSkip();
    RebuildScene(Rebuild::AfterJump);
    RestoreSounds();
    ShowKoukando();
    ClearNamePlate();
    RedrawPage();
    FadeNovelDimmer(DimmerFor::Text);
}

void CScript::RequestReturnToLastChoice()
{
    // The file is looked for now, so that no mark appears for a return that cannot happen. The
    // load itself waits for ProcessSaveLoadRequests.
    if (IsAwayFromStory() || !LooseFileExists(SaveFileName(SAVE_SLOT_LAST_CHOICE)))
        return;
    ReturnToChoiceRequest = true;
    ShowMark(*this, "_Return");
}

void CScript::RequestQuickLoad()
{
    if (!IsAwayFromStory() && LooseFileExists(SaveFileName(SAVE_SLOT_QUICK)))
        QuickLoadRequest = true;
}

void CScript::RequestQuickSave()
{
    // Nothing is tested here: read mode is checked when the request is served, and SaveGame
    // refuses in the title menu and in replays.
    QuickSaveRequest = true;
}

void CScript::RequestReturnBeforeJump()
{
    // UpdateSpecialSlotMenus enables this item when the slot's file exists, so the item stands in
    // for a search for the file.
    if (Shell->CmReturn.Enabled && !IsAwayFromStory() && (WindowShown || InTitleMenu))
        ReturnBeforeJumpRequest = true;
}

// Serves at most one request a call, in the order return, quick load, quick save. During a jump
// they all stay pending.
CScript::Served CScript::ProcessSaveLoadRequests()
{
    const auto load = [&](int slot, bool withRecall) {
        if (!LoadGame(slot, withRecall))
            return Served::Nothing;
        // This must follow LoadGame, which ends by showing the same menu items.
        SetJumpMenuState(false);
        return Served::Loaded;
    };
    const bool readMode = State->flags[FLAG_READ_MODE];

    if (JumpMode) {
        SetJumpMenuState(false);
        return Served::Jumping;
    }
    if (std::exchange(ReturnToChoiceRequest, false)) {
        Sprites[SPR_OVERLAY]->Release();
        return load(SAVE_SLOT_LAST_CHOICE, false);
    }
    // The exchange uses the request up even in read mode, so it is dropped and not put off.
    if (std::exchange(QuickLoadRequest, false))
        return readMode ? Served::Nothing : load(SAVE_SLOT_QUICK, true);
    if (std::exchange(QuickSaveRequest, false) && !readMode && SaveGame(SAVE_SLOT_QUICK))
        AnnounceQuickSave(*this);
    return Served::Nothing;
}

void CScript::SetJumpMenuState(bool on) const
{
    for (platform::MenuItem* item :
         {&Shell->MnReturn, &Shell->MnNext, &Shell->MnPrev, &Shell->MnQLoad, &Shell->MnQSave,
          &Shell->CmReturn, &Shell->CmNext, &Shell->CmPrev, &Shell->CmQLoad, &Shell->CmQSave})
        item->Visible = on;
    if (on && TopLevel) {
        // The order matters: all items are enabled first, then UpdateSpecialSlotMenus hides and
        // disables those whose save file is missing. In a replay, where TopLevel is false, the
        // items are shown but keep their enabled state.
        EnableJumpMenus(true);
        UpdateSpecialSlotMenus();
    }
}

void CScript::EnableJumpMenus(bool on)
{
    // The two Return items are left out; their state comes from UpdateSpecialSlotMenus alone.
    for (platform::MenuItem* item : {&Shell->MnNext, &Shell->MnPrev, &Shell->MnQLoad, &Shell->MnQSave,
                                     &Shell->CmNext, &Shell->CmPrev, &Shell->CmQLoad, &Shell->CmQSave})
        item->Enabled = on;
}

} // namespace velto
