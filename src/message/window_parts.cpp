/*
 * Turns window definitions into places on the screen, loads their pictures into sprite slots and
 * lays text out on surfaces. The loading and drawing functions share the `Sprites` table, in which
 * a slot number picks the sprite. Text takes two steps: CreateTextSurface makes the picture, then
 * DrawText lays a source sprite out into it, so the surface has to come first. DrawSpeakerName
 * takes both steps for the name plate.
 */
#include "message/window_parts.h"

#include "data/data_file.h"
#include "display/sprite.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/channels.h"

namespace velto {

tagWINDOW_DEF PlacedNamePlate(const tagSAVE_DATA& state)
{
    // A copy, so the saved definition stays relative: a plate at 10, -40 in a window at 100, 400
    // lands on 110, 360.
    tagWINDOW_DEF plate = state.WindowDefs[WINDOW_NAME_PLATE];
    plate.x += state.window.x;
    plate.y += state.window.y;
    return plate;
}

Point IconCorner(const tagWINDOW_DEF& window)
{
    return WindowCorner(window) + Point{404, 170};
}

Point HelpCorner(const tagWINDOW_DEF& window)
{
    return WindowCorner(window) + Point{0, -558};
}

bool NamesPicture(std::string_view name)
{
    return !name.empty() && name != "NULL";
}

bool LoadOptionalPicture(int slot, std::string_view path, Point position)
{
    if (!DataFileExists(path))
        return false;
    LoadPicture(slot, path, position);
    return true;
}

void LoadWindowPicture(int slot, std::string_view path, Point position)
{
    LoadPicture(slot, path, position);
    if (BackgroundOff || Options.Window.Black)
        ClearSpriteSurface(slot);
}

int WindowAlpha()
{
    return BackgroundOff ? 255 : Options.Window.Alpha;
}

uint32_t ReadTextColour()
{
    // Full white would count as unread.
    const auto grey = static_cast<uint32_t>(std::clamp(Options.Message.ReadedLumi, 0, 254));
    return Argb(0, grey, grey, grey);
}

int HalfWidth(std::string_view text)
{
    // A byte is half a column wide, so the line measures size * BASE_FONT_SIZE / 2, and this is
    // half of that. Ten bytes give two and a half font sizes.
    return static_cast<int>(text.size()) * BASE_FONT_SIZE / 4;
}

void CreateTextSurface(int slot, Size size, Point position)
{
    CDIBSprite& surface = *Sprites[slot];
    // Released before the size is checked, so that a size without area leaves no old picture
    // behind.
    surface.Release();
    if (size.width <= 0 || size.height <= 0)
        return;
    surface.CreateBox(size);
    surface.SetBitmapHasAlpha(true);
    surface.SetPos(position.x, position.y);
}

void DrawText(int surfaceSlot, int sourceSlot, std::string_view text, const TextFormat& format, Point origin,
              LayoutOptions options)
{
    options.backlogOpen = BacklogOpen;
    // Looks the running script up when it is called, not when the text is drawn.
    options.stopSkipping = [] { RunningScript().SetSkipMode(false); };

    CDIBSprite& source = *Sprites[sourceSlot];
    source.CreateText(text, format);
    source.SetPos(origin.x, origin.y);
    source.LayoutMessage(*Sprites[surfaceSlot], options);
}

void DrawSpeakerName(int surfaceSlot, int sourceSlot, std::string_view name, const tagSAVE_DATA& state,
                     uint32_t colour)
{
    const tagWINDOW_DEF plate = PlacedNamePlate(state);
    // Both the surface and the layout get one column to spare: a name of 8 bytes fills four
    // columns and has room for five.
    const int bytes = static_cast<int>(name.size());
    CreateTextSurface(surfaceSlot,
                      {bytes * BASE_FONT_SIZE / 2 + BASE_FONT_SIZE, plate.height + BASE_FONT_SIZE},
                      TextOrigin(plate) + Point{CentreNames ? -HalfWidth(name) : 0, 0});
    DrawText(surfaceSlot, sourceSlot, name,
             {Shell->FBaseFont, colour, BASE_FONT_SIZE, LINE_HEIGHT, bytes / 2 + 1, plate.rows}, {});
    // Nothing goes on from a name, unlike a message, whose source sprite is still read after
    // drawing.
    Sprites[sourceSlot]->Release();
}

void SpeakGuideVoice(int entry, int volume)
{
    const std::string_view voice = GuideVoice(Options.Voice.GuideNo, entry);
    if (Options.Voice.Guide && !voice.empty())
        PlaySound(SOUND_CH_SYSTEM, SoundPath(voice), volume);
}

bool IsSameCharacter(std::string_view picture, std::string_view voice)
{
    // Without the first test, an empty picture and an empty voice would count as the same
    // character.
    return !picture.empty() &&
           picture.substr(0, CHARACTER_PREFIX_BYTES) == voice.substr(0, CHARACTER_PREFIX_BYTES);
}

void ReportUnsupportedWindow(const CScript& script, std::string_view number)
{
    script.ScriptError("現在サポートされていないウィンドウＮｏ．"_sj, number);
}

void ReadChoiceWindowNumber(CScript& script)
{
    constexpr int CHOICE_WINDOW_NO = 1;
    const std::string number = Arguments(script).Word();
    if (script.EvalExpr(number) != CHOICE_WINDOW_NO)
        ReportUnsupportedWindow(script, number);
}

} // namespace velto
