// Choices: def_sel registers them one by one, select shows them and leaves the answer in variable S.
#include "data/numbers.h"
#include "data/read_list.h"
#include "display/sprite.h"
#include "message/window_parts.h"
#include "platform/clock.h"
#include "savedata/save_file.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <utility>

namespace velto {
namespace {

// The slot groups at 130, 140 and 150 are ten apart and the highlights start at 160, so a higher
// limit would make them overlap.
constexpr int CHOICE_MAX = 10;
constexpr int CHOICE_IMAGES = 10;
constexpr size_t MAX_CHOICE_BYTES = 511;

// Choice i takes the slots i after these. A script may add pictures of its own under and over the choices
// with `extra`; they are pointed at and cleared with them.
constexpr int SPR_CHOICE_UNDER = 130;
constexpr int SPR_CHOICE_PICTURE = 140;
constexpr int SPR_CHOICE_OVER = 150;
constexpr int SPR_CHOICE_TEXT = 170;
// Choice 2 owns slots 250 to 259.
constexpr int SPR_CHOICE_IMAGES = 230; ///< CHOICE_IMAGES for each.

/// A highlight, and the pictures that it follows.
struct Highlight {
    int slot;
    int firstPicture;
};
constexpr Highlight HIGHLIGHTS[] = {
    {160, SPR_CHOICE_PICTURE}, {161, SPR_CHOICE_UNDER}, {162, SPR_CHOICE_OVER}};

// Used twice for each choice: first with a placeholder while the answer is open, then with the
// text that was taken.
std::string BacklogText(std::string_view choice)
{
    return Format("\n選択肢【%s】\n\n"_sj, choice);
}

/// Each choice has a read mark of its own, after that of the vo_sel before it.
int ReadMarkOf(const CScript& script, const CScript::Choice& choice)
{
    // At message index 40 the choice with ordinal 2 has mark 43; 40 itself belongs to the message.
    return script.State->messageIndex + choice.ordinal + 1;
}

void EnableNextChoiceItems(bool on)
{
    Shell->MnNext.Enabled = Shell->CmNext.Enabled = on;
}

// Shows the choices and runs its own frame loop until one of the End values is reached.
// DrawChoices must come before Run, as the hit tests and highlights use the sprites it places.
// hovered_ is both the highlighted choice and the answer.
class ChoiceScreen {
public:
    enum class End { Chosen, JumpedBack, Abandoned, LeaveReplay };

    // count_ is read from the member, not from the parameter, which has been moved from; that
    // relies on choices_ being declared first.
    ChoiceScreen(CScript& script, std::vector<CScript::Choice> choices, bool lit)
        : script_(script), choices_(std::move(choices)), count_(static_cast<int>(choices_.size())), lit_(lit)
    {}

    void DrawChoices() const
    {
        // The message and name slots are emptied first because the captions below reuse two of
        // them.
        ReleaseSprites({SPR_MESSAGE_TEXT, SPR_MESSAGE_SOURCE, SPR_WAIT_ICON});
        script_.ClearNamePlate();

        const tagCHOICE_WINDOW window = script_.State->choiceWindow;
        for (int i = 0; i < count_; ++i) {
            const std::string& text = choices_[i].text;
            // From y 100 with a yStep of 60, choice 2 lies at 220.
            const Point corner{window.x + window.xStep * i, window.y + window.yStep * i};
            ShowLabel(SPR_CHOICE_TEXT + i, text,
                      corner + Point{window.textDx - (CentreChoices ? HalfWidth(text) : 0), window.textDy},
                      WasTakenBefore(choices_[i]) ? ReadTextColour() : UNREAD_TEXT_COLOUR);
            if (const auto path = script_.FindPicture(window.picture))
                LoadButton(SPR_CHOICE_PICTURE + i, *path, corner + Point{window.pictureDx, window.pictureDy});
        }
        // Loaded hidden; Hover moves it onto a choice and shows it.
        LoadPicture(HIGHLIGHTS[0].slot, PsdPath(std::string(window.picture.View()) + "_S"));
        Sprites[HIGHLIGHTS[0].slot]->SetVisible(false);

        if (!SelectCaption.empty())
            ShowLabel(SPR_MESSAGE_SOURCE, SelectCaption, TextOrigin(script_.State->window));
        if (!SelectCaption2.empty())
            ShowLabel(SPR_NAME_TEXT, SelectCaption2, TextOrigin(PlacedNamePlate(*script_.State)));
    }

