/*
 * Looks up where a piece of music repeats and, step by step, has the music channel go on from
 * there.
 */
#include "sound/bgm_loop.h"

#include "data/text.h"
#include "settings/options.h"
#include "sound/channels.h"

namespace velto {
namespace {

uint32_t OffsetInTable(std::string_view name)
{
    for (const BgmLoopPoint& row : BGM_LOOP_TABLE) {
        if (row.name == "NULL")
            break;
        if (EqualsNoCase(row.name, name))
            return row.offset;
    }
    return 0;
}

} // namespace

std::array<BgmLoopPoint, 20> BGM_LOOP_TABLE;

void LookupBgmLoopPoint(bool enable, std::string_view name)
{
    // Without a name there is no music to repeat, so the flag goes off whatever the caller asked.
    BgmLoopEnabled = enable && !name.empty();
    BgmLoopOffset = BgmLoopEnabled ? OffsetInTable(name) : 0;
}

void KeepMusicLooping()
{
    CDSB& music = *SoundChannels[SOUND_CH_BGM];
    if (BgmLoopEnabled && Options.Volume.BgmOn)
        music.RepeatFrom(BgmLoopOffset);
    else
        music.PlayOut();
}

} // namespace velto
