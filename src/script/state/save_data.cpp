/*
 * Fixes the byte layout of the game-state block at compile time and supplies the operations on it:
 * initialising, summing, repairing what a file held, moving through the backlog ring and restoring
 * flags. The running game's block is initialised during static initialisation, and further blocks
 * come from NewSaveData in the same state. MakeSafe works from the block down through its windows,
 * layers, sounds and backlog entries. It belongs after the raw bytes have been read and before
 * anything uses them as indices, enums or text.
 */
#include "script/state/save_data.h"

#include "data/read_list.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace velto {

static_assert(std::endian::native == std::endian::little, "save files are little-endian images of the block");
// The block is cleared with memset and handled as plain bytes, which is only valid while no member
// gains a constructor, destructor or copy of its own that does work.
static_assert(std::is_trivially_copyable_v<tagSAVE_DATA>);

// Stops the build when a field moves. Inserting, widening or reordering a member would shift
// everything behind it and make existing save files unreadable.
#define PIN(record, field, offset) static_assert(offsetof(record, field) == (offset))

// The 256 backlog entries of 4235 bytes start at 4003 and end at 1,088,163; three window
// definitions of 104 bytes follow, which makes 1,088,475.
static_assert(sizeof(tagSAVE_DATA) == 1'088'475);
PIN(tagSAVE_DATA, checksum, 0);
PIN(tagSAVE_DATA, version, 4);
PIN(tagSAVE_DATA, scriptName, 8);
PIN(tagSAVE_DATA, variables, 72);
PIN(tagSAVE_DATA, flags, 176);
PIN(tagSAVE_DATA, layers.name, 2224);
PIN(tagSAVE_DATA, layers.x, 2736);
PIN(tagSAVE_DATA, layers.y, 2768);
PIN(tagSAVE_DATA, layers.brightness, 2800);
PIN(tagSAVE_DATA, layers.alpha, 2808);
PIN(tagSAVE_DATA, layers.scrollLoop, 2816);
// The enums before this take one byte for each layer, 2816 + 8 = 2824, so their uint8_t base is
// part of the format.
PIN(tagSAVE_DATA, layers.moveX, 2824);
PIN(tagSAVE_DATA, layers.moveY, 2856);
PIN(tagSAVE_DATA, layers.angle, 2888);
PIN(tagSAVE_DATA, layers.zoomX, 2904);
PIN(tagSAVE_DATA, layers.zoomY, 2936);
PIN(tagSAVE_DATA, layers.zoomAnchor, 2968);
PIN(tagSAVE_DATA, layers.rotationCentre, 2976);
PIN(tagSAVE_DATA, layers.animMode, 2984);
PIN(tagSAVE_DATA, layers.animDelay, 2992);
PIN(tagSAVE_DATA, layers.orbitStep, 3000);
PIN(tagSAVE_DATA, layers.orbitTilt, 3032);
PIN(tagSAVE_DATA, layers.orbitRadiusX, 3048);
PIN(tagSAVE_DATA, layers.orbitRadiusY, 3064);
PIN(tagSAVE_DATA, layers.orbitAngle, 3080);
PIN(tagSAVE_DATA, layers.rainDrops, 3112);
PIN(tagSAVE_DATA, layers.rainAngle, 3128);
PIN(tagSAVE_DATA, layers.rainDelay, 3144);
PIN(tagSAVE_DATA, layers.rainColour, 3152);
PIN(tagSAVE_DATA, pan, 3184);
PIN(tagSAVE_DATA, sounds.bgm, 3186);
PIN(tagSAVE_DATA, sounds.se.name, 3250);
PIN(tagSAVE_DATA, sounds.se.loop, 3314);
PIN(tagSAVE_DATA, sounds.seBgm.name, 3318);
PIN(tagSAVE_DATA, sounds.seBgm.loop, 3382);
PIN(tagSAVE_DATA, sounds.sex.name, 3386);
PIN(tagSAVE_DATA, sounds.sex.loop, 3450);
PIN(tagSAVE_DATA, voice, 3454);
PIN(tagSAVE_DATA, messageIndex, 3518);
PIN(tagSAVE_DATA, window, 3522);
PIN(tagSAVE_DATA, choiceWindow.picture, 3626);
PIN(tagSAVE_DATA, choiceWindow.x, 3690);
PIN(tagSAVE_DATA, choiceWindow.y, 3694);
// Width and height are not pinned themselves, but the gap of 12 bytes after `y` holds them in
// place.
PIN(tagSAVE_DATA, choiceWindow.textDx, 3706);
PIN(tagSAVE_DATA, choiceWindow.textDy, 3710);
PIN(tagSAVE_DATA, choiceWindow.xStep, 3722);
PIN(tagSAVE_DATA, choiceWindow.yStep, 3726);
PIN(tagSAVE_DATA, choiceWindow.pictureDx, 3730);
PIN(tagSAVE_DATA, choiceWindow.pictureDy, 3734);
PIN(tagSAVE_DATA, comment, 3738);
PIN(tagSAVE_DATA, backlog.index, 3994);
PIN(tagSAVE_DATA, backlog.wrapped, 3998);
// At an odd offset, since `wrapped` is a single byte and the records are packed without padding.
PIN(tagSAVE_DATA, backlog.count, 3999);
PIN(tagSAVE_DATA, backlog.entries, 4003);
PIN(tagSAVE_DATA, WindowDefs, 1'088'163);

