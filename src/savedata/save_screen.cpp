// One screen serves saving and loading: two pages of twenty slots, with the comment and the thumbnail of the
// slot under the pointer.
#include "data/file.h"
#include "display/display.h"
#include "platform/services.h"
#include "savedata/save_file.h"
#include "savedata/screen_parts.h"
#include "savedata/thumbnail.h"
#include "script/shell.h"
#include "settings/options.h"

#include <array>
#include <cstddef>

namespace velto {
namespace {

constexpr int SAVE_PAGES = 2;
constexpr int SAVE_PAGE_SLOTS = 20;
// Positions 0 to 9 fill the left column and 10 to 19 the right, so a move sideways adds or takes
// ten.
constexpr int COLUMN_SLOTS = 10;

constexpr int SPR_SAVE_BACK = 330;
constexpr int SPR_SAVE_SELECTOR = 331;
constexpr SlotRange SPR_SAVE_COMMENT{332, 335};
constexpr int SPR_ERASE_OFF = 337;
constexpr int SPR_ERASE_ON = 338;
constexpr SlotRange SPR_ERASE_BUTTONS{SPR_ERASE_OFF, SPR_ERASE_ON};
constexpr SlotRange SPR_SAVE_DATES{340, 359};
constexpr SlotRange SPR_SAVE_PAGE_BUTTONS{381, 382};
constexpr int SPR_SAVE_THUMBNAIL = 395;

constexpr int NO_POSITION = -1;

/// Two columns of ten.
Rect SlotArea(int position)
{
    // Position 13 lies in the second column, fourth row: left 736, top 28 + 73 * 3 = 247.
    return Rect::At({position < COLUMN_SLOTS ? 462 : 736, 28 + 73 * (position % COLUMN_SLOTS)}, {264, 53});
}

struct tagSAVE_SLOT_INFO {
    std::string comment;
    FileTime time;
};

/// Reads only the comment, not the whole megabyte. Nothing for an empty slot.
std::optional<tagSAVE_SLOT_INFO> ReadSlotInfo(int slot)
{
    CFile file;
    if (!file.Open(SaveFileName(slot)))
        return std::nullopt;
    FixedText<128> comment{};
    // A failed seek leaves the zeroed text as it is, so the slot counts as occupied with an empty
    // comment.
    if (file.Seek(offsetof(tagSAVE_DATA, comment)))
        file.Read(BytesOf(comment));
    comment.Terminate();
    return tagSAVE_SLOT_INFO{std::string(comment.View()), file.GetTime().value_or(FileTime{})};
}

/// Of equal times the higher slot wins.
int PageOfNewestSave()
{
    int page = 0;
    FileTime newest;
    // Slots count from 1, so slot 20 gives (20 - 1) / 20 = page 0 and slot 21 gives page 1.
    // Without a save the answer stays page 0.
    for (int slot = 1; slot <= SAVE_PAGES * SAVE_PAGE_SLOTS; ++slot) {
        if (const auto info = ReadSlotInfo(slot); info && info->time >= newest) {
            newest = info->time;
            page = (slot - 1) / SAVE_PAGE_SLOTS;
        }
    }
    return page;
}

// Date and time are decimal digits packed into one number each: a time of 93007 prints as
// 09:30:07.
std::string DateText(FileTime when)
{
    return Format("%4d/%02d/%02d %02d:%02d:%02d", when.date / 10000, when.date / 100 % 100, when.date % 100,
                  when.time / 10000, when.time / 100 % 100, when.time % 100);
}

/// The full-width characters of the speaker and the page.
std::string DefaultComment(const CScript& script)
{
    constexpr size_t MAX_COMMENT_BYTES = 120;

    const std::string text = script.GetMessageText();
    std::string wide;
    // Stepping by whole characters keeps a second byte from being taken for a lead byte, and the
    // limit i + 1 < size guarantees that a lead byte has its partner to copy.
    for (size_t i = 0; i + 1 < text.size(); i += CharacterLength(text[i])) {
        if (IsLeadByte(text[i]))
            wide.append(text, i, 2);
    }
    // The cut comes after the placeholders are expanded, because a name can be longer than its
    // placeholder.
    return std::string(CutText(CScript::ExpandNamePlaceholders(wide), MAX_COMMENT_BYTES));
}

void ShowComment(std::string_view comment)
{
    // Four label slots of 30 bytes hold the 120 bytes of a default comment; anything beyond the
    // fourth line is not shown.
    constexpr size_t LINE_BYTES = 30;
    constexpr Point LINE_STEP{0, 34};

    Point place{36, 596};
    for (const int slot : SPR_SAVE_COMMENT) {
        if (comment.empty())
            return;
        const std::string_view line = CutText(comment, LINE_BYTES);
        ShowLabel(slot, line, place);
        comment.remove_prefix(line.size());
        place = place + LINE_STEP;
    }
}

// Lives for one visit. At most one of position_ and button_ is set: Select clears the button, and
// FollowMouse clears the position before it looks for a button, so Decide acts on just one of
// them.
class SaveScreen {
public:
    SaveScreen(CScript& script, bool isLoad)
        : script_(script), isLoad_(isLoad), page_(isLoad ? LoadScreenPage : SaveScreenPage)
    {}

