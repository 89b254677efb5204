// The files of the sample game, listed by topic. Listing is cheap: the work happens when a file is made.
#pragma once

#include "data/bytes.h"

#include <functional>
#include <string>

namespace velto::sample {

struct Asset {
    std::string name;            ///< Its extension decides which archive it goes into, if any.
    std::function<Bytes()> make; ///< Runs on any thread, beside the others. Throws when it fails.
};

using Assets = std::vector<Asset>;

void AddMovie(Assets& assets);
void AddScenes(Assets& assets);
void AddMusic(Assets& assets);
void AddEffects(Assets& assets);
void AddVoices(Assets& assets);
void AddScripts(Assets& assets);
void AddMessagePictures(Assets& assets);
void AddScreenPictures(Assets& assets);

} // namespace velto::sample
