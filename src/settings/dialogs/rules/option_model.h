// The option dialog without its window: what each control holds, and what showing it, changing a control and
// confirming do.
#pragma once

#include "settings/dialogs/rules/option_control.h"
#include "settings/game_profile.h"

#include <array>
#include <map>
#include <optional>

namespace velto {

/// The character whose voice settings were shown last.
inline int OptionCharaIndex = 0;

/// Whether the game has the picture with the icons' help texts.
bool HasIconHelp();

class OptionModel {
public:
    /// Lets the player pick a cursor file, starting from the given one. Nothing when that was cancelled.
    using CursorChooser = std::function<std::optional<std::string>(std::string_view current)>;

    explicit OptionModel(CursorChooser chooseCursor);
    OptionModel(const OptionModel&) = delete;
    OptionModel& operator=(const OptionModel&) = delete;

    /// Fills the controls from the settings. Their reactions do not run.
    void Load();

    /// The player has given a control this value, or has clicked a button.
    static void Change(Control& control, int value = 0);

    /// OK: stores the controls, applies them to the running game and writes the settings file.
    void Confirm();

    /// Takes back the changes to the window's alpha and the volumes, which were stored at once.
    void Cancel();

    /// Replaces all settings by those of Default.ini.
    void ResetToDefaults();

    Control& operator[](std::string_view name) { return *controlOfName_.at(name); }

    std::vector<Control> Sheets;
    int Page = 0; ///< The active one of Sheets.

private:
    /// Shows and stores the value, and lets the player see or hear it.
    static void ApplyTrackBar(Control& trackBar, int value);

    // option_sheets.cpp
    std::vector<Control> DescribeSheets();
    Control MessageSheet();
    Control UiSheet();
    Control EtcSheet();
    Control SystemSheet();
    Control CursorGroup();
    Control NameGroup(std::string_view caption, std::string_view edit, std::string_view button,
                      std::string& setting);

    // option_sound_sheets.cpp
    Control SoundSheet();
    Control Sound2Sheet();
    Control CharaVoiceGroup();
    Control GuideVoiceGroup();
    static Control SoundDeviceGroup();

    // How one control depends on others.
    Control::Condition IsChecked(std::string_view name);
    Control::Reaction Reloads(std::vector<std::string_view> names);
    Control::Reaction Unchecks(std::string_view name);

    /// The one of `settings` that the named list has chosen.
    Binding ChosenBy(std::string_view list, std::vector<Binding> settings);

    void Index(Control& control);

    CursorChooser chooseCursor_;
    std::vector<Control*> controls_; ///< In the order of their description.
    std::map<std::string_view, Control*> controlOfName_;
    std::map<Control*, int> positionAtShowing_; ///< Of the track bars that apply at once.

    // Copies of the characters' settings, until OK.
    std::array<bool, CHARA_VOICE_MAX> FChrVoiceOn{};
    std::array<int, CHARA_VOICE_MAX> FChrVolume{};
};

} // namespace velto
