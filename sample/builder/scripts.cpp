// The script language has no way to share lines between files, so the sources use fields for that.
#include "assets.h"
#include "authoring/script_writer.h"
#include "score.h"
#include "settings/game_profile.h"
#include "sources.h"

namespace velto::sample {

void AddScripts(Assets& assets)
{
    // A piece's name stands for its loop point, which counts bytes of 16-bit stereo sound.
    Fields fields{{"layout", ReadSource("scripts/layout.txt")}};
    for (const tagMUSIC_ENTRY& piece : MusicRoomTable)
        fields[piece.name] =
            std::to_string(Sound::FramesIn(ReadScore(piece.name).loopStart) * 2 * sizeof(int16_t));

    // Made at once, since the conversion to Shift-JIS serves one thread only.
    for (const auto& path : ListSources("scripts", ".scr")) {
        Bytes script = authoring::MakeScript(ReadSource(path, fields), Profile.ScriptKey);
        assets.push_back({path.filename().string(), [file = std::move(script)] { return file; }});
    }
}

} // namespace velto::sample
