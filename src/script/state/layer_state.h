// The records of the eight scene layers. They are what makes a scene reproducible: a command writes the
// record first and touches the sprite second, and saves, the backlog and jumps rebuild the sprites from them.
#pragma once

#include "data/text.h"

#include <cstdint>
#include <string>

namespace velto {

inline constexpr int LAYER_COUNT = 8;
inline constexpr int LAYER_BACKGROUND = 0;
inline constexpr int LAYER_CHARA1 = 1;
inline constexpr int LAYER_CHARA2 = 2;
inline constexpr int LAYER_CHARA3 = 3;
inline constexpr int LAYER_CHARA4 = 4;
inline constexpr int LAYER_PLANE1 = 5;
inline constexpr int LAYER_PLANE2 = 6;
inline constexpr int LAYER_PLANE3 = 7;

enum class SCROLL_LOOP : uint8_t { NOLOOP, LOOP, LOOP_X };
enum class ZOOM_ANCHOR : uint8_t { DISPLAY_CENTER, OBJECT_UNDER, OBJECT_CENTER };
enum class ROTATION_CENTRE : uint8_t { OBJECT_CENTER, OBJECT_UNDER, DISPLAY_CENTER };
enum class ANIM_MODE : uint8_t { LOOP_STOP, LOOP_NONE, LOOP };

/// One layer's record as a value. The defaults are those of a layer that was reset.
struct LayerRecord {
    std::string name; ///< The picture, without folder and extension. Empty when the layer shows none.
    int32_t x = 0;
    int32_t y = 0;
    uint8_t brightness = 255;
    uint8_t alpha = 255;
    SCROLL_LOOP scrollLoop = SCROLL_LOOP::NOLOOP;
    int32_t moveX = 0; ///< Per frame, in 16.16 fixed point.
    int32_t moveY = 0;
    int16_t angle = 0;
    float zoomX = 1;
    float zoomY = 1;
    ZOOM_ANCHOR zoomAnchor = ZOOM_ANCHOR::DISPLAY_CENTER;
    ROTATION_CENTRE rotationCentre = ROTATION_CENTRE::OBJECT_CENTER;
    ANIM_MODE animMode = ANIM_MODE::LOOP_STOP;
    uint8_t animDelay = 1;
    float orbitStep = 0;
    int16_t orbitTilt = 0;
    int16_t orbitRadiusX = 0;
    int16_t orbitRadiusY = 0;
    float orbitAngle = 90;
    int16_t rainDrops = 0; ///< Not 0: the layer shows rain instead of a picture.
    int16_t rainAngle = 0;
    uint8_t rainDelay = 0;
    int32_t rainColour = 0;

    bool operator==(const LayerRecord&) const = default;
};

#pragma pack(push, 1)

/// The eight records as a save file lays them out: one array for each field.
template <size_t NameSize>
struct LayerArrays {
    LayerRecord Get(int layer) const;
    void Set(int layer, const LayerRecord& record);

    /// Takes all eight records of a block whose names have another width.
    template <size_t OtherSize>
    void CopyFrom(const LayerArrays<OtherSize>& other)
    {
        for (int layer = 0; layer < LAYER_COUNT; ++layer)
            Set(layer, other.Get(layer));
    }

    FixedText<NameSize> name[LAYER_COUNT];
    int32_t x[LAYER_COUNT];
    int32_t y[LAYER_COUNT];
    uint8_t brightness[LAYER_COUNT];
    uint8_t alpha[LAYER_COUNT];
    SCROLL_LOOP scrollLoop[LAYER_COUNT];
    int32_t moveX[LAYER_COUNT];
    int32_t moveY[LAYER_COUNT];
    int16_t angle[LAYER_COUNT];
    float zoomX[LAYER_COUNT];
    float zoomY[LAYER_COUNT];
    ZOOM_ANCHOR zoomAnchor[LAYER_COUNT];
    ROTATION_CENTRE rotationCentre[LAYER_COUNT];
    ANIM_MODE animMode[LAYER_COUNT];
    uint8_t animDelay[LAYER_COUNT];
    float orbitStep[LAYER_COUNT];
    int16_t orbitTilt[LAYER_COUNT];
    int16_t orbitRadiusX[LAYER_COUNT];
    int16_t orbitRadiusY[LAYER_COUNT];
    float orbitAngle[LAYER_COUNT];
    int16_t rainDrops[LAYER_COUNT];
    int16_t rainAngle[LAYER_COUNT];
    uint8_t rainDelay[LAYER_COUNT];
    int32_t rainColour[LAYER_COUNT];
};

#pragma pack(pop)

using tagLAYER_STATE = LayerArrays<64>;
using tagBACKLOG_LAYERS = LayerArrays<32>;

} // namespace velto
