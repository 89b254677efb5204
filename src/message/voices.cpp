// A voice command stands before every message. It gives the message its number among the read marks, opens
// its backlog entry, and plays the speakers' voices.
#include "data/data_file.h"
#include "data/numbers.h"
#include "data/read_list.h"
#include "display/display.h"
#include "message/window_parts.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <utility>

namespace velto {
namespace {

/// `reported` keeps a script with too many messages from saying so at every one.
void NumberMessage(CScript& script, bool& reported)
{
    const int index =
        script.State->flags[FLAG_READ_MODE] ? 0 : ReadList.FindIndex(script.FileName, script.StatementPos);
    script.State->messageIndex = std::max(index, 0);
    if (index < 0 && !std::exchange(reported, true))
        script.ScriptError("vo が１スクリプト中の制限 4096 を越えました\nファイルを分割して下さい"_sj);
}

/// Script writers mark a voice that is not recorded yet with a plus or a blank.
bool IsProvisional(std::string_view names)
{
    return names.find_first_of("+ ") != std::string_view::npos;
}

/// Once the player has chosen a name, the "-2" take is preferred: it does not call the hero by the default
/// one.
std::string VoicePath(std::string_view name)
{
    if (!Options.User.Name.empty()) {
        if (std::string take = SoundPath(std::string(name) + "-2"); DataFileExists(take))
            return take;
    }
    return SoundPath(name);
}

void CheckVoiceFiles(CScript& script, std::string_view names)
{
    if (IsProvisional(names))
        return;
    for (const std::string_view name : Split(names, ':')) {
        if (!script.FileExists(VoicePath(name)))
            SilentAutoClick = Shell->CmNoVoiceAutoClick.Checked = false;
    }
}

/// A game that lists no characters plays every voice; one that does plays only theirs. A character without
/// prefixes ends the list, and stands for everybody else.
int CharacterVolume(std::string_view voice)
{
    if (CharaVoiceTable.empty() || CharaVoiceTable.front().prefixes.empty())
        return 255;
    const std::string_view prefix = voice.substr(0, CHARACTER_PREFIX_BYTES);
    for (const tagCHARA_VOICE& character : CharaVoiceTable) {
        if (character.prefixes.empty() || std::ranges::count(character.prefixes, prefix) != 0)
            return character.voiceOn ? character.volume : 0;
    }
    return 0;
}

/// Loads all before it starts any, so that a chorus begins together.
void PlayVoiceList(std::string_view names)
{
    int count = 0;
    for (const std::string_view name : Split(names, ':')) {
        const int volume = Options.Volume.Voice * std::max(CharacterVolume(name), 0) >> 8;
        const std::string path = VoicePath(name);
        if (volume <= 0 || count == VOICE_CHANNELS || !DataFileExists(path))
            continue;
        CDSB& channel = *SoundChannels[SOUND_CH_VOICE + count++];
        channel.Load(path);
        channel.SetVolume(volume);
    }
    for (int i = 0; i < count; ++i)
        SoundChannels[SOUND_CH_VOICE + i]->Play(false);
}

/// The pan that brings the speaker to the middle.
int PanToSpeaker(const CScript& script, std::string_view names)
{
    for (int layer = LAYER_CHARA1; layer <= LAYER_CHARA3 && !IsProvisional(names); ++layer) {
        if (IsSameCharacter(script.State->layers.name[layer], names))
            return -script.LayerSprite(layer).GetX();
    }
    return 0;
}

void PanView(CScript& script, CScript::Voice kind, std::string_view argument)
{
    constexpr int DEFAULT_PAN_FRAMES = 20;

    const bool toNumber = kind == CScript::Voice::PanOnly;
    if (script.JumpMode) {
        Dib->SetPan(toNumber ? script.EvalExpr(argument) : 0);
    } else if (Options.Display.VoicePan && (toNumber || kind == CScript::Voice::TurnToSpeaker)) {
        const int target = toNumber ? script.EvalExpr(argument) : PanToSpeaker(script, argument);
        Dib->SetPanTarget(target);
        Dib->SetPanStep(
            Divide(target - Dib->GetPan(), VoicePanFrames > 0 ? VoicePanFrames : DEFAULT_PAN_FRAMES));
    }
    script.State->pan = static_cast<int16_t>(Dib->GetPanTarget());
}

/// With `Volume.SexOff` that channel stays silent after a voice, until a message comes that has none.
void ResumeSexChannel()
{
    constexpr int FADE_IN_STEP = 3;
    CDSB& channel = *SoundChannels[SOUND_CH_SEX];
    if (Options.Volume.SexOff && Options.Volume.SeXOn && channel.GetFadeStep() == 0)
        channel.SetFade(Options.Volume.SeX, 0, FADE_IN_STEP);
}

} // namespace

bool CScript::CmdVo(Voice kind)
{
    const bool numbered = kind == Voice::Message || kind == Voice::TurnToSpeaker;
    if (numbered)
        NumberMessage(*this, VoLimitReported);
    const std::string names = Arguments(*this).Word();
    if (names.empty())
        ResumeSexChannel();

    if (numbered || kind == Voice::Unnumbered) {
        State->voice = names;
        if (StopAtUnreadMessage() && Options.Select.Unread && JumpStopLine == 0)
            EndJumpMode();
        OpenBacklogEntry();
    }
    ShowFaceWindow(names);
    PanView(*this, kind, names);
    ClearNamePlate();
    if (JumpMode || BacklogJumped)
        return true;

    if (!names.empty())
        PlayVoice(names);
    else if (!Options.Voice.Next)
        StopVoices(true);

    VoiceHideActive =
        Options.Window.VoiceHide && !names.empty() && SoundChannels[SOUND_CH_VOICE]->IsPlaying();
    if (VoiceHideActive)
        ShowSprites(SPR_WINDOW, false);
    else
        ShowWindowSprites();
    return true;
}

bool CScript::CmdVoSel()
{
    NumberMessage(*this, VoSelLimitReported);
    Arguments(*this).Word(); // The number of choices, which only the loader needs.
    State->voice.Clear();
    Sprites[SPR_FACE]->Release();
    return true;
}

bool CScript::CmdPanWait()
{
    if (JumpMode)
        return true;
    while (Dib->GetPanStep() != 0 && Update() && !Shell->IsLeaving() && !IsCutShort())
        RenderFrame();
    Dib->SetPan(Dib->GetPanTarget());
    return true;
}

void CScript::PlayVoice(std::string_view names)
{
    if (names.empty())
        return;
    if (VoiceCheck && !BacklogOpen)
        CheckVoiceFiles(*this, names);

    const bool hurrying = IsInputHeld(INPUT_SKIP) || SkipMode || (AutoMode && Options.Skip.Voice);
    if (!hurrying && Options.Volume.VoOn)
        PlayVoiceList(names);
}

} // namespace velto