    End Run()
    {
        WaitingForInput = true;
        // The first choice becomes hovered as if by the Down key, without taking the pick away.
        if (AutoMode && script_.State->flags[FLAG_AUTO_PICK]) {
            autoPickSince_ = platform::Milliseconds();
            // The simulated key press would otherwise cancel the timer through LoseAutoPick. Pass
            // lifts the lock after the first Hover.
            autoPickLocked_ = true;
            InputEvents |= INPUT_DOWN;
        }
        std::optional<End> end;
        while (!end)
            end = Pass();
        WaitingForInput = false;
        // An abandoned screen, for example after a game was loaded, leaves the slots as they are,
        // since they may already hold other pictures.
        if (end != End::Abandoned)
            Clear();
        return *end;
    }

    // hovered_ must not be NONE, so this is meant for after Run has returned End::Chosen.
    const CScript::Choice& Chosen() const { return choices_[hovered_]; }

private:
    static constexpr int NONE = -1;

    bool WasTakenBefore(const CScript::Choice& choice) const
    {
        return Options.Select.Selected && script_.TopLevel && !script_.State->flags[FLAG_READ_MODE] &&
               ReadList.IsRead(script_.FileName, ReadMarkOf(script_, choice));
    }

    /// The player hides the highlight with the window. What the script hides leaves the choices to be taken.
    bool IsHiddenByPlayer() const { return !WindowShown && !script_.State->flags[FLAG_WINDOW_HIDDEN]; }

    // One frame of the loop; an empty result means that the player is still choosing.
    std::optional<End> Pass()
    {
        constexpr int AUTO_PICK_MILLISECONDS = 3000;

        if (script_.PollFrame(false))
            return End::Abandoned;
        // The request is cleared as it is read, so that it is answered once.
        if (std::exchange(Shell->FReturnToMenu, false))
            return End::LeaveReplay;
        if (SleepWhilePaused())
            return std::nullopt;
        // The first choice is taken at once, without a highlight or a sound.
        if (AutoSelect) {
            hovered_ = 0;
            return End::Chosen;
        }

        // While the player has hidden the window nothing is hovered, so a click does not decide
        // and is left for HandleWindowInput.
        Hover(IsHiddenByPlayer() ? NONE : FollowInput());
        autoPickLocked_ = false;
        if (autoPickSince_ && platform::MillisecondsSince(*autoPickSince_) > AUTO_PICK_MILLISECONDS)
            return End::Chosen;
        if (hovered_ != NONE && TakeInput(INPUT_DECIDE))
            return End::Chosen;
        if (script_.ServeScriptTopRequest())
            return End::Abandoned;

        const CScript::WindowInput input = script_.HandleWindowInput(true);
        // Repeated after each round of window input, so that the items stay off while choices are
        // on screen.
        EnableNextChoiceItems(false);
        if (input == CScript::WindowInput::Loaded)
            return End::Abandoned;
        if (input == CScript::WindowInput::JumpedBack)
            return End::JumpedBack;
        // Input that nothing used in this pass must not act in the next one.
        DiscardInputEvents();
        script_.RenderFrame();
        return std::nullopt;
    }

