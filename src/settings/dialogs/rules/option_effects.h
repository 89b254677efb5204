// What the option dialog does to the running game's pictures and sounds.
#pragma once

#include <string_view>

namespace velto {

// Two values of `Display.DrawWait`.
inline constexpr int PACING_KEY_STEP = 0;
inline constexpr int PACING_60_FPS = 3;

/// One frame, while the game's own loop stands still behind the dialog.
void PresentPreview();

void PreviewWindowAlpha(int alpha);
void PreviewKoukandoAlpha(int alpha);

/// Paints the four window pictures black, or loads them again, as `Window.Black` says.
void ApplyWindowBlack();

/// Gives a slot that holds a picture a fresh one, in the same place and as visible as before.
void ReplaceSpriteImage(int slot, std::string_view path);

void CentreView();

/// Switching on brings back only a sound that loops.
void SwitchChannel(int channel, bool on);

/// Plays a voice of the game once, if there is a name.
void PlayTestVoice(int channel, std::string_view name, int volume);

} // namespace velto
