/*
 * Builds the nodes of the control tree and moves values between a control and its setting. The
 * functions in `controls` make a node that only describes; the chained traits then add conditions,
 * reactions and labels to that temporary and hand it on. Load fills the fields that tell what the
 * control shows now, and Store writes them back. Neither goes down into the children, so the
 * caller has to visit each node itself.
 */
#include "settings/dialogs/rules/option_control.h"

#include "data/text.h"

namespace velto {

void Control::Load()
{
    shown = !shownIf || shownIf();
    // The items come before the value, because SetValue measures a list's value against their
    // number.
    if (listItems)
        items = listItems();
    if (textSetting)
        text = *textSetting;
    // Without a reader the value stays, so a list that merely selects what another list edits
    // keeps its selection when loaded again.
    if (setting.read)
        SetValue(setting.read());
}

void Control::Store() const
{
    // A maximum of 0 marks a read-only edit, whose text must not reach the setting.
    if (textSetting && maximum > 0)
        *textSetting = CutText(text, maximum);
    // Radio buttons with none checked leave the setting alone, so a number without a button
    // survives OK.
    if (setting.write && !(kind == Kind::Radios && value == NO_CHOICE))
        setting.write(value);
}

void Control::SetValue(int wanted)
{
    // A negative number becomes a huge size_t and fails the comparison as well. With three items,
    // 2 stays 2, while 3 and -1 both give NO_CHOICE.
    const auto oneOf = [wanted](size_t count) {
        return static_cast<size_t>(wanted) < count ? wanted : NO_CHOICE;
    };
    switch (kind) {
    // With a maximum of 255, 300 becomes 255 and -5 becomes 0.
    case Kind::Track: value = std::clamp(wanted, 0, maximum); break;
    case Kind::List: value = oneOf(items.size()); break;
    case Kind::Radios: value = oneOf(children.size()); break;
    default: value = wanted;
    }
}

Control Control::Hidden() &&
{
    return std::move(*this).ShownIf([] { return false; });
}

Control Control::ShownIf(Condition condition) &&
{
    shownIf = std::move(condition);
    return std::move(*this);
}

Control Control::EnabledIf(Condition condition) &&
{
    enabledIf = std::move(condition);
    return std::move(*this);
}

Control Control::AtOnce() &&
{
    atOnce = true;
    return std::move(*this);
}

Control Control::Then(Reaction reaction) &&
{
    react = std::move(reaction);
    return std::move(*this);
}

Control Control::Applies(Reaction effect) &&
{
    // The effect goes into `apply`, not `react`: OptionModel::Change returns after `apply`, so a
    // reaction added with Then would not run on such a control.
    apply = std::move(effect);
    return std::move(*this).AtOnce();
}

Control Control::Ends(std::string_view low, std::string_view high) &&
{
    lowEnd = low;
    highEnd = high;
    return std::move(*this);
}

Control Control::Label(std::string_view labelName, std::function<std::string(int)> format) &&
{
    label = labelName;
    // Without a format the reading is the bare position, such as "128".
    reading = format ? std::move(format) : [](int position) { return std::to_string(position); };
    return std::move(*this);
}

namespace controls {

using Kind = Control::Kind;

Control Sheet(std::string_view name, std::string_view caption, std::vector<Control> children)
{
    return {.kind = Kind::Sheet, .name = name, .caption = caption, .children = std::move(children)};
}

Control Group(std::string_view caption, std::vector<Control> children)
{
    return {.kind = Kind::Group, .caption = caption, .children = std::move(children)};
}

Control Row(std::vector<Control> children)
{
    return {.kind = Kind::Row, .children = std::move(children)};
}

Control Check(std::string_view name, std::string_view caption, Binding setting)
{
    return {.kind = Kind::Check, .name = name, .caption = caption, .setting = std::move(setting)};
}

Control Track(std::string_view name, std::string_view caption, int maximum, Binding setting)
{
    return {.kind = Kind::Track,
            .name = name,
            .caption = caption,
            .setting = std::move(setting),
            .maximum = maximum};
}

Control Radios(std::string_view name, Binding setting, const std::vector<Radio>& buttons)
{
    Control radios{.kind = Kind::Radios, .name = name, .setting = std::move(setting)};
    // A button's place among the children is the value it stands for, so reordering the buttons
    // changes what is stored.
    for (const Radio& button : buttons)
        radios.children.push_back({.kind = Kind::Radio, .name = button.name, .caption = button.caption});
    return radios;
}

Control List(std::string_view name, std::string_view caption, Binding setting,
             std::function<std::vector<std::string>()> items)
{
    return {.kind = Kind::List,
            .name = name,
            .caption = caption,
            .setting = std::move(setting),
            .listItems = std::move(items)};
}

Control List(std::string_view name, std::string_view caption, Binding setting, std::vector<std::string> items)
{
    // The fixed items are wrapped in a function, so that both kinds of list are filled by Load in
    // the same way.
    return List(name, caption, std::move(setting), [items = std::move(items)] { return items; });
}

Control Edit(std::string_view name, std::string& setting, size_t maxBytes)
{
    // Keeps a pointer to the setting, which therefore has to outlive the control.
    return {.kind = Kind::Edit, .name = name, .maximum = static_cast<int>(maxBytes), .textSetting = &setting};
}

Control ReadOnlyEdit(std::string_view name, std::string& setting)
{
    return Edit(name, setting, 0);
}

Control FontSample(std::string_view name)
{
    return {.kind = Kind::FontSample, .name = name};
}

Control Button(std::string_view name, std::string_view caption, std::function<void()> click)
{
    return {.kind = Kind::Button, .name = name, .caption = caption, .react = [click = std::move(click)](int) {
                click();
            }};
}

Control Note(std::string_view caption)
{
    return {.kind = Kind::Note, .caption = caption};
}

} // namespace controls
} // namespace velto