    /// True when a game was loaded.
    bool Run()
    {
        // Must come before the sprites are hidden and the page is loaded, as the thumbnail shows
        // the game and not this screen. Loading needs no picture, so scene_ stays empty then.
        if (!isLoad_)
            scene_ = Dib->CaptureScreen();
        SavedVisibility game(SlotRange{0, SPR_SAVELOAD.first - 1});
        game.SaveAndHide();
        SaveLoadOpen = true;
        // Clears a request left from before, which would close the screen on its first pass.
        CloseSaveLoadRequest = false;
        SetupSaveLoadPage((isLoad_ ? Options.Save.LoadNew : Options.Save.SaveNew) ? PageOfNewestSave()
                                                                                  : page_);

        while (!done_ && !script_.PollFrame(false)) {
            if (mouse_.HasMoved(script_))
                FollowMouse();
            Highlight();
            script_.RenderFrame();
            HandleInput();
        }

        SaveLoadOpen = CloseSaveLoadRequest = false;
        // After a load the remembered visibility belongs to a scene that is gone, so it is put
        // back only when the player returns to the same game.
        if (!loaded_) {
            ReleaseSprites(SPR_SAVELOAD);
            game.Restore();
        }
        return loaded_;
    }

private:
    // Page 1, position 4 is slot 1 * 20 + 4 + 1 = 25.
    int SlotAt(int position) const { return page_ * SAVE_PAGE_SLOTS + position + 1; }

    void SetupSaveLoadPage(int page)
    {
        page_ = page;
        LoadScreenBack(SPR_SAVE_BACK, MakeImagePath(isLoad_ ? "_MLLoadBack" : "_MLSaveBack"));
        LoadButton(SPR_SAVE_SELECTOR, PsdPath(isLoad_ ? "_MLLoadSel" : "_MLSaveSel"));
        for (int position = 0; position < SAVE_PAGE_SLOTS; ++position)
            UpdateSaveSlot(position);
        for (int i = 0; i < SAVE_PAGES; ++i)
            LoadButton(SPR_SAVE_PAGE_BUTTONS[i], PsdPath(Format("_MLP%d", i + 1)));
        Sprites[SPR_SAVE_PAGE_BUTTONS[page]]->SetFrame(BUTTON_SELECTED);
        LoadButton(SPR_ERASE_OFF, PsdPath("_MLEraseOff"));
        LoadButton(SPR_ERASE_ON, PsdPath("_MLEraseOn"));
        // The erase buttons have just been loaded again, so the mode, which outlasts a page
        // change, is written back to their frames.
        SetEraseMode(erasing_);
    }

    void UpdateSaveSlot(int position)
    {
        const auto& info = slots_[position] = ReadSlotInfo(SlotAt(position));
        const Rect area = SlotArea(position);
        if (info)
            ShowLabel(SPR_SAVE_DATES[position], DateText(info->time), {area.left + 9, area.top + 16});
        else
            Sprites[SPR_SAVE_DATES[position]]->Release();
        // An empty described_ equals no position, so Highlight redraws comment and thumbnail even
        // if the highlight has not moved.
        described_.reset();
    }

    void SetEraseMode(bool on)
    {
        erasing_ = on;
        Sprites[SPR_ERASE_OFF]->SetFrame(on ? BUTTON_NORMAL : BUTTON_SELECTED);
        Sprites[SPR_ERASE_ON]->SetFrame(on ? BUTTON_SELECTED : BUTTON_NORMAL);
    }

    void FollowMouse()
    {
        for (int position = 0; position < SAVE_PAGE_SLOTS; ++position) {
            if (SlotArea(position).Contains(script_.Mouse()))
                return Select(position);
        }
        position_ = NO_POSITION;
        button_ = ButtonUnderMouse(script_, SPR_SAVE_PAGE_BUTTONS);
        if (button_ == NO_SLOT)
            button_ = ButtonUnderMouse(script_, SPR_ERASE_BUTTONS);
    }

    void Select(int position)
    {
        // Clamping stops the keys at the page's ends: Right from 12 gives 22 and lands on 19. From
        // NO_POSITION, Up and Down both land on 0.
        position_ = std::clamp(position, 0, SAVE_PAGE_SLOTS - 1);
        button_ = NO_SLOT;
    }

