// The backlog viewer. It shows one entry at a time, with its scene and sound, and can take the game back
// there. Closing it is a jump back to the newest entry, so the message on screen runs again.
#include "data/data_file.h"
#include "display/sprite.h"
#include "message/backlog_page.h"
#include "message/icon_bar.h"
#include "message/window_parts.h"
#include "platform/clock.h"
#include "script/shell.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <array>
#include <utility>

namespace velto {
namespace {

/// A button's number gives its slot, its guide voice and the frames of its help text.
enum Button { NO_BUTTON, REPLAY, JUMP_BACK, OLDER, NEWER, OLDEST, NEWEST, CLOSE, BUTTONS_END };

// Indexed by Button, so the order must follow the enum; the empty first name stands for NO_BUTTON.
constexpr std::array<std::string_view, BUTTONS_END> BUTTON_PICTURES = {
    "", "_lVo", "_lCont", "_lPrev", "_lNext", "_lTop", "_lBottom", "_lClose"};
// The button's number is added, so REPLAY to CLOSE take slots 101 to 107.
constexpr int SPR_LOG_BUTTONS = 100;
constexpr int SPR_LOG_HELP = 113;
// The box takes over the wait icon's slot, which is why UndoPreviews has to show that icon again.
constexpr int SPR_LOG_DIMMER = SPR_WAIT_ICON;
constexpr int BUTTON_GUIDE_VOICES = 9;
constexpr int UNAVAILABLE_HELP_FRAMES = 7;

/// The flags that decide how the layer records are drawn.
constexpr struct {
    // Each run covers `count` flags from `first` on, so flags that share a run must keep
    // neighbouring numbers.
    int first;
    int count;
} SCENE_FLAGS[] = {{FLAG_LAYER4_TINT, 3},
                   {FLAG_SP1_BEHIND, 1},
                   {FLAG_CHARA_TINT, 3},
                   {FLAG_CHARA_HSV, 3},
                   {FLAG_BG_EFFECT, 1}};

// Previews write straight into the running game's state. The constructor therefore copies what
// they overwrite, and once the player leaves, Run either replaces the state through JumpBack or
// puts the copy back through UndoPreviews. Anything new that a preview changes must be added to
// live_ and to UndoPreviews.
class BacklogViewer {
public:
    explicit BacklogViewer(CScript& script)
        : script_(script), state_(*script.State),
          backlog_(state_.backlog), live_{state_.layers, state_.sounds, state_.pan}
    {
        // A built-in array cannot initialise a std::array, so the flags are copied separately.
        std::ranges::copy(state_.flags, live_.flags.begin());
    }

    /// True when the game has jumped back.
    bool Run()
    {
        Open();
        std::optional<int> target;
        // Hover comes before HandleInput because a click acts on the button that Hover found in
        // this same pass.
        while (!target && !script_.PollFrame(false)) {
            Hover();
            script_.RenderFrame();
            target = HandleInput();
        }

        ReleaseSprites(SPR_BACKLOG);
        Sprites[SPR_LOG_DIMMER]->Release();
        ReleaseVoices();
        window_.Restore();
        screen_.Restore();
        BacklogOpen = false;
        script_.AbandonJumpMode();
        // Without a target it was PollFrame that ended the loop. Then there is neither a jump nor
        // an undo.
        if (!target)
            return false;
        if (JumpBack(*target))
            return true;
        // The entry could not be resumed or its script could not be read, so the game goes on
        // where it was.
        UndoPreviews();
        return false;
    }

private:
    const tagBACKLOG_ENTRY& Shown() const { return backlog_.Entry(age_); }

    void Open()
    {
        BacklogOpen = true;
        SetupBacklogScreen(state_);
        for (int button = REPLAY; button < BUTTONS_END; ++button) {
            const std::string path = PsdPath(BUTTON_PICTURES[button]);
            // Only the close button may lack a picture; the others are loaded without a check.
            if (button != CLOSE || DataFileExists(path))
                LoadButton(SPR_LOG_BUTTONS + button, path, IconCorner(state_.window));
        }
        LoadOptionalPicture(SPR_LOG_HELP, PsdPath("_lMessage"), HelpCorner(state_.window));
        // Its frames are separate help texts that Hover selects, so they must not run as an
        // animation.
        Sprites[SPR_LOG_HELP]->SetPaused(true);
        Sprites[SPR_LOG_HELP]->SetVisible(false);
        ShowBacklogPage(1);

        // Visibility is recorded after the first page is shown, so what Run restores later
        // includes the effect of that page's previews.
        screen_.SaveAndHide();
        window_.SaveAndHide();
        Sprites[SPR_LOG_DIMMER]->CreateBox(SCREEN_SIZE, 1, true);
        // A Lumi of 55 gives an alpha of 200; a higher setting makes the box more transparent.
        Sprites[SPR_LOG_DIMMER]->SetAlpha(255 - Options.Log.Lumi);
        // Input left over from before must not act here: a pending wheel step, for one, would
        // leave the newest entry at once.
        CloseBacklogRequest = false;
        InputHeld = InputEvents = 0;
    }

