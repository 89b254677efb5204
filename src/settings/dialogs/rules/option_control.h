// The vocabulary in which the option dialog is described: a tree of controls, each with its setting.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The value of a list or of radio buttons when none is chosen.
inline constexpr int NO_CHOICE = -1;

/// Where the value of a control comes from and goes to.
struct Binding {
    Binding() = default;
    Binding(std::function<int()> reader, std::function<void(int)> writer = {})
        : read(std::move(reader)), write(std::move(writer))
    {}

    template <typename Field>
    requires std::is_integral_v<Field> Binding(Field& field)
        : read([&field] { return int{field}; }),
          write([&field](int value) { field = static_cast<Field>(value); })
    {}

    std::function<int()> read;
    std::function<void(int)> write;
};

/// Captions, items and readings are only ever shown, and so are UTF-8. `text` is a setting's, in Shift-JIS.
struct Control {
    enum class Kind { Sheet, Group, Row, Radios, Radio, Check, Track, List, Edit, FontSample, Button, Note };
    using Condition = std::function<bool()>;
    using Reaction = std::function<void(int value)>;

    /// Takes the setting, and asks again what is offered.
    void Load();
    void Store() const;

    /// Limits the value to what the control can show.
    void SetValue(int wanted);
    bool IsEnabled() const { return !enabledIf || enabledIf(); }

    // Further traits, to be chained in a description.
    Control Hidden() &&;
    Control ShownIf(Condition condition) &&;
    Control EnabledIf(Condition condition) &&;
    Control AtOnce() &&;
    Control Then(Reaction reaction) &&;
    Control Applies(Reaction effect) &&;
    Control Ends(std::string_view low, std::string_view high) &&;
    Control Label(std::string_view labelName, std::function<std::string(int)> format = {}) &&;

    Kind kind;
    std::string_view name;
    std::string_view caption;
    std::vector<Control> children;

    Binding setting;
    bool atOnce = false; ///< Each change is stored, and not only by OK.
    Reaction react;      ///< To a change by the player, or to a button's click.
    Reaction apply;      ///< Hands a track bar's position to the running game, also when the dialog opens.
    Condition shownIf;
    Condition enabledIf;

    int maximum = 0; ///< Of a track bar's position, or of the bytes in an edit: 0 makes that read-only.
    std::string_view lowEnd;
    std::string_view highEnd;
    std::string_view label; ///< The name of the label that shows a track bar's reading.
    std::function<std::string(int)> reading;
    std::function<std::vector<std::string>()> listItems;
    std::string* textSetting = nullptr;

    // What the control shows now.
    bool shown = true;
    int value = 0;
    std::string text;
    std::vector<std::string> items;
};

namespace controls {

struct Radio {
    std::string_view name;
    std::string_view caption;
};

Control Sheet(std::string_view name, std::string_view caption, std::vector<Control> children);
Control Group(std::string_view caption, std::vector<Control> children);

/// Side by side.
Control Row(std::vector<Control> children);

Control Check(std::string_view name, std::string_view caption, Binding setting);
Control Track(std::string_view name, std::string_view caption, int maximum, Binding setting);

/// The value is the number of the checked button. A setting that names none stays as it is.
Control Radios(std::string_view name, Binding setting, const std::vector<Radio>& buttons);

Control List(std::string_view name, std::string_view caption, Binding setting,
             std::function<std::vector<std::string>()> items);
Control List(std::string_view name, std::string_view caption, Binding setting,
             std::vector<std::string> items);

Control Edit(std::string_view name, std::string& setting, size_t maxBytes);
Control ReadOnlyEdit(std::string_view name, std::string& setting);

/// The name of the text font, drawn in that font.
Control FontSample(std::string_view name);

Control Button(std::string_view name, std::string_view caption, std::function<void()> click);
Control Note(std::string_view caption);

} // namespace controls
} // namespace velto
