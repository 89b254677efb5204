/*
 * Draws every look of a button from one SVG template and returns the work as a closure, so that
 * DrawButton and MakeSprite run only when the asset is made.
 */
#include "button.h"

#include <algorithm>
#include <array>

namespace velto::sample {

Canvas DrawButton(Size size, const Label& label, Look look)
{
    // Must follow the order of Look, whose value is the index.
    constexpr std::array STATES{"normal", "hovered", "selected"};
    // A height of 26 gives a radius of 13 and a text size of 26 * 6 / 13 + 2 = 14.
    return Canvas(size).Draw("ui_button", {{"width", std::to_string(size.width)},
                                           {"height", std::to_string(size.height)},
                                           {"radius", std::to_string(std::min(size.height / 2, 14))},
                                           {"size", std::to_string(size.height * 6 / 13 + 2)},
                                           {"state", STATES.at(static_cast<size_t>(look))},
                                           {"label", label.main},
                                           {"english", label.english.empty() ? "" : " " + label.english}});
}

Asset Button(const std::string& name, Rect place, const Label& label, Look lastLook)
{
    // Captures copies, since it runs after this call has returned.
    const auto make = [=] {
        std::vector<Canvas> frames;
        for (const Look look : {Look::Normal, Look::Hovered, Look::Selected}) {
            if (look <= lastLook)
                frames.push_back(DrawButton({place.Width(), place.Height()}, label, look));
        }
        return MakeSprite(frames, {place.left, place.top});
    };
    return {name + ".psd", make};
}

} // namespace velto::sample
