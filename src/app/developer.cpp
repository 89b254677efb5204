// The script writer's commands, and files dropped on the window.
#include "settings/developer.h"
#include "app/editor.h"
#include "app/failure.h"
#include "app/main_form.h"
#include "data/file.h"
#include "display/sprite.h"
#include "script/script.h"
#include "settings/dialogs/dialogs.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <charconv>

namespace velto {
namespace {

constexpr size_t COPIED_TEXT_MAX = 4095;
constexpr size_t COPIED_LINE_MAX = 1023;
constexpr std::string_view SCRIPT_EXTENSION = ".scr";

std::string RunningPlace()
{
    const CScript& script = RunningScript();
    return Format("%s (%d)", script.State->scriptName.View(), script.Line);
}

/// Only those that are complete.
std::vector<std::string> MessageLines()
{
    const std::string text = RunningScript().GetMessageText();
    const std::vector<std::string_view> pieces = Split(text, '\n');
    // The piece after the last line break is still being written and is dropped: "a\nb" gives just
    // "a". This needs at least one piece from Split, even for an empty text.
    return {pieces.begin(), pieces.end() - 1};
}

std::string LayerPicture(int layer)
{
    return std::string(RunningScript().State->layers.name[layer].View());
}

// The whole text must be a number that fits an int: "+12" gives 12, but "12a" gives nothing.
// `from_chars` accepts a minus but no plus, so the plus is taken off first.
std::optional<int> ParseWholeNumber(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int number = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc{} && result.ptr == end ? std::optional(number) : std::nullopt;
}

// The goal is set before jump mode starts, so the jump has it from the beginning.
void JumpToLine(int line)
{
    JumpStopLine = line;
    RunningScript().StartJumpMode();
}

void ShowDroppedPicture(std::string_view path)
{
    // The other character layers and the snapshot go away, so that they don't stand around or over
    // the dropped picture.
    ReleaseSprites({SPR_CHARA1_BEHIND, SPR_CHARA3, SPR_CHARA1, SPR_CHARA4, SPR_SNAPSHOT});
    Sprites[SPR_CHARA2]->LoadImage(path);
}

} // namespace

void TMainForm::MnNowLineClick()
{
    const tagSAVE_DATA& state = *RunningScript().State;
    DebugReport report{.place = RunningPlace(), .lines = MessageLines()};
    // The size of `report.pictures` sets how many layers are read, so it must not exceed the
    // layers in the saved state.
    for (int layer = 0; std::string & picture : report.pictures)
        picture = LayerPicture(layer++);
    report.bgm = state.sounds.bgm.View();
    report.se = state.sounds.se.name.View();
    report.voice = state.voice.View();
    report.sex = state.sounds.sex.name.View();
    ShowDebugForm(report);
}

void TMainForm::MnDebugCopyClick()
{
    std::string text = RunningPlace() + "\r\n";
    // A long line is cut on its own first, so that it can't use up the room of the whole text.
    for (const std::string& line : MessageLines())
        text.append(CutText(line, COPIED_LINE_MAX)).append("\r\n");
    platform::SetClipboardText(CutText(text, COPIED_TEXT_MAX));
}

void TMainForm::MnGetSp3Click()
{
    // The layers go in the order 2, 1, 3, not by number.
    platform::SetClipboardText(Format("sp3_cf \"%s\" \"%s\" \"%s\"\n", LayerPicture(LAYER_CHARA2),
                                      LayerPicture(LAYER_CHARA1), LayerPicture(LAYER_CHARA3)));
}

void TMainForm::MnEditorClick()
{
    const CScript& script = RunningScript();
    const auto& editor = Options.Editor;
    // The file is the loose script in the editor's folder, not the copy in the archive. `ScrPath`
    // is joined without a separator, so it must end with one.
    const std::string file =
        Format("%s%s%s", editor.ScrPath, script.State->scriptName.View(), SCRIPT_EXTENSION);
    if (!platform::StartProgram(editor.Path, EditorArguments(editor.JumpOption, file, script.Line)))
        ReportFailure("エディタを起動できません\n"_sj + editor.Path);
}

void TMainForm::MnJumpClick()
{
    // Closing the form and leaving it blank both end here without a message.
    const std::string typed(Trim(ShowJumpForm().value_or("")));
    if (typed.empty())
        return;
    const std::optional<int> line = ParseWholeNumber(typed);
    if (!line)
        ReportFailure(Format("'%s' は整数ではありません"_sj, typed));
    else if (*line > 0)
        JumpToLine(*line);
}

void TMainForm::MnNextScrClick()
{
    if (CmNext.Enabled)
        JumpToLine(JUMP_TO_NEXT_SCRIPT);
}

void TMainForm::RefreshFlagViewer()
{
    if (DebugMode)
        RefreshFlagForm();
}

void TMainForm::ClearJumpLine()
{
    ClearJumpForm();
}

// Takes the switch itself by reference and then sets the menu ticks again, so they can't lag
// behind it.
void TMainForm::Toggle(bool& developerSwitch)
{
    developerSwitch = !developerSwitch;
    CheckDeveloperItems();
}

// The ticks are derived from the switches alone, so this can run after a change to any of them.
// Some switches have two menu items, which must agree.
void TMainForm::CheckDeveloperItems()
{
    MnDebugRoot.Checked = IgnoreBranches;
    MnDebugSelect.Checked = CmDebugSelect.Checked = AutoSelect;
    MnBackOff.Checked = BackgroundOff;
    MnVoiceChk.Checked = VoiceCheck;
    MnMakeCg.Checked = CmMakeCg.Checked = MakeCgMode;
    MnOmake.Checked = ShowAllExtras;
    CmNoVoiceAutoClick.Checked = SilentAutoClick;
    CmNewVoice.Checked = StopSkipAtNewVoice;
    CmTeisai.Checked = LayoutCheck;
}

void TMainForm::MnOmakeClick()
{
    Toggle(ShowAllExtras);
    RunningScript().RenderFrame();
}

/// Ignoring branches walks through the script archive, so there must be one.
void TMainForm::MnDebugRootClick()
{
    if (!IgnoreBranches) {
        if (!LooseFileExists("scr.chs"))
            return;
        // Ignoring branches brings automatic selection with it. It is set before Toggle so that
        // both ticks are refreshed, and it stays on when branches are followed again.
        AutoSelect = true;
    }
    Toggle(IgnoreBranches);
}

void TMainForm::MnBackOffClick()
{
    // The switch has its new value from here on, so its opposite is the visibility of the sprites.
    Toggle(BackgroundOff);
    ShowSprites({SPR_BACKGROUND, SPR_CHARA1_BEHIND, SPR_CHARA2, SPR_CHARA3, SPR_CHARA1, SPR_SCREEN.first,
                 SPR_SAVELOAD.first},
                !BackgroundOff);
    RunningScript().RenderFrame();
}

void TMainForm::MakeBackgroundNegative()
{
    if (!Sprites[SPR_BACKGROUND]->IsValid())
        return;
    const Surface picture = Sprites[SPR_BACKGROUND]->GetBitmap()->EditPixels();
    for (int y = 0; y < picture.height; ++y) {
        for (uint32_t& pixel : picture.Row(y)) {
            // The weights add up to 1, so the brightness stays within 0 to 255 and the subtraction
            // can't wrap. Pure red gives 76 and becomes grey 179, with its alpha kept.
            const auto light =
                static_cast<float>(RedOf(pixel) * 0.299 + GreenOf(pixel) * 0.587 + BlueOf(pixel) * 0.114);
            const uint32_t grey = 255 - static_cast<uint32_t>(light);
            pixel = Argb(AlphaOf(pixel), grey, grey, grey);
        }
    }
}

void TMainForm::OnFilesDropped(const std::vector<std::filesystem::path>& files)
{
    if (!started_)
        return;
    // Files are handled in turn and other kinds are passed over. Of several scripts, the last that
    // can be read is the one that restarts.
    for (const std::filesystem::path& file : files) {
        const std::string path = platform::AdmitHostPath(file);
        if (EndsWithNoCase(path, SCRIPT_EXTENSION))
            DropScript(path, ToSjis(file.stem().string()));
        else if (EndsWithNoCase(path, ".wav"))
            PlaySound(SOUND_CH_VOICE, path, Options.Volume.Voice);
        else if (EndsWithNoCase(path, ".bmp") || EndsWithNoCase(path, ".psd"))
            ShowDroppedPicture(path);
    }
}

/// The statement that is running keeps its own script until it has ended.
void TMainForm::DropScript(const std::string& path, const std::string& name)
{
    // A file that can't be read leaves the game running as it was. Otherwise the text is kept
    // along with the path, so the restart needn't read it again.
    if (auto text = Script->ReadScriptFile(path)) {
        FRestartDropped = {path, name, std::move(*text)};
        FReturnToTitle = true;
    }
}

} // namespace velto
