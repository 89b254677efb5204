// The device that the mixer plays to.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velto::platform {

struct AudioOutput {
    std::string id; ///< The platform's own name for it; empty for the default output.
    std::string description;
};

/// The real outputs, without the default one.
std::vector<AudioOutput> AudioOutputs();

/// Starts pulling the mixer, in place of any output that is open. False when the device cannot be had.
bool OpenAudioOutput(const std::string& id);
void CloseAudioOutput();

/// About how many seconds pass between mixing a sample and hearing it. Nothing while no output is open.
std::optional<double> AudioOutputDelay();

} // namespace velto::platform