    void Highlight()
    {
        constexpr Point THUMBNAIL_CORNER{30, 256};

        LightButton(SPR_SAVE_PAGE_BUTTONS, button_);
        LightButton(SPR_ERASE_BUTTONS, button_);
        // Stores the new position and compares the old one, so the work below is done only after a
        // change.
        if (std::exchange(described_, position_) == position_)
            return;

        ReleaseSprites(SPR_SAVE_COMMENT);
        Sprites[SPR_SAVE_THUMBNAIL]->Release();
        CDIBSprite& selector = *Sprites[SPR_SAVE_SELECTOR];
        selector.SetVisible(position_ != NO_POSITION);
        if (position_ == NO_POSITION)
            return;
        selector.SetPos(SlotArea(position_).left, SlotArea(position_).top);
        selector.SetFrame(position_ % 2);

        if (!slots_[position_])
            return;
        ShowComment(slots_[position_]->comment);
        if (const std::string thumbnail = ThumbnailFileName(SlotAt(position_)); LooseFileExists(thumbnail))
            LoadPicture(SPR_SAVE_THUMBNAIL, thumbnail, THUMBNAIL_CORNER);
    }

    void HandleInput()
    {
        // One branch runs per pass, in this order, so a decision wins over a cancel in the same
        // frame.
        if (TakeInput(INPUT_DECIDE))
            Decide();
        else if (TakeInput(INPUT_CANCEL) || CloseSaveLoadRequest)
            done_ = true;
        else if (TakeInput(INPUT_WHEEL_UP))
            SetupSaveLoadPage((page_ + 1) % SAVE_PAGES);
        else if (TakeInput(INPUT_WHEEL_DOWN))
            SetupSaveLoadPage((page_ + SAVE_PAGES - 1) % SAVE_PAGES);
        else if (TakeInput(INPUT_UP))
            Select(position_ - 1);
        else if (TakeInput(INPUT_DOWN))
            Select(position_ + 1);
        else if (TakeInput(INPUT_LEFT))
            Select(position_ - COLUMN_SLOTS);
        else if (TakeInput(INPUT_RIGHT))
            Select(position_ + COLUMN_SLOTS);
    }

    void Decide()
    {
        if (SPR_SAVE_PAGE_BUTTONS.Contains(button_))
            SetupSaveLoadPage(button_ - SPR_SAVE_PAGE_BUTTONS.first);
        else if (SPR_ERASE_BUTTONS.Contains(button_))
            SetEraseMode(button_ == SPR_ERASE_ON);
        if (position_ == NO_POSITION)
            return;

        const int slot = SlotAt(position_);
        if (isLoad_ && !erasing_) {
            // An empty slot or a failed load leaves both members false, and the screen stays open.
            done_ = loaded_ = slots_[position_] && script_.LoadGame(slot, true);
            return;
        }
        // Erasing works on both screens, but saving is reached only on the save screen, which is
        // why scene_ is filled when ConfirmSave uses it.
        if (erasing_)
            ConfirmErase(slot);
        else
            ConfirmSave(slot);
        // Runs after a refusal too; reading the file again gives the slot's state whatever was
        // answered.
        UpdateSaveSlot(position_);
    }

    static void ConfirmErase(int slot)
    {
        // The thumbnail goes only after the save file has been deleted, so a refused or failed
        // deletion keeps the pair together.
        if (LooseFileExists(SaveFileName(slot)) &&
            platform::AskYesNo(APP_CAPTION, "消去してよろしいですか？"_sj, platform::Answer::No) &&
            CFile::Delete(SaveFileName(slot)))
            CFile::Delete(ThumbnailFileName(slot));
    }

    void ConfirmSave(int slot)
    {
        const std::optional<std::string> comment = Shell->AskComment(DefaultComment(script_));
        if (!comment)
            return;
        // Goes into the state before SaveGame, since the comment is part of the block that the
        // file holds and that ReadSlotInfo reads.
        script_.State->comment = *comment;
        if (Options.Save.OverWriteCheck && LooseFileExists(SaveFileName(slot)) &&
            !platform::AskYesNo(APP_CAPTION, "上書きしてよろしいですか？"_sj, platform::Answer::Yes))
            return;
        if (script_.SaveGame(slot))
            WriteSaveThumbnail(slot, *scene_);
    }

    CScript& script_;
    const bool isLoad_;
    // Bound to the page variable of its mode, so paging here also sets the page that the next
    // visit starts from.
    int& page_;
    std::optional<ScreenPicture> scene_; ///< As it was before this screen covered it.
    std::array<std::optional<tagSAVE_SLOT_INFO>, SAVE_PAGE_SLOTS> slots_;
    bool erasing_ = false;

    MouseWatch mouse_;
    int position_ = NO_POSITION; ///< The slot of the page that is highlighted, unless a button is.
    int button_ = NO_SLOT;
    std::optional<int> described_; ///< The position whose comment and thumbnail are on the screen.

    bool done_ = false;
    bool loaded_ = false;
};

} // namespace

bool CScript::SaveLoadScreen(bool isLoad)
{
    return SaveScreen(*this, isLoad).Run();
}

bool CScript::CmdLoadSave(bool isLoad)
{
    SaveLoadScreen(isLoad);
    return true;
}

} // namespace velto