    /// The choice that the pointer or the arrow keys have moved to.
    int FollowInput()
    {
        int choice = hovered_;

        // Where the pointer happens to rest at the start does not take an automatic pick away.
        const std::optional<Point> before = std::exchange(mouse_, script_.Mouse());
        // After the first pass the pointer counts only when it has moved, so a resting mouse does
        // not override the arrow keys. Moving it off the choices gives NONE.
        if (before ? before != mouse_ : !autoPickSince_)
            choice = ChoiceUnderMouse();

        if (TakeInput(INPUT_UP | INPUT_LEFT)) {
            LoseAutoPick();
            // With three choices, up leads from 1 to 0, and from 0 or NONE to 2.
            return choice <= 0 ? count_ - 1 : choice - 1;
        }
        if (TakeInput(INPUT_DOWN | INPUT_RIGHT)) {
            LoseAutoPick();
            // NONE is -1, so the first press of down lands on choice 0, and the last choice wraps
            // round to it.
            return (choice + 1) % count_;
        }
        return choice;
    }

    int ChoiceUnderMouse() const
    {
        // Either picture counts as the choice; where choices overlap, the lower number wins.
        for (int i = 0; i < count_; ++i) {
            if (script_.IsMouseOver(SPR_CHOICE_UNDER + i) || script_.IsMouseOver(SPR_CHOICE_PICTURE + i))
                return i;
        }
        return NONE;
    }

    void Hover(int choice)
    {
        constexpr int UNLIT_BRIGHTNESS = 128;

        // The pick is cancelled and the sound played only when the choice really changes, since
        // this runs on every pass.
        if (std::exchange(hovered_, choice) != choice) {
            LoseAutoPick();
            if (lit_ && choice != NONE && Options.Voice.Guide)
                PlaySound(SOUND_CH_SYSTEM, SoundPath("_sel_se1"), Options.Volume.Se2);
        }

        // The lit style dims every choice but the hovered one and keeps the highlights hidden. The
        // other style leaves brightness alone and moves the highlights to where the hovered
        // choice's pictures are.
        for (int i = 0; lit_ && i < count_; ++i)
            Sprites[SPR_CHOICE_PICTURE + i]->SetBrightness(i == choice ? 255 : UNLIT_BRIGHTNESS);
        for (const auto& [slot, firstPicture] : HIGHLIGHTS) {
            const bool shown = !lit_ && choice != NONE;
            Sprites[slot]->SetVisible(shown);
            if (shown)
                Sprites[slot]->SetPos(Sprites[firstPicture + choice]->GetX(),
                                      Sprites[firstPicture + choice]->GetY());
        }
    }

    void LoseAutoPick()
    {
        // Without the lock any move of the highlight ends the automatic pick for good, because
        // only Run starts the timer.
        if (!autoPickLocked_)
            autoPickSince_.reset();
    }

    void Clear() const
    {
        CScript::EnableJumpMenus(false);
        ReleaseSprites({SPR_MESSAGE_SOURCE, SPR_NAME_TEXT});
        for (const Highlight& highlight : HIGHLIGHTS)
            Sprites[highlight.slot]->Release();
        for (int i = 0; i < count_; ++i) {
            ReleaseSprites(
                {SPR_CHOICE_UNDER + i, SPR_CHOICE_PICTURE + i, SPR_CHOICE_OVER + i, SPR_CHOICE_TEXT + i});
            // Covers all ten image slots, whether or not the script has filled them.
            const int firstImage = SPR_CHOICE_IMAGES + CHOICE_IMAGES * i;
            ReleaseSprites(SlotRange{firstImage, firstImage + CHOICE_IMAGES - 1});
        }
    }

