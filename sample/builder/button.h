// Every button, slot and plate of the interface is the same rounded shape with a label in two languages.
#pragma once

#include "assets.h"
#include "canvas.h"

namespace velto::sample {

struct Label {
    std::string main;
    std::string english; ///< Smaller, after the main text.
};

/// In the order of a button's frames.
enum class Look { Normal, Hovered, Selected };

Canvas DrawButton(Size size, const Label& label, Look look = Look::Normal);

/// A button with a frame for each look up to `lastLook`. `place` counts from where the game puts its picture.
Asset Button(const std::string& name, Rect place, const Label& label, Look lastLook = Look::Hovered);

} // namespace velto::sample
