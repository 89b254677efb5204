// A game with a few small pictures, for watching the commands of the stage frame by frame.
#pragma once

#include "display/display.h"
#include "engine/game.h"
#include "script/script.h"

#include <gmock/gmock.h>

namespace velto {

inline constexpr uint32_t ROOM = 0x4080C0;
inline constexpr uint32_t PARK = 0x20A020;
inline constexpr uint32_t RED = 0xC80000;
inline constexpr uint32_t GREEN = 0x00C800;
inline constexpr uint32_t BLUE = 0x0000C8;

// The places of the characters, who are 100 pixels square.
inline constexpr int LEFT3 = 100;
inline constexpr int LEFT = 250;
inline constexpr int CENTRE = 450;
inline constexpr int RIGHT = 650;
inline constexpr int RIGHT3 = 800;

/// Pictures: the backgrounds "room" and "park"; the characters "red", "green" and "blue"; "film", which has
/// these three colours as frames; "strip", 200 pixels wide; and "rule", which gets brighter to the right.
///
/// The game stands before its first statement. What the script has between < and > is the watched part.
GameSetup StageSetup(std::string_view script, bool accelerated = false);

class StageGame : public Game {
public:
    explicit StageGame(std::string_view script, bool accelerated = false)
        : Game(StageSetup(script, accelerated))
    {}
    explicit StageGame(GameSetup setup) : Game(std::move(setup)) {}

    /// Runs to the script's end, and draws one more frame of the scene as it stands.
    void Play();

    /// Plays, and gives the probe's value in each frame of the watched part.
    std::vector<int> Watch(const std::function<int()>& probe);
    int CountFrames();

    /// Runs until so many frames of the watched part were drawn.
    void RunInto(int frames);
    bool IsInWatchedPart() const { return Variable('Z') == 1; }
};

inline CDIBSprite& LayerSprite(int layer)
{
    return Script->LayerSprite(layer);
}

inline LayerRecord Record(int layer)
{
    return SaveData.layers.Get(layer);
}

/// What the scene's slots hold, such as "0:4080C0@0,0 16:C80000@450,0": slot, first pixel and position.
std::string SceneText();

} // namespace velto