static_assert(sizeof(tagBACKLOG_ENTRY) == 4235);
PIN(tagBACKLOG_ENTRY, messageIndex, 0);
PIN(tagBACKLOG_ENTRY, speaker, 4);
PIN(tagBACKLOG_ENTRY, text, 36);
PIN(tagBACKLOG_ENTRY, variables, 1060);
PIN(tagBACKLOG_ENTRY, flags, 1164);
PIN(tagBACKLOG_ENTRY, layers.name, 3212);
PIN(tagBACKLOG_ENTRY, layers.x, 3468);
PIN(tagBACKLOG_ENTRY, layers.rainColour, 3884);
PIN(tagBACKLOG_ENTRY, pan, 3916);
PIN(tagBACKLOG_ENTRY, scriptName, 3918);
PIN(tagBACKLOG_ENTRY, sounds.bgm, 3950);
PIN(tagBACKLOG_ENTRY, sounds.se.name, 3982);
PIN(tagBACKLOG_ENTRY, sounds.se.loop, 4014);
PIN(tagBACKLOG_ENTRY, sounds.seBgm.name, 4018);
PIN(tagBACKLOG_ENTRY, sounds.seBgm.loop, 4050);
PIN(tagBACKLOG_ENTRY, sounds.sex.name, 4054);
PIN(tagBACKLOG_ENTRY, sounds.sex.loop, 4086);
PIN(tagBACKLOG_ENTRY, voice, 4090);
PIN(tagBACKLOG_ENTRY, windowPicture, 4154);
PIN(tagBACKLOG_ENTRY, reserved, 4218);
PIN(tagBACKLOG_ENTRY, windowX, 4226);
PIN(tagBACKLOG_ENTRY, windowY, 4230);
PIN(tagBACKLOG_ENTRY, startsPage, 4234);

static_assert(sizeof(tagWINDOW_DEF) == 104);
PIN(tagWINDOW_DEF, x, 64);
PIN(tagWINDOW_DEF, y, 68);
PIN(tagWINDOW_DEF, width, 72);
PIN(tagWINDOW_DEF, height, 76);
PIN(tagWINDOW_DEF, pictureDx, 80);
PIN(tagWINDOW_DEF, pictureDy, 84);
PIN(tagWINDOW_DEF, textDx, 88);
PIN(tagWINDOW_DEF, textDy, 92);
PIN(tagWINDOW_DEF, columns, 96);
PIN(tagWINDOW_DEF, rows, 100);

#undef PIN

