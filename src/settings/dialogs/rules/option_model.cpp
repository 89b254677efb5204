/*
 * Holds the state of the option dialog and carries it between the controls, the settings and the
 * running game. The constructor describes the tree and indexes it; Load then fills it and has to
 * run before the dialog is shown. Change handles one input, and most values wait in their controls
 * until Confirm stores them. Controls marked `atOnce` write immediately, and Cancel takes back
 * those of them that have an `apply`.
 */
#include "settings/dialogs/rules/option_model.h"

#include "app/main_form.h"
#include "data/data_file.h"
#include "display/display.h"
#include "settings/developer.h"
#include "settings/dialogs/rules/option_effects.h"
#include "settings/options.h"
#include "sound/sound_device.h"

namespace velto {
namespace {

constexpr std::string_view DEFAULT_SETTINGS_FILE = "Default.ini";

// Runs before the controls are loaded. Hidden controls are stored too, so a value left on here
// would be written back by OK.
void SwitchOffWhatIsNotOffered()
{
    Options.Display.VoicePan = false;
    if (GuideVoiceTable.empty()) {
        Options.Voice.Guide = false;
        Options.Voice.GuideNo = 0;
    }
    if (!HasIconHelp())
        Options.Window.Guide = false;
    if (!DebugMode && Options.Display.DrawWait == PACING_KEY_STEP)
        Options.Display.DrawWait = PACING_60_FPS;
}

} // namespace

bool HasIconHelp()
{
    return DataFileExists("cg\\_iMessage.psd");
}

OptionModel::OptionModel(CursorChooser chooseCursor) : chooseCursor_(std::move(chooseCursor))
{
    // The index points into Sheets, so the tree must be complete first, and neither Sheets nor any
    // `children` may be resized or moved later.
    Sheets = DescribeSheets();
    for (Control& sheet : Sheets)
        Index(sheet);
}

void OptionModel::Index(Control& control)
{
    controls_.push_back(&control);
    if (!control.name.empty())
        controlOfName_[control.name] = &control;
    for (Control& child : control.children)
        Index(child);
}

void OptionModel::Load()
{
    SwitchOffWhatIsNotOffered();
    EnumSoundDevices();
    for (size_t index = 0; index < CharaVoiceTable.size(); ++index) {
        FChrVoiceOn.at(index) = CharaVoiceTable[index].voiceOn;
        FChrVolume.at(index) = CharaVoiceTable[index].volume;
    }

    for (Control* control : controls_) {
        control->Load();
        // Notes the position as limited by SetValue. Cancel thus returns to the state of the
        // latest Load, which after ResetToDefaults is that of the defaults.
        if (control->apply) {
            ApplyTrackBar(*control, control->value);
            positionAtShowing_[control] = control->value;
        }
    }

    // Checked after the loop, which has just decided what is shown. A negative page turns into a
    // huge size_t, and like a hidden sheet it leads to page 0.
    const size_t page = Options.Display.Page;
    Page = page < Sheets.size() && Sheets[page].shown ? Options.Display.Page : 0;
}

void OptionModel::ApplyTrackBar(Control& trackBar, int value)
{
    trackBar.SetValue(value);
    trackBar.Store();
    trackBar.apply(trackBar.value);
    Dib->Repaint();
}

void OptionModel::Change(Control& control, int value)
{
    if (control.apply) {
        ApplyTrackBar(control, value);
        PresentPreview();
        return;
    }
    control.SetValue(value);
    // Stored before the reaction, which may read the setting or reload other controls from it.
    if (control.atOnce)
        control.Store();
    if (control.react)
        control.react(control.value);
}

void OptionModel::Confirm()
{
    Options.Display.Page = Page;
    for (const Control* control : controls_) {
        if (!control->atOnce)
            control->Store();
    }
    for (size_t index = 0; index < CharaVoiceTable.size(); ++index) {
        CharaVoiceTable[index].voiceOn = FChrVoiceOn.at(index);
        CharaVoiceTable[index].volume = FChrVolume.at(index);
    }

    MainForm->SetCursorFile(Options.Mouse.Type ? Options.Mouse.Name : "");
    if (!Options.Display.VoicePan)
        CentreView();
    // Needs the settings stored above, as the pictures are painted according to them.
    ReloadWindowPictures();
    MainForm->SaveSettings(SettingsFile());
}

void OptionModel::Cancel()
{
    for (const auto& [trackBar, position] : positionAtShowing_)
        ApplyTrackBar(*trackBar, position);
}

void OptionModel::ResetToDefaults()
{
    Dib->SetWindowed(MainForm->LoadSettings(DEFAULT_SETTINGS_FILE));
    MainForm->SetWindowMode(Dib->IsWindowed(), true);
    Load();
}

Control::Condition OptionModel::IsChecked(std::string_view name)
{
    // Looks the control up when asked, since the index is still empty while the sheets are
    // described. It goes by what the control shows, not by the stored setting.
    return [this, name] { return (*this)[name].value > 0; };
}

Control::Reaction OptionModel::Reloads(std::vector<std::string_view> names)
{
    return [this, names = std::move(names)](int) {
        for (const std::string_view name : names)
            (*this)[name].Load();
    };
}

Control::Reaction OptionModel::Unchecks(std::string_view name)
{
    return [this, name](int checked) {
        // SetValue runs no reaction, so two boxes that uncheck each other do not call back and
        // forth.
        if (checked)
            (*this)[name].SetValue(false);
    };
}

Binding OptionModel::ChosenBy(std::string_view list, std::vector<Binding> settings)
{
    // Evaluated at each read and write, so the binding follows the list. With NO_CHOICE the index
    // is out of range: reading gives 0 and writing does nothing.
    const auto chosen = [this, list, settings = std::move(settings)]() -> const Binding* {
        const size_t index = (*this)[list].value;
        return index < settings.size() ? &settings[index] : nullptr;
    };
    return {[chosen] { return chosen() ? chosen()->read() : 0; },
            [chosen](int value) {
                if (chosen())
                    chosen()->write(value);
            }};
}

} // namespace velto
