// The pictures of the story: backgrounds, events, characters and the rules of its transitions.
#include "assets.h"
#include "canvas.h"
#include "data/text.h"

#include <future>

namespace velto::sample {
namespace {

// Lists the pictures of the story and draws the shared ones on demand. AllScenes holds one
// deferred drawing for each background, event and transition rule, and Scene runs it or waits for
// it, so the movie and the picture files use the same canvas. Characters and the end card are
// drawn by their own assets and keep their transparency, while scenes are made into backdrops
// without it.
constexpr Size CHARACTER_SIZE{320, SCREEN_HEIGHT};
constexpr Size END_CARD_SIZE{320, 360};

using Names = std::vector<std::string>;
using Scenes = std::map<std::string, std::shared_future<Canvas>>;

/// A source with faces gives a picture for each, named "source_face".
const std::map<std::string, Names> CHARACTERS = {
    {"hinata", {"smile", "laugh", "calm", "surprised", "worried", "tearful", "brave"}},
    {"sui", {"smile", "laugh", "calm", "surprised", "worried", "tearful", "brave"}},
};
const std::map<std::string, Names> SCENES_WITH_FACES = {
    {"ev_spark", {"calm", "smile"}},
    {"ev_morning", {"smile", "laugh"}},
    {"ev_farewell", {"smile", "laugh"}},
};
const Names PLAIN_SCENES = {"bg_night", "bg_cape",   "bg_storm",    "bg_room",    "bg_lamp",
                            "bg_dawn",  "ev_beacon", "ev_lanterns", "rule_light", "rule_clouds"};

/// Drawn by the first thread that asks for it, while any others wait.
std::shared_future<Canvas> DrawOnDemand(const std::string& source, const Fields& fields)
{
    // Deferred work runs inside the first get(). It captures copies, because the arguments may be
    // gone by then. If drawing throws, everyone who asks gets that exception.
    return std::async(std::launch::deferred, [=] { return Canvas().Draw(source, fields); });
}

const Scenes& AllScenes()
{
    // Set up once, even when several threads arrive together, and not changed afterwards, so
    // looking up a name needs no lock.
    static const Scenes all = [] {
        Scenes scenes;
        for (const std::string& name : PLAIN_SCENES)
            scenes[name] = DrawOnDemand(name, {});
        for (const auto& [source, faces] : SCENES_WITH_FACES) {
            for (const std::string& face : faces)
                scenes[Format("%s_%s", source, face)] = DrawOnDemand(source, {{"face", face}});
        }
        return scenes;
    }();
    return all;
}

} // namespace

const Canvas& Scene(const std::string& name)
{
    // Throws for a name not in the table: "ev_spark_calm" is there, but "ev_spark" without a face
    // is not. The reference stays valid as long as the static table.
    return AllScenes().at(name).get();
}

void AddScenes(Assets& assets)
{
    // Keeps only the name, so that listing the assets draws nothing.
    for (const auto& scene : AllScenes())
        assets.push_back({scene.first + ".psd", [name = scene.first] { return MakeBackdrop(Scene(name)); }});

    for (const auto& character : CHARACTERS) {
        for (const std::string& face : character.second) {
            const auto make = [source = character.first, face] {
                return MakeSprite({Canvas(CHARACTER_SIZE).Draw(source, {{"face", face}})});
            };
            assets.push_back({Format("%s_%s.psd", character.first, face), make});
        }
    }
    assets.push_back({"the_end.psd", [] { return MakeSprite({Canvas(END_CARD_SIZE).Draw("the_end")}); }});
}

} // namespace velto::sample
