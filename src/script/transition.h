#pragma once

namespace velto {

/// How a picture comes or goes. Scripts name them "FADE_SET", "FADE_NONE" and so on.
enum class Transition {
    FadeSet,  ///< Simply in place at the next frame.
    FadeNone, ///< In place, and one frame is drawn.
    FadeOut,
    FadeStop, ///< Black or transparent at once, but kept.
    FadeIn,
    FadeIn2, ///< At a quarter of the speed.
    MosaicOut,
    MosaicIn,
    ScrollLeftOut,
    ScrollRightOut,
    FadeCross,
};

} // namespace velto