namespace {

/// Far beyond any screen, yet small enough that sums of a few never overflow.
constexpr int32_t MAX_WINDOW_MEASURE = 16384;

// Enum bytes are unsigned, so one comparison is enough: a scroll loop of 7 becomes NOLOOP. `last`
// must name the highest enumerator, so adding one to an enum means changing the call too.
template <typename Enum>
Enum KnownOrFirst(Enum value, Enum last)
{
    return value <= last ? value : Enum{};
}

// Replaces NaN and both infinities. A finite value passes, however large.
float FiniteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

template <size_t NameSize>
void MakeSafe(LayerArrays<NameSize>& layers)
{
    // Supplies the fallbacks of a reset layer: zoom 1, orbit step 0 and orbit angle 90.
    const LayerRecord reset;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        layers.name[i].Terminate();
        layers.scrollLoop[i] = KnownOrFirst(layers.scrollLoop[i], SCROLL_LOOP::LOOP_X);
        layers.zoomAnchor[i] = KnownOrFirst(layers.zoomAnchor[i], ZOOM_ANCHOR::OBJECT_CENTER);
        layers.rotationCentre[i] = KnownOrFirst(layers.rotationCentre[i], ROTATION_CENTRE::DISPLAY_CENTER);
        layers.animMode[i] = KnownOrFirst(layers.animMode[i], ANIM_MODE::LOOP);
        layers.zoomX[i] = FiniteOr(layers.zoomX[i], reset.zoomX);
        layers.zoomY[i] = FiniteOr(layers.zoomY[i], reset.zoomY);
        layers.orbitStep[i] = FiniteOr(layers.orbitStep[i], reset.orbitStep);
        layers.orbitAngle[i] = FiniteOr(layers.orbitAngle[i], reset.orbitAngle);
    }
}

// Only the four names are touched; the loop numbers stay as they were read.
template <size_t NameSize>
void MakeSafe(SoundState<NameSize>& sounds)
{
    for (FixedText<NameSize>* name : {&sounds.bgm, &sounds.se.name, &sounds.seBgm.name, &sounds.sex.name})
        name->Terminate();
}

void MakeSafe(tagWINDOW_DEF& window)
{
    // Takes its argument by value because std::clamp wants references, which must not be bound to
    // packed fields. -5 becomes 0 and 100000 becomes 16384.
    const auto usable = [](int32_t measure) { return std::clamp(measure, 0, MAX_WINDOW_MEASURE); };
    window.picture.Terminate();
    window.width = usable(window.width);
    window.height = usable(window.height);
    window.columns = usable(window.columns);
    window.rows = usable(window.rows);
}

// An index outside the range falls back to the script's first position.
int32_t UsableMessageIndex(int32_t index)
{
    return index >= 0 && index < VOICE_POS_MAX ? index : 0;
}

void MakeSafe(tagBACKLOG_ENTRY& entry)
{
    entry.messageIndex = UsableMessageIndex(entry.messageIndex);
    entry.speaker.Terminate();
    entry.text.Terminate();
    entry.scriptName.Terminate();
    entry.voice.Terminate();
    entry.windowPicture.Terminate();
    MakeSafe(entry.layers);
    MakeSafe(entry.sounds);
}

// Each place takes two flags: Right is number 2, so its x lies in flags 2028 and 2029.
int CharaPlaceFlag(CharaPlace place)
{
    return FLAG_DEF_SP + 2 * static_cast<int>(place);
}

} // namespace

// Aligned so that the variables and the layer records, at least, lie where the processor likes them.
alignas(8) tagSAVE_DATA SaveData;
// The comma expression exists for its side effect: it runs InitSaveData once at start-up and then
// yields true.
[[maybe_unused]] static const bool SaveDataInitialised = (InitSaveData(SaveData), true);

// Moves on to the next slot, going from 255 back to 0. `count` stops at BACKLOG_SIZE, from where
// on each new message overwrites the oldest.
void tagBACKLOG::Advance()
{
    if (++index == BACKLOG_SIZE) {
        index = 0;
        wrapped = 1;
    }
    if (count < BACKLOG_SIZE)
        ++count;
}

