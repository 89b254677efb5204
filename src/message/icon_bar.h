#pragma once

#include "display/sprite_slots.h"

namespace velto {

/// An icon's number is its slot's place in the bar, its guide voice, and one more than its help text's frame.
enum class Icon {
    Back,
    Backlog,
    Load,
    Save,
    PreviousChoice,
    NextChoice,
    Skip,
    Auto,
    Option,
    Exit,
    Title,
    Hide = 12,
    Help,
    MeterPanel = 15,
    MeterClose = 17,
};

constexpr int IconSlot(Icon icon)
{
    return SPR_ICONS[static_cast<int>(icon)];
}

inline constexpr int SPR_ICON_HELP = IconSlot(Icon::Help);

static_assert(IconSlot(Icon::MeterPanel) == SPR_KOUKANDO_PANEL &&
              IconSlot(Icon::MeterClose) == SPR_KOUKANDO_CLOSE);

} // namespace velto