    bool IsAvailable(int button) const
    {
        // With a single entry neither direction is available. NO_BUTTON and CLOSE fall to the
        // default.
        switch (button) {
        case REPLAY: return !Shown().voice.Empty();
        case JUMP_BACK: return Shown().CanResume();
        case OLDER:
        case OLDEST: return age_ < backlog_.count;
        case NEWER:
        case NEWEST: return age_ > 1;
        default: return true;
        }
    }

    void Hover()
    {
        const int before = std::exchange(hovered_, NO_BUTTON);
        CDIBSprite& help = *Sprites[SPR_LOG_HELP];
        help.SetVisible(false);
        for (int button = REPLAY; button < BUTTONS_END; ++button) {
            // A hidden button still has a help text, and only a visible sprite can be hit.
            CDIBSprite& sprite = *Sprites[SPR_LOG_BUTTONS + button];
            sprite.SetVisible(true);
            const bool hit = script_.IsMouseOver(SPR_LOG_BUTTONS + button);
            const bool available = IsAvailable(button);
            sprite.SetVisible(available);
            sprite.SetFrame(hit && available);
            if (!hit)
                continue;
            // OLDER is 3, so its help is frame 2 while it can be used and frame 10 while it
            // cannot.
            help.SetFrame(available ? button - 1 : button + UNAVAILABLE_HELP_FRAMES);
            help.SetVisible(Options.Window.Guide);
            if (available)
                hovered_ = button;
        }
        // Only a change of button speaks, or the voice would start again on every pass. OLDER asks
        // for guide voice 9 + 3 = 12.
        if (hovered_ != before && hovered_ != NO_BUTTON)
            SpeakGuideVoice(BUTTON_GUIDE_VOICES + hovered_, Options.Volume.Se2);
    }

    /// The entry to jump back to, once the player leaves.
    std::optional<int> HandleInput()
    {
        const int onLeaving = Options.Log.Exit ? age_ : 1;
        // Asked on every pass, before any return, so that a release of the button is noticed and
        // the timer starts afresh.
        const bool repeating = IsClickRepeating();
        // Must precede the wheel tests below, which then serve the arrow keys too.
        TurnArrowsIntoWheel();

        if (TakeInput(INPUT_CANCEL) || std::exchange(CloseBacklogRequest, false))
            return onLeaving;
        // The age is tested first, so on an older entry the wheel event is not taken here and
        // still reaches the NEWER step below.
        if (Shell->FReturnToMenu || (age_ == 1 && TakeInput(INPUT_WHEEL_DOWN)))
            return 1;
        // Unlike cancelling, this goes to the shown entry whatever Options.Log.Exit says.
        if (TakeInput(INPUT_END))
            return age_;

        // A click beside the buttons is used up as well: Press does nothing for NO_BUTTON.
        if (TakeInput(INPUT_DECIDE)) {
            if (hovered_ == JUMP_BACK || hovered_ == CLOSE)
                return hovered_ == CLOSE ? onLeaving : age_;
            Press(hovered_, Options.Log.Icon != 0);
        } else if (repeating && (hovered_ == OLDER || hovered_ == NEWER)) {
            Press(hovered_, true);
        } else if (TakeInput(INPUT_MIDDLE)) {
            Press(REPLAY, false);
        } else if (TakeInput(INPUT_WHEEL_UP)) {
            Press(OLDER, Options.Log.Wheel != 0);
        } else if (TakeInput(INPUT_WHEEL_DOWN)) {
            Press(NEWER, Options.Log.Wheel != 0);
        }
        return std::nullopt;
    }

    bool IsClickRepeating()
    {
        constexpr int64_t MILLISECONDS_PER_STEP = 250;
        if (!IsInputHeld(INPUT_DECIDE))
            heldSince_.reset();
        else if (!heldSince_)
            heldSince_ = platform::Milliseconds();
        // With Key.Repeat at 2 the button must be held for more than 500 milliseconds. After that
        // every pass counts as a repeat until it is let go.
        return heldSince_ &&
               platform::MillisecondsSince(*heldSince_) > Options.Key.Repeat * MILLISECONDS_PER_STEP;
    }

