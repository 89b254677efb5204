// The music's keywords: the bgm family and its loop points.
#include "data/numbers.h"
#include "script/arguments.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/channels.h"
#include "sound/commands/loop_word.h"

namespace velto {
namespace {

// Added to the fade level at each update, so a level of 255 takes 128 updates to reach 0 and
// release the channel.
constexpr int MUSIC_FADE_STEP = -2;

struct MusicRequest {
    std::string name;
    LoopWord loopWord;
    bool withLoopPoint = false;
    std::string start = "0"; ///< In seconds: an expression, or a number with a fraction.
};

// A start with a point is read as a plain number, so "1.5" gives 264600; without one it is a
// script expression, and "2" gives 352800. The 64-bit product keeps long starts from overflowing
// an int.
int64_t StartOffset(CScript& script, std::string_view start)
{
    if (start.find('.') != std::string_view::npos)
        return Truncate(ParseDecimal(start) * SOUND_BYTES_PER_SECOND);
    return int64_t{script.EvalExpr(start)} * SOUND_BYTES_PER_SECOND;
}

void StopMusic(bool fade)
{
    if (fade)
        SoundChannels[SOUND_CH_BGM]->StartFade(Options.Volume.Bgm, MUSIC_FADE_STEP);
    else
        SoundChannels[SOUND_CH_BGM]->Release();
}

bool ChangeMusic(CScript& script, const MusicRequest& request)
{
    const auto& [name, loopWord, withLoopPoint, start] = request;
    LookupBgmLoopPoint(withLoopPoint, name);
    script.UnlockDefCg(name);
    // This is recorded before the jump-mode exit so that a skipped command still leaves its music
    // in the state. Outside a jump, music that does not loop is recorded as an empty name.
    script.State->sounds.bgm = script.JumpMode || loopWord.Loops() ? name : "";
    if (script.JumpMode)
        return true;
    if (name.empty()) {
        StopMusic(loopWord.FadesOut());
        return true;
    }
    const std::string path = SoundPath(name);
    if (!script.FileExists(path))
        return true;
    if (!loopWord.SuitsSound())
        return script.ParamError(loopWord.text);
    PlayMusic(path, loopWord.Loops() && !BgmLoopEnabled, StartOffset(script, start));
    return true;
}

} // namespace

bool CScript::CmdBgm(Repeat repeat)
{
    Arguments args(*this);
    // Braces evaluate left to right, which makes the name the first word taken from the arguments
    // and leaves what follows to LoopWord.
    return ChangeMusic(*this, {args.Word(), LoopWord::For(repeat, args), repeat == Repeat::FromLoopPoint});
}

bool CScript::CmdBgmEx(Repeat repeat)
{
    Arguments args(*this);
    MusicRequest request{args.Word(), LoopWord::For(repeat, args)};
    if (std::string start = args.Word(); !start.empty())
        request.start = std::move(start);
    return ChangeMusic(*this, request);
}

bool CScript::CmdBgmStop(bool fade)
{
    // The name stays empty, which sends ChangeMusic to its stopping branch.
    return ChangeMusic(*this, {.loopWord = LoopWord::ForStop(fade)});
}

bool CScript::CmdBgmLoopSet()
{
    Arguments args(*this);
    const std::string rowText = args.Word();
    const std::string name = args.Word();
    const std::string offset = args.Word();
    const int row = EvalExpr(rowText);
    // Rows count from 1 in the script, so row 1 fills entry 0.
    if (row < 1 || row > std::ssize(BGM_LOOP_TABLE))
        return ParamError(rowText);
    const int32_t bytes = offset.starts_with("0x") ? ParseInt(offset.substr(2), 16) : ParseInt(offset);
    BGM_LOOP_TABLE[row - 1] = {name, static_cast<uint32_t>(bytes)};
    return true;
}

} // namespace velto