void tagBACKLOG::StepBack(int entryCount)
{
    // The unary plus makes a temporary copy, since std::min takes references and `count` is
    // packed. The limit keeps `count` from going below 0.
    const int dropped = std::min<int>(entryCount, +count);
    // The mask also wraps negative results: from index 2, dropping 5 gives -3, which becomes 253.
    index = (index - dropped) & (BACKLOG_SIZE - 1);
    count -= dropped;
    wrapped = 0;
}

void tagBACKLOG::Rewind()
{
    index = 0;
    wrapped = 0;
    count = 0;
}

// Copies flags 0 to 1023 and 2021 to 2047. Those from 1024 to 2020 keep their live values, while
// engine flags such as FLAG_READ_MODE return to the earlier state.
void tagSAVE_DATA::TakeFlagsKeepingUnlocks(const uint8_t (&earlier)[SCRIPT_FLAGS])
{
    std::copy_n(earlier, FLAG_PERSISTENT_FIRST, flags);
    std::copy(earlier + FLAG_KEEP_LAST + 1, std::end(earlier), flags + FLAG_KEEP_LAST + 1);
}

int16_t tagSAVE_DATA::CharaX(CharaPlace place) const
{
    // Copied bytewise because the flags are a byte array with no promise of alignment. The low
    // byte comes first: an x of 300 is stored as 44 and 1.
    int16_t x = 0;
    std::memcpy(&x, &flags[CharaPlaceFlag(place)], sizeof x);
    return x;
}

void tagSAVE_DATA::SetCharaX(CharaPlace place, int16_t x)
{
    std::memcpy(&flags[CharaPlaceFlag(place)], &x, sizeof x);
}

void InitSaveData(tagSAVE_DATA& block)
{
    std::memset(&block, 0, sizeof block);
    block.version = SAVE_DATA_VERSION;
    block.scriptName = TOP_SCRIPT_NAME;
    // Zeroed bytes are not a reset layer: Set also brings in defaults such as zoom 1, animation
    // delay 1 and orbit angle 90. Only brightness and alpha start at 0 here.
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        block.layers.Set(layer, {.brightness = 0, .alpha = 0});
}

std::unique_ptr<tagSAVE_DATA> NewSaveData()
{
    // Skips the zeroing that make_unique would do, as InitSaveData clears the block anyway.
    auto block = std::make_unique_for_overwrite<tagSAVE_DATA>();
    InitSaveData(*block);
    return block;
}

// Leaving out the checksum's own four bytes makes the result independent of what is stored there.
// Any later change to the block makes the sum stale, so it has to be computed last. Even with all
// bytes at 255 the sum is about 278 million and cannot overflow.
uint32_t ComputeChecksum(const tagSAVE_DATA& block)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
    return std::accumulate(bytes + sizeof block.checksum, bytes + sizeof block, uint32_t{0});
}

void MakeSafe(tagSAVE_DATA& block)
{
    block.scriptName.Terminate();
    block.voice.Terminate();
    block.comment.Terminate();
    block.choiceWindow.picture.Terminate();
    block.messageIndex = UsableMessageIndex(block.messageIndex);
    MakeSafe(block.layers);
    MakeSafe(block.sounds);
    MakeSafe(block.window);
    for (tagWINDOW_DEF& window : block.WindowDefs)
        MakeSafe(window);

    // The ring relies on an index of 0 to 255: 256 from a file becomes 0, and -1 becomes 255.
    block.backlog.index &= BACKLOG_SIZE - 1;
    block.backlog.count = std::clamp(+block.backlog.count, 0, BACKLOG_SIZE);
    // Covers all 256 slots, not just the `count` that are in use.
    for (tagBACKLOG_ENTRY& entry : block.backlog.entries)
        MakeSafe(entry);
}

} // namespace velto