    CScript& script_;
    // Shuffling has to happen before the constructor, because the positions here fix the slots.
    const std::vector<CScript::Choice> choices_;
    const int count_;
    const bool lit_;
    int hovered_ = NONE;
    std::optional<Point> mouse_;
    std::optional<uint32_t> autoPickSince_; ///< Until the player moves the highlight.
    bool autoPickLocked_ = false;           ///< While the pick itself moves it.
};

/// So that the player cannot tell the right answer by its place.
void SwapTwo(std::vector<CScript::Choice>& choices)
{
    // The list must not be empty, which CmdSelect checks beforehand. The two draws may be equal,
    // and then the order stays. Each choice carries its ordinal along, so the place on screen
    // changes neither the value of S nor the read mark.
    const auto count = static_cast<int32_t>(choices.size());
    const int a = Random(count);
    const int b = Random(count);
    std::swap(choices[a], choices[b]);
}

void BeginChoice(CScript& script)
{
    if (script.TopLevel)
        script.SetJumpMenuState(true);
    EnableNextChoiceItems(false);
    script.SetupIcons();
    if (script.TopLevel && !script.State->flags[FLAG_READ_MODE])
        ReadList.CheckRead(script.FileName, script.State->messageIndex, true);

    // Set before the entry is opened, which copies it into startsPage; the choice thus begins a
    // backlog page of its own.
    script.NewPage = true;
    script.OpenBacklogEntry();
    // The placeholder keeps an entry in the backlog while the player decides; TakeChoice rewrites
    // it.
    script.CloseBacklogEntry({}, BacklogText("未選択"_sj));
    script.SaveScriptTop();
}

void TakeChoice(CScript& script, const CScript::Choice& choice)
{
    // Saved before S is set, so the slot holds the game with the question still unanswered.
    script.SaveGame(SAVE_SLOT_LAST_CHOICE);
    // The third def_sel gives 3, wherever its choice was shown.
    script.State->SetVariable('S', choice.ordinal + 1);
    ReadList.CheckRead(script.FileName, ReadMarkOf(script, choice), true);
    Shell->RefreshFlagViewer();
    // Rewriting copies the current voice into the entry again, so the voice may be cleared only
    // afterwards.
    script.RewriteBacklogEntry(BacklogText(choice.text));
    script.State->voice.Clear();
}

} // namespace

bool CScript::CmdDefSel(bool withImages)
{
    Arguments args(*this);
    const std::string text = args.Text();
    // A full list reports the error but still returns true, and the ordinal does not advance.
    if (std::ssize(Choices) == CHOICE_MAX) {
        ScriptError("選択肢はこれ以上登録できない"_sj);
        return true;
    }

    // Nothing draws the pictures that def_sel2 lists.
    for (int i = 0; withImages && i < CHOICE_IMAGES && args.Word() != "NULL";)
        ++i;

    // NULL leaves a choice out but still uses up its number: after A, NULL and B, taking B sets S
    // to 3.
    if (text != "NULL")
        Choices.push_back({std::string(CutText(text, MAX_CHOICE_BYTES)), ChoiceOrdinal});
    ++ChoiceOrdinal;
    return true;
}

bool CScript::CmdDefSelmes()
{
    SelectCaption = Arguments(*this).Text();
    return true;
}

bool CScript::CmdDefSelmes2()
{
    SelectCaption2 = Arguments(*this).Text();
    return true;
}

bool CScript::CmdSelect(Choose style)
{
    ReadChoiceWindowNumber(*this);
    // The list and the numbering are reset before anything can fail, so the next def_sel starts
    // from an empty list even after an error.
    std::vector<Choice> choices = std::exchange(Choices, {});
    ChoiceOrdinal = 0;
    ReturnBeforeJumpRequest = BacklogJumped = false;
    // The jump ends here because an answer is needed, unless AutoSelect gives one.
    if (!AutoSelect)
        EndJumpMode();
    Sprites[SPR_OVERLAY]->Release();
    if (choices.empty()) {
        ScriptError("選択肢が登録されていない"_sj);
        return true;
    }
    // Debug mode keeps the script's order.
    if (style == Choose::Shuffled && !DebugMode)
        SwapTwo(choices);

    ChoiceScreen screen(*this, std::move(choices), style == Choose::Lit);
    screen.DrawChoices();
    BeginChoice(*this);
    const ChoiceScreen::End end = screen.Run();
    // The other endings leave S and the read marks alone.
    if (end == ChoiceScreen::End::Chosen)
        TakeChoice(*this, screen.Chosen());
    // Only leaving a replay returns false.
    return end != ChoiceScreen::End::LeaveReplay;
}

} // namespace velto
