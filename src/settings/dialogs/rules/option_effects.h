// What the option dialog does to the running game's pictures and sounds.
#pragma once

#include <string_view>

namespace velto {

// Two values of `Display.DrawWait`.
inline constexpr int PACING_KEY_STEP = 0;
inline constexpr int PACING_60_FPS = 3;

/// One frame, while the game's own loop stands still behind the dialog.
void PresentPreview();

void PreviewWindowAlpha();
void PreviewKoukandoAlpha(int alpha);

/// Loads the four window pictures again, which paints them black or not as `Window.Black` now says.
void ReloadWindowPictures();

void CentreView();

/// Switching on brings back only a sound that loops.
void SwitchChannel(int channel, bool on);

/// Plays a voice of the game once, if there is a name.
void PlayTestVoice(int channel, std::string_view name, int volume);

} // namespace velto
