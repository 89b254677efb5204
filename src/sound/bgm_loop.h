// Loop points: music with an introduction goes on, when it ends, at a place after that introduction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velto {

struct BgmLoopPoint {
    std::string name;    ///< "NULL" hides the rows after it.
    uint32_t offset = 0; ///< In bytes of decoded sound.
};

/// Filled by scripts, and kept until the program ends.
extern std::array<BgmLoopPoint, 20> BGM_LOOP_TABLE;

inline bool BgmLoopEnabled = false;
inline uint32_t BgmLoopOffset = 0;

/// Sets the two above for the music of that name. Music that is not in the table repeats from its beginning.
void LookupBgmLoopPoint(bool enable, std::string_view name);

/// For every step: while the loop point is enabled and `Volume.BgmOn`, music that has stopped starts again at
/// the offset, and music that ends before the next step goes on there without a gap.
void KeepMusicLooping();

} // namespace velto
