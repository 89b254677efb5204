/*
 * Runs the extras screens, with their row of tabs and their pages of cells. CmdCgMode goes from
 * screen to screen by tab number, and BonusScreen::Run shows one of them until its input handling
 * yields the next number. CellScreen fills in the paged grid; turning a page changes page_ and
 * rebuilds everything through Show. Whether a cell is unlocked is remembered on screen only by its
 * sprite's frame, which hit testing and highlighting read back.
 */
#include "savedata/bonus_screen.h"

#include "display/sprite.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/game_profile.h"

#include <array>

namespace velto {
namespace {

constexpr int BONUS_PAGES = 2;
constexpr SlotRange SPR_BONUS_PAGE_BUTTONS{132, 133};
constexpr SlotRange SPR_BONUS_TABS{141, 146};
constexpr SlotRange SPR_PERCENT_DIGITS{190, 192};
constexpr int SPR_PERCENT_LABEL = 229;

constexpr std::array BonusCellX = {38, 219, 399, 580};
constexpr std::array BonusCellY = {172, 304, 435, 572};

// These are frame numbers of the cell sprites. CELL_FRAMES is their count and must stay last.
enum CellFrame { CELL_LOCKED, CELL_UNLOCKED, CELL_LIT, CELL_FRAMES };

void ShowExtrasTabs(ExtrasTab current)
{
    const struct {
        ExtrasTab tab;
        std::string path;
        Point position;
    } ExtrasTabTable[] = {
        {EXTRAS_TAB_CG, PsdPath("_Om_Cg")},
        {EXTRAS_TAB_RECOLLECTION, PsdPath("_Om_Ks")},
        {EXTRAS_TAB_MUSIC, Profile.MusicTabPicture},
        {EXTRAS_TAB_RETURN, PsdPath("_Om_Ret"), {610, 700}},
    };
    for (const auto& [tab, path, position] : ExtrasTabTable) {
        // A profile that names no music picture gets no music tab.
        if (!path.empty())
            LoadButton(SPR_BONUS_TABS[tab], path, position);
    }
    Sprites[SPR_BONUS_TABS[current]]->SetFrame(BUTTON_SELECTED);
}

} // namespace

void CutOutButton(int slot, const CDIBitmap& source, Rect part, Point position)
{
    CDIBSprite& button = *Sprites[slot];
    button.CreateBox({part.Width(), part.Height()}, CELL_FRAMES);
    button.SetBitmapHasAlpha(true);
    for (int frame = 0; frame < CELL_FRAMES; ++frame)
        button.CopyFromBitmap(source, {part.left, part.top}, frame, frame);
    // The frames are states chosen with SetFrame, not steps of an animation.
    button.SetPaused(true);
    button.SetPos(position.x, position.y);
}

int BonusScreen::Run()
{
    // The picture is faded out first, so the screen is built unseen.
    script_.CmdFadeAll(CScript::FadeAll::Out);
    Show();
    script_.CmdFadeAll(CScript::FadeAll::In);

    std::optional<int> next;
    while (!next) {
        // This way out skips the fade and the release of the sprites below.
        if (script_.PollFrame(false))
            return EXTRAS_TAB_RETURN;
        // Taken once per frame, so that a click acts on the same slot that was just drawn as lit.
        const int hovered = SlotUnderMouse();
        LightButton(SPR_BONUS_TABS, hovered);
        Highlight(hovered);
        script_.RenderFrame();
        next = HandleInput(hovered);
    }

    script_.CmdFadeAll(CScript::FadeAll::Out);
    ReleaseSprites(SPR_MENU);
    return *next;
}

std::optional<int> BonusScreen::HandleInput(int hovered)
{
    if (TakeInput(INPUT_DECIDE)) {
        // A tab's offset in the range is its number, so slot 143 gives tab 2. Clicking a tab ends
        // this screen; other slots are left to Decide.
        if (SPR_BONUS_TABS.Contains(hovered))
            return hovered - SPR_BONUS_TABS.first;
        if (hovered != NO_SLOT)
            Decide(hovered);
    } else if (TakeInput(INPUT_WHEEL_UP)) {
        TurnPage(+1);
    } else if (TakeInput(INPUT_WHEEL_DOWN)) {
        TurnPage(-1);
    } else if (TakeInput(INPUT_CANCEL)) {
        return EXTRAS_TAB_RETURN;
    }
    return std::nullopt;
}

void BonusScreen::Show()
{
    // Everything is released first, because a new page may leave slots empty that the old one had
    // filled.
    ReleaseSprites(SPR_MENU);
    LoadScreenBack(SPR_MENU_BACK, BackgroundPath());
    ShowExtrasTabs(tab_);
    Build();
}

int BonusScreen::TabUnderMouse() const
{
    return ButtonUnderMouse(script_, SPR_BONUS_TABS);
}

Point CellScreen::CellCorner(int cell)
{
    // Cells run along rows of four: cell 6 is column 2, row 1, at (399, 304). Only 0 to 15 have a
    // place.
    return {BonusCellX[cell % BonusCellX.size()], BonusCellY[cell / BonusCellX.size()]};
}

std::string CellScreen::BackgroundPath() const
{
    // Pages count from 0, the picture files from 1.
    return PsdPath(Format("%sBack%d", name_, page_ + 1));
}

void CellScreen::Build()
{
    BuildPage();
    for (int page = 0; page < BONUS_PAGES; ++page)
        LoadButton(SPR_BONUS_PAGE_BUTTONS[page], PsdPath(Format("_Om_P%d", page + 1)));
    Sprites[SPR_BONUS_PAGE_BUTTONS[page_]]->SetFrame(BUTTON_SELECTED);
    PlayMenuBgm();
}

void CellScreen::ShowCells(const std::vector<bool>& unlocked) const
{
    CDIBitmap overlay;
    // Without cells, or without the overlay for this page, no cell buttons appear.
    if (unlocked.empty() || !overlay.Load(PsdPath(Format("%s%d", name_, page_ + 1))))
        return;
    for (int cell = 0; cell < std::ssize(unlocked); ++cell) {
        // The overlay is laid out like the screen, so a cell is cut from the very place where it
        // is shown.
        CutOutButton(SPR_BONUS_ITEMS[cell], overlay, Rect::At(CellCorner(cell), cellSize_), CellCorner(cell));
        Sprites[SPR_BONUS_ITEMS[cell]]->SetFrame(unlocked[cell] ? CELL_UNLOCKED : CELL_LOCKED);
    }
}

void CellScreen::ShowPercentage(int unlocked, int total)
{
    constexpr std::array DIGIT_X = {163, 190, 221};
    constexpr int DIGIT_Y = 690;

    // The percentage fills the first three characters, padded with blanks: 2 of 3 gives " 66".
    // Division rounds down, so 100 appears only when everything is unlocked.
    const std::string text = Format("%3d%% %d/%d", total == 0 ? 0 : unlocked * 100 / total, unlocked, total);
    if (DebugMode)
        ShowLabel(SPR_PERCENT_LABEL, text, {});
    for (int i = 0; i < SPR_PERCENT_DIGITS.Count(); ++i) {
        // Padding blanks get no sprite.
        if (!IsDigit(text[i]))
            continue;
        LoadButton(SPR_PERCENT_DIGITS[i], PsdPath("_Om_No"), {DIGIT_X[i], DIGIT_Y});
        Sprites[SPR_PERCENT_DIGITS[i]]->SetFrame(text[i] - '0');
    }
}

int CellScreen::SlotUnderMouse() const
{
    int cell = NO_SLOT;
    for (const int slot : SPR_BONUS_ITEMS) {
        // A locked cell is never reported, so it can be neither lit nor opened.
        if (Sprites[slot]->GetFrame() != CELL_LOCKED && script_.IsMouseOver(slot))
            cell = slot;
    }
    const int pageButton = ButtonUnderMouse(script_, SPR_BONUS_PAGE_BUTTONS);
    // The order sets which button is preferred: page buttons come before the tabs in the CG screen
    // and after them elsewhere. Cells come last.
    return tab_ == EXTRAS_TAB_CG ? FirstHit(pageButton, TabUnderMouse(), cell)
                                 : FirstHit(TabUnderMouse(), pageButton, cell);
}

void CellScreen::Highlight(int slot)
{
    LightButton(SPR_BONUS_PAGE_BUTTONS, slot);
    for (const int cell : SPR_BONUS_ITEMS) {
        // Locked cells must be left alone, since overwriting the frame would unlock them. All
        // others are reset each frame, so the cell lit before needs no remembering.
        if (Sprites[cell]->GetFrame() != CELL_LOCKED)
            Sprites[cell]->SetFrame(cell == slot ? CELL_LIT : CELL_UNLOCKED);
    }
}

void CellScreen::Decide(int slot)
{
    if (SPR_BONUS_ITEMS.Contains(slot))
        Open(slot - SPR_BONUS_ITEMS.first);
    else
        TurnPage(slot - SPR_BONUS_PAGE_BUTTONS[page_]);
}

void CellScreen::TurnPage(int step)
{
    // Adding BONUS_PAGES keeps the remainder from going negative: from page 0, a step of -1 gives
    // (0 - 1 + 2) % 2 = 1. With two pages, both wheel directions lead to the same one.
    page_ = (page_ + step + BONUS_PAGES) % BONUS_PAGES;
    Show();
}

bool CScript::CmdCgMode(std::optional<int> tab)
{
    // Indexed by tab number, so the order must match ExtrasTab.
    constexpr std::array SCREENS = {RunCgGallery, RunRecollectionList, RunMusicRoom};

    PlayMenuBgm();
    InExtras = true;
    // The tab is stored before its screen runs, so a later call without one resumes at the last
    // screen shown. A number of 3 or more ends the loop and is not stored.
    for (int next = tab.value_or(CurrentExtrasTab); next < std::ssize(SCREENS); next = SCREENS[next](*this))
        CurrentExtrasTab = next;
    InExtras = false;
    return true;
}

/// For scripts that build screens of their own.
bool CScript::CmdExtra()
{
    Arguments args(*this);
    const std::string indexText = args.Word();
    const std::string picture = args.Word();
    EndJumpMode();
    StopAutoAndSkip();

    const int index = EvalExpr(indexText);
    // A negative index clears the script's screen sprites and ignores the picture. Otherwise the
    // index counts from the first screen slot and must stay below the end of all slots.
    if (index < 0)
        ReleaseSprites(SPR_SCREEN);
    else if (index < SPRITE_SLOTS - SPR_SCREEN.first)
        LoadPicture(SPR_SCREEN[index], PsdPath(picture));
    else
        ParamError(indexText);
    return true;
}

} // namespace velto