    void Press(int button, bool byPage)
    {
        // The wheel and the middle button get here without hovering, so this check is what keeps
        // the single steps below between 1 and the backlog's count.
        if (!IsAvailable(button))
            return;
        switch (button) {
        case REPLAY:
            StopVoices(true);
            ReplayBacklogVoice();
            break;
        case OLDER: ShowBacklogPage(byPage ? OlderPage() : age_ + 1); break;
        case NEWER: ShowBacklogPage(byPage ? NewerPage() : age_ - 1); break;
        case OLDEST: ShowBacklogPage(backlog_.count); break;
        case NEWEST: ShowBacklogPage(1); break;
        default: break;
        }
    }

    // A page is shown by its last entry, which holds all of its text.

    int OlderPage() const
    {
        // Walks to the first entry of the current page; the one before it in time ends the older
        // page. If pages start at ages 2 and 5, age 1 leads to 2 and then to 3. On the oldest page
        // the result is capped at the oldest entry. The unary plus makes the count an int, as
        // std::min needs two arguments of one type.
        int age = age_;
        while (!backlog_.StartsPage(age))
            ++age;
        return std::min(age + 1, +backlog_.count);
    }

    int NewerPage() const
    {
        // Stops just before the next page start, or at 1. With page starts at ages 2 and 5, age 3
        // leads to 1, while age 4 leads to 3, the end of its own page. Needs an age above 1, which
        // Press ensures.
        int age = age_ - 1;
        while (age > 1 && !backlog_.StartsPage(age - 1))
            --age;
        return age;
    }

    void ShowBacklogPage(int age)
    {
        // Set first, because Shown and IsAvailable below depend on it.
        age_ = age;
        DrawBacklogEntry(state_, age);
        for (int button = REPLAY; button < BUTTONS_END; ++button)
            Sprites[SPR_LOG_BUTTONS + button]->SetVisible(IsAvailable(button));

        // An entry without a snapshot leaves the scene of the page shown before. Only the flags
        // that affect drawing are copied, so the game's other flags keep their values.
        if (Options.Log.Cg && Shown().HasSnapshot()) {
            previewedScene_ = true;
            for (const auto& [first, count] : SCENE_FLAGS)
                std::copy_n(&Shown().flags[first], count, &state_.flags[first]);
            RestoreScene(Shown(), CScript::Rebuild::BacklogPreview);
        }
        if (Options.Log.Bgm && Shown().HasSnapshot()) {
            previewedSounds_ = true;
            RestoreSounds(Shown());
        }
        // An entry without a voice silences the one before it. With Log.Voice off, a voice already
        // playing is left alone.
        if (Options.Log.Voice && Shown().voice.Empty())
            StopVoices(true);
        else if (Options.Log.Voice)
            ReplayBacklogVoice();
    }

    void RestoreScene(const tagBACKLOG_ENTRY& entry, CScript::Rebuild reason)
    {
        // RebuildScene works from the script's state, so the records must be in place before the
        // call.
        state_.layers.CopyFrom(entry.layers);
        state_.pan = entry.pan;
        script_.RebuildScene(reason);
    }

    void RestoreSounds(const tagBACKLOG_ENTRY& entry)
    {
        state_.sounds.CopyFrom(entry.sounds);
        script_.RestoreSounds();
        // Done after the sounds are restored, so that restoring them cannot undo the muting.
        if (Options.Volume.SexOff && !entry.voice.Empty())
            SoundChannels[SOUND_CH_SEX]->SetVolume(0);
    }

    /// The settings may clear the view for as long as the voice speaks.
    void ReplayBacklogVoice()
    {
        script_.PlayVoice(Shown().voice);
        // With neither setting on, the voice plays while the viewer carries on. Otherwise the loop
        // below holds the viewer until the voice ends or is stopped.
        if (!IsVoicePlaying() || (!Options.Log.WindowOff && !Options.Log.LumiCancel))
            return;

        std::optional<SavedVisibility> viewer;
        if (Options.Log.WindowOff)
            viewer.emplace(SPR_BACKLOG).SaveAndHide();
        Sprites[SPR_LOG_DIMMER]->SetVisible(!Options.Log.LumiCancel);

        while (!script_.PollFrame() && IsVoicePlaying()) {
            // The wheel and the middle button stay pending for the viewer.
            TurnArrowsIntoWheel();
            // The click or cancel is taken, so it ends only the voice and does not also press a
            // button or close the viewer.
            if (TakeInput(INPUT_DECIDE | INPUT_CANCEL) ||
                IsInputPending(INPUT_WHEEL_UP | INPUT_WHEEL_DOWN | INPUT_MIDDLE)) {
                StopVoices(true);
                break;
            }
        }

        Sprites[SPR_LOG_DIMMER]->SetVisible(true);
        if (viewer)
            viewer->Restore();
    }

