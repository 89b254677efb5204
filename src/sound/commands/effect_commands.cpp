// The sound effects' keywords, waiting for a sound, and bringing recorded sounds back.
#include "script/arguments.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/channels.h"
#include "sound/commands/loop_word.h"

namespace velto {
namespace {

constexpr int EFFECT_FADE_STEP = -2;
constexpr int SEX_FADE_STEP = -5;

// Gives a reference into the state, so callers change the record itself. Any channel other than
// the first two falls through to `sex`, so pass only the three effect channels.
EffectSound<64>& EffectRecord(tagSAVE_DATA& state, int channel)
{
    auto& sounds = state.sounds;
    return channel == SOUND_CH_SE ? sounds.se : channel == SOUND_CH_SE_BGM ? sounds.seBgm : sounds.sex;
}

void RecordEffect(tagSAVE_DATA& state, int channel, std::string_view name, bool loop)
{
    EffectRecord(state, channel).name = name;
    EffectRecord(state, channel).loop = loop;
}

/// Only the ordinary effect can be cut off; the other two channels always fade.
void StopEffect(int channel, bool fade)
{
    CDSB& sound = *SoundChannels[channel];
    // While the channel's switch is off EffectVolume is 0, and there is nothing to fade from.
    const bool isSex = channel == SOUND_CH_SEX;
    if (channel == SOUND_CH_SE && !fade)
        sound.Release();
    else if (isSex ? Options.Volume.SeXOn : Options.Volume.SeOn)
        sound.StartFade(EffectVolume(channel), isSex ? SEX_FADE_STEP : EFFECT_FADE_STEP);
}

// CmdSe fails the keyword only on BadParameter, and CmdSeAndWait waits only after Started.
enum class Outcome { Started, NothingToPlay, BadParameter };

Outcome ChangeEffect(CScript& script, int channel, const std::string& name, const LoopWord& loopWord)
{
    // Recorded before any test, so the state names the right sound even when a jump passes over
    // the playing. An empty name clears the record.
    RecordEffect(*script.State, channel, name, loopWord.Loops());
    if (name.empty()) {
        StopEffect(channel, loopWord.FadesOut());
        return Outcome::NothingToPlay;
    }
    const std::string path = SoundPath(name);
    // Neither case is an error. Since this test comes first, a bad loop word goes unreported
    // during a jump or without a file.
    if (script.JumpMode || !script.FileExists(path))
        return Outcome::NothingToPlay;
    // "FADE_OUT" suits only a stop, so together with a name it is refused here like any unknown
    // word.
    if (!loopWord.SuitsSound()) {
        script.ParamError(loopWord.text);
        return Outcome::BadParameter;
    }
    PlaySound(channel, path, EffectVolume(channel), loopWord.Loops());
    return Outcome::Started;
}

void RestoreMusic(const std::string& name, bool loop)
{
    // Restored music always repeats from its loop point, which is its beginning unless the script set one.
    LookupBgmLoopPoint(loop, name);
    // The channel's own loop flag stays off, because KeepMusicLooping does the repeating from
    // BgmLoopOffset.
    PlayMusic(SoundPath(name), false);
}

} // namespace

bool CScript::CmdSe(int channel, Repeat repeat)
{
    Arguments args(*this);
    // The name must be taken before LoopWord::For, which may read the next word from the same
    // arguments.
    const std::string name = args.Name();
    return ChangeEffect(*this, channel, name, LoopWord::For(repeat, args)) != Outcome::BadParameter;
}

bool CScript::CmdSeAndWait()
{
    if (ChangeEffect(*this, SOUND_CH_SE, Arguments(*this).Name(), {LoopWord::ONCE}) == Outcome::Started)
        CmdSoundWait(SOUND_CH_SE, false);
    return true;
}

bool CScript::CmdSeStop(bool fade)
{
    // The empty name leads ChangeEffect to clear the record and call StopEffect.
    ChangeEffect(*this, SOUND_CH_SE, "", LoopWord::ForStop(fade));
    return true;
}

bool CScript::CmdSoundWait(int channel, bool clickEnds)
{
    if (JumpMode)
        return true;
    // PollFrame stands first, so at least one frame passes even if the sound has already ended.
    while (!PollFrame() && SoundChannels[channel]->IsPlaying() && !IsInputHeld(INPUT_SKIP)) {
        if (clickEnds && TakeInput(INPUT_DECIDE)) {
            // Tells the script that a click ended the wait. Nothing here sets the variable back
            // when the sound ends by itself.
            State->SetVariable('C', 1);
            break;
        }
        if (SkipMode || CheckClickCancel())
            break;
    }
    return true;
}

void CScript::RestoreSoundChannel(int channel, std::string_view name, bool loop)
{
    // The name may be the very field that is written here.
    const std::string sound(name);
    int volume = 0;
    // The music's volume disregards BgmOn, since PlayMusic looks at that switch itself and still
    // loads the music. For voices and effects a switch that is off gives 0.
    if (channel == SOUND_CH_BGM) {
        State->sounds.bgm = sound;
        volume = Options.Volume.Bgm;
    } else if (channel == SOUND_CH_VOICE) {
        State->voice = sound;
        volume = Options.Volume.VoOn ? Options.Volume.Voice : 0;
    } else {
        RecordEffect(*State, channel, sound, loop);
        volume = EffectVolume(channel);
    }

    // The record above is already written, so a sound muted by the settings remains in the state
    // although its channel is emptied.
    if (sound.empty() || volume == 0)
        SoundChannels[channel]->Release();
    else if (channel == SOUND_CH_BGM)
        RestoreMusic(sound, loop);
    else
        PlaySound(channel, SoundPath(sound), volume, loop);
}

void CScript::RestoreSounds()
{
    // No loop flag is recorded for music, so it is restored as looping.
    RestoreSoundChannel(SOUND_CH_BGM, State->sounds.bgm, true);
    for (const int channel : {SOUND_CH_SE, SOUND_CH_SE_BGM, SOUND_CH_SEX}) {
        const EffectSound<64> record = EffectRecord(*State, channel);
        RestoreSoundChannel(channel, record.name, record.loop != 0);
    }
}

} // namespace velto
