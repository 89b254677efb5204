// What the message window, the backlog viewer, the choices and the recollection replay draw alike.
#pragma once

#include "display/text_layout.h"
#include "script/script.h"

namespace velto {

inline constexpr int LINE_HEIGHT = 34;
inline constexpr size_t CHARACTER_PREFIX_BYTES = 3;

inline Point WindowCorner(const tagWINDOW_DEF& window)
{
    return {window.x, window.y};
}

inline Point PictureCorner(const tagWINDOW_DEF& window)
{
    return WindowCorner(window) + Point{window.pictureDx, window.pictureDy};
}

inline Point TextOrigin(const tagWINDOW_DEF& window)
{
    return WindowCorner(window) + Point{window.textDx, window.textDy};
}

/// The name plate's definition, moved from its place relative to the current window to that on the screen.
tagWINDOW_DEF PlacedNamePlate(const tagSAVE_DATA& state);

/// Where the icons' pictures go. Each carries its own offset from there as transparent pixels.
Point IconCorner(const tagWINDOW_DEF& window);

/// Where the pictures go that reach above the window: the icon bar's back and the help texts.
Point HelpCorner(const tagWINDOW_DEF& window);

/// Neither empty nor "NULL".
bool NamesPicture(std::string_view name);

/// Loads the picture when there is such a file, and says nothing when there is none.
bool LoadOptionalPicture(int slot, std::string_view path, Point position);

/// Loads a picture that lies under text, painted black if the settings say so.
void LoadWindowPicture(int slot, std::string_view path, Point position);

/// The opacity of the message window and the name plate.
int WindowAlpha();

/// The grey of text that the player has read before.
uint32_t ReadTextColour();

/// How far left of its middle a line of text in the base font begins.
int HalfWidth(std::string_view text);

/// An empty, transparent picture for text. Without any height the slot stays empty.
void CreateTextSurface(int slot, Size size, Point position);

/// Lays `text` out into the picture in `surfaceSlot`, through a text sprite in `sourceSlot`.
void DrawText(int surfaceSlot, int sourceSlot, std::string_view text, const TextFormat& format, Point origin,
              LayoutOptions options = {});

/// The speaker's name where the name plate has its text, on a surface of its own.
void DrawSpeakerName(int surfaceSlot, int sourceSlot, std::string_view name, const tagSAVE_DATA& state,
                     uint32_t colour);

/// Speaks one entry of the chosen set of guide voices, if they are on and it has one.
void SpeakGuideVoice(int entry, int volume);

/// A character's pictures and voices begin with the same three letters.
bool IsSameCharacter(std::string_view picture, std::string_view voice);

void ReportUnsupportedWindow(const CScript& script, std::string_view number);

/// Reads a window number, and reports it unless it is the choice window's.
void ReadChoiceWindowNumber(CScript& script);

} // namespace velto