    /// False, with nothing changed, when there is no way back to that entry.
    bool JumpBack(int age)
    {
        // This refers into the backlog, which ReturnToEntry steps back, so everything needed from
        // the entry is read before that call.
        const tagBACKLOG_ENTRY& entry = backlog_.Entry(age);
        const std::string path = ScriptPath(entry.scriptName);
        // The script is read before any state is changed, which is what lets a failure leave
        // everything as it was.
        std::optional<std::string> text = entry.CanResume() ? CScript::ReadScriptFile(path) : std::nullopt;
        if (!text)
            return false;

        state_.scriptName = entry.scriptName.View();
        state_.messageIndex = entry.messageIndex;
        state_.voice = entry.voice;
        std::memcpy(state_.variables, entry.variables, sizeof state_.variables);
        // Must come before the choice of window below, which reads the novel flag from the new
        // state.
        state_.TakeFlagsKeepingUnlocks(entry.flags);

        // Outside novel mode only its place tells that window0_set had chosen the novel window.
        const bool novelLayout =
            state_.flags[FLAG_NOVEL_MODE] || entry.windowX != state_.WindowDefs[WINDOW_MESSAGE].x;
        state_.window = state_.WindowDefs[novelLayout ? WINDOW_NOVEL : WINDOW_MESSAGE];

        script_.Start(path, std::move(*text));
        script_.BacklogJumped = true;
        RestoreScene(entry, CScript::Rebuild::BacklogJump);
        RestoreSounds(entry);
        script_.ReturnToEntry(age);
        script_.ShowFaceWindow(state_.voice);
        // Stepping back past the oldest entry leaves the backlog empty, and RunBacklog would
        // refuse to open it.
        if (backlog_.count == 0)
            Sprites[IconSlot(Icon::Backlog)]->Release();
        return true;
    }

    void UndoPreviews()
    {
        // The state is put back in any case, but scene and sounds are rebuilt only if a preview
        // had replaced them.
        state_.layers = live_.layers;
        state_.sounds = live_.sounds;
        state_.pan = live_.pan;
        std::ranges::copy(live_.flags, state_.flags);
        if (previewedScene_)
            script_.RebuildScene(CScript::Rebuild::BacklogJump);
        if (previewedSounds_)
            script_.RestoreSounds();
        script_.ShowWaitIcon();
    }

    CScript& script_;
    tagSAVE_DATA& state_;
    const tagBACKLOG& backlog_;

    /// What the previews overwrite.
    struct {
        tagLAYER_STATE layers;
        SoundState<64> sounds;
        int16_t pan;
        std::array<uint8_t, SCRIPT_FLAGS> flags;
    } live_;
    bool previewedScene_ = false;
    bool previewedSounds_ = false;

    SavedVisibility window_{SPR_WINDOW};
    SavedVisibility screen_{SPR_SCREEN};
    int age_ = 1;
    int hovered_ = NO_BUTTON;
    // Empty while the button is up.
    std::optional<uint32_t> heldSince_;
};

} // namespace

bool CScript::RunBacklog()
{
    // Returns before auto and skip mode are touched, so an empty backlog has no side effects.
    if (State->backlog.count == 0)
        return false;
    if (Options.Skip.Cancel)
        SetAutoMode(false);
    if (Options.Skip2.Cancel)
        SetSkipMode(false);

    // These menu items are off while the viewer runs its own loop, and afterwards each gets back
    // the state it had.
    const std::array items = {&Shell->MnPrev, &Shell->MnNext, &Shell->MnOption};
    std::array<bool, items.size()> wasEnabled{};
    for (size_t i = 0; i < items.size(); ++i)
        wasEnabled[i] = std::exchange(items[i]->Enabled, false);

    const bool jumped = BacklogViewer(*this).Run();

    for (size_t i = 0; i < items.size(); ++i)
        items[i]->Enabled = wasEnabled[i];
    // Requests made while the viewer was open are dropped, or they would be carried out on return
    // to the game.
    ReturnToChoiceRequest = QuickLoadRequest = QuickSaveRequest = false;
    return jumped;
}

} // namespace velto
