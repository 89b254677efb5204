#pragma once

#include "platform/screen.h"

#include <array>

namespace velto {

/// Falling lines, worked out once as a loop of 60 frames.
class Rain {
public:
    struct Settings {
        int drops = 1;
        int angle = 0; ///< In degrees: 0 blows to the left and 90 falls straight down.
        int frameDelay = 1;
        uint32_t colour = 0;
        bool operator==(const Settings&) const = default;
    };

    static constexpr int MAX_DROPS = 300;

    explicit Rain(const Settings& settings);

    const Settings& GetSettings() const { return settings_; }
    platform::DrawLines Lines() const { return {frames_[frame_], settings_.colour}; }

    /// Counts one display frame. All rain shares the count, so two showers each fall at their own share of
    /// it.
    void Advance();

private:
    Settings settings_;
    std::array<std::vector<platform::Vertex>, 60> frames_;
    size_t frame_ = 0;
};

} // namespace velto
