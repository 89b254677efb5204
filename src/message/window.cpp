// The message window: its definitions, its picture, the name plate and the face beside it.
#include "data/data_file.h"
#include "display/sprite.h"
#include "message/icon_bar.h"
#include "message/window_parts.h"
#include "script/arguments.h"
#include "settings/options.h"

#include <utility>

namespace velto {
namespace {

// The numbers by which scripts name the windows.
constexpr int MESSAGE_WINDOW_NO = 0;
constexpr int NAME_PLATE_NO = 2;
constexpr int NOVEL_WINDOW_NO = 3;

/// Shared by window_off and the player's hiding of the window.
SavedVisibility WindowSpriteVisibility(SPR_WINDOW);

/// Both commands begin with the same eight numbers.
template <typename Window>
void ReadGeometry(Arguments& args, Window& window)
{
    window.x = args.Number();
    window.y = args.Number();
    window.width = args.Number();
    window.height = args.Number();
    window.textDx = args.Number();
    window.textDy = args.Number();
    window.columns = args.Number();
    window.rows = args.Number();
}

template <typename Window>
void ReadPicture(Arguments& args, Window& window)
{
    window.picture = args.Word();
    window.pictureDx = args.Number();
    window.pictureDy = args.Number();
}

/// The part of a window that is drawn over its picture, and never translucent.
std::string OverlayPath(const tagWINDOW_DEF& window)
{
    return PsdPath(std::string(window.picture.View()) + "_F");
}

void ShowFace(std::string_view path)
{
    CDIBSprite& face = *Sprites[SPR_FACE];
    face.LoadImage(path);
    face.SetPos(0, SCREEN_HEIGHT - face.GetHeight());
}

/// The face that goes with the first character whose picture begins like the voice: "kab01" for "xab01".
std::optional<std::string> FindFace(const tagSAVE_DATA& state, std::string_view voice)
{
    for (int layer = LAYER_CHARA1; layer <= LAYER_CHARA4; ++layer) {
        const std::string_view picture = state.layers.name[layer];
        if (!IsSameCharacter(picture, voice))
            continue;
        std::string path = PsdPath("k" + std::string(picture.substr(1)));
        return DataFileExists(path) ? std::optional(std::move(path)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool CScript::CmdWindow()
{
    Arguments args(*this);
    const std::string numberText = args.Word();
    const int number = EvalExpr(numberText);
    tagWINDOW_DEF definition{};
    ReadGeometry(args, definition);
    ReadPicture(args, definition);

    switch (number) {
    case MESSAGE_WINDOW_NO:
        State->window = State->WindowDefs[WINDOW_MESSAGE] = definition;
        State->flags[FLAG_WINDOW_HIDDEN] = 0;
        PageText.clear();
        ShowMessageWindow();
        break;
    case NAME_PLATE_NO:
        State->WindowDefs[WINDOW_NAME_PLATE] = definition;
        SpeakerName.clear();
        break;
    case NOVEL_WINDOW_NO: State->WindowDefs[WINDOW_NOVEL] = definition; break;
    default: ReportUnsupportedWindow(*this, numberText);
    }
    WindowShown = true;
    return true;
}

bool CScript::CmdWindow0Set()
{
    const bool novelLayout = Arguments(*this).Number() != 0;
    State->window = State->WindowDefs[novelLayout ? WINDOW_NOVEL : WINDOW_MESSAGE];
    State->flags[FLAG_NOVEL_MODE] = 0;
    if (!JumpMode)
        ShowMessageWindow();
    return true;
}

bool CScript::CmdWindowSel()
{
    ReadChoiceWindowNumber(*this);
    Arguments args(*this);
    tagCHOICE_WINDOW& window = State->choiceWindow;
    ReadGeometry(args, window);
    window.xStep = args.Number();
    window.yStep = args.Number();
    ReadPicture(args, window);
    return true;
}

bool CScript::CmdWindowOnOff(bool on)
{
    const bool wasHidden = std::exchange(State->flags[FLAG_WINDOW_HIDDEN], !on);
    if (on && wasHidden)
        RestoreWindowLayers();
    else if (!on && !wasHidden)
        StoreWindowLayers();
    return true;
}

void CScript::StoreWindowLayers()
{
    WindowSpriteVisibility.SaveAndHide();
    WindowShown = false;
}

void CScript::RestoreWindowLayers()
{
    WindowSpriteVisibility.Restore();
    WindowShown = true;
}

void CScript::ShowWindowSprites()
{
    // The icons' help text shows only while the pointer is on an icon. The wait icon waits for the click
    // wait to place it, after the text or in its fixed place, unless it stands in that place for the voice.
    for (const int slot : SPR_WINDOW) {
        if (slot != SPR_ICON_HELP && (slot != SPR_WAIT_ICON || Options.Voice.AutoClick))
            Sprites[slot]->SetVisible(slot != SPR_WINDOW_PICTURE || !State->flags[FLAG_NOVEL_MODE]);
    }
}

void CScript::ApplyWindowLayout()
{
    State->window = State->WindowDefs[State->flags[FLAG_NOVEL_MODE] ? WINDOW_NOVEL : WINDOW_MESSAGE];
}

void CScript::ShowMessageWindow()
{
    const tagWINDOW_DEF window = State->window;
    ReleaseSprites({SPR_WINDOW_PICTURE, SPR_WINDOW_OVERLAY});
    if (window.picture.Empty())
        return;

    if (NamesPicture(window.picture)) {
        const std::string path = MakeImagePath(window.picture);
        FileExists(path); // Its report names the script's line, which the loader's cannot.
        LoadWindowPicture(SPR_WINDOW_PICTURE, path, PictureCorner(window));
        Sprites[SPR_WINDOW_PICTURE]->SetAlpha(WindowAlpha());
        Sprites[SPR_WINDOW_PICTURE]->SetVisible(!State->flags[FLAG_NOVEL_MODE]);
    }
    LoadOptionalPicture(SPR_WINDOW_OVERLAY, OverlayPath(window), PictureCorner(window));
}

void CScript::ShowNamePlate(uint32_t colour)
{
    if (SpeakerName.empty())
        return;
    DrawSpeakerName(SPR_NAME_TEXT, SPR_NAME_SOURCE, SpeakerName, *State, colour);

    const tagWINDOW_DEF plate = PlacedNamePlate(*State);
    if (const auto path = NamesPicture(plate.picture) ? FindPicture(plate.picture) : std::nullopt) {
        LoadWindowPicture(SPR_NAME_PICTURE, *path, PictureCorner(plate));
        Sprites[SPR_NAME_PICTURE]->SetAlpha(WindowAlpha());
        LoadOptionalPicture(SPR_NAME_OVERLAY, OverlayPath(plate), PictureCorner(plate));
    }
}

void CScript::ClearNamePlate()
{
    SpeakerName.clear();
    ReleaseSprites({SPR_NAME_BOARD, SPR_NAME_PICTURE, SPR_NAME_OVERLAY, SPR_NAME_TEXT});
}

void CScript::ShowFaceWindow(std::string_view voice)
{
    const bool windowHasFace = ForceFaceWindow || State->window.picture.View() == "_Window2";
    if (const auto path = windowHasFace ? FindFace(*State, voice) : std::nullopt)
        ShowFace(*path);
    else
        Sprites[SPR_FACE]->Release();
}

bool CScript::CmdMsg3()
{
    const std::string picture = IsAtLineEnd() ? "" : Arguments(*this).Word();
    if (JumpMode)
        return true;
    if (picture.empty())
        Sprites[SPR_FACE]->Release();
    else
        ShowFace(PsdPath(picture));
    return true;
}

} // namespace velto
