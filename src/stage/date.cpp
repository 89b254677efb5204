/*
 * Formats the local time by a pattern and shows it as a label, with a mark beside the message
 * window if asked. CmdDateDisp reads the arguments, has FormatDate build the text, and may then
 * hold the script in WaitForReader. FormatDate gets plain digits from DateField and widens them
 * one by one.
 */
#include "stage/date.h"

#include "display/sprite.h"
#include "platform/clock.h"
#include "script/arguments.h"
#include "settings/developer.h"
#include "stage/effect_loop.h"

namespace velto {
namespace {

constexpr Point MARK_OFFSET{404, 170}; ///< From the message window's corner.
constexpr int MARK_FRAME_DELAY = 44;

/// Nothing when the code is no letter at all.
std::optional<std::string> DateField(char code, const std::tm& time)
{
    const char letter = code >= 'A' && code <= 'Z' ? static_cast<char>(code - 'A' + 'a') : code;
    switch (letter) {
    case 'y': return Format("%d", time.tm_year + 1900);
    case 'm': return Format("%d", time.tm_mon + 1);
    case 'd': return Format("%d", time.tm_mday);
    case 'h': return Format("%02d", time.tm_hour);
    case 'n': return Format("%02d", time.tm_min);
    case 's': return Format("%02d", time.tm_sec);
    // An empty string still counts as a field, so FormatDate swallows an unknown letter. No value
    // makes it copy the per cent sign as text.
    default: return letter >= 'a' && letter <= 'z' ? std::optional(std::string()) : std::nullopt;
    }
}

std::string FullWidth(char digit)
{
    // Full-width digits follow one another in Shift-JIS and differ only in the last byte: for '7',
    // 0x4F becomes 0x56.
    std::string character = "０"_sj;
    character.back() = static_cast<char>(character.back() + (digit - '0'));
    return character;
}

void WaitForReader(CScript& script)
{
    const auto frame = [&] {
        script.RenderFrame();
        return !IgnoreBranches && !TakeInput(INPUT_DECIDE | INPUT_WHEEL_DOWN | INPUT_DOWN) && !IsSkipping() &&
               !AutoMode;
    };
    RunEffect(script, frame, CutShort::Never);
}

} // namespace

std::string FormatDate(std::string_view format, const std::tm& time)
{
    std::string text;
    while (!format.empty()) {
        const auto digits = format.size() > 1 && format[0] == '%' ? DateField(format[1], time) : std::nullopt;
        // A field or a double-byte character takes two bytes, so the next round starts on a
        // character boundary. On 5 March "%m/%d" gives a full-width 3, the slash as it stands, and
        // a full-width 5.
        const std::string_view piece = format.substr(0, digits || IsLeadByte(format[0]) ? 2 : 1);
        format.remove_prefix(piece.size());
        if (!digits)
            text += piece;
        for (char digit : digits.value_or(""))
            text += FullWidth(digit);
    }
    return text;
}

/// The label stays until the next message takes its slot.
bool CScript::CmdDateDisp(bool wait)
{
    Arguments args(*this);
    const Point position = args.Position();
    const std::string format = args.Text();
    const bool withMark = args.OneOf<bool>({{"DISP_NONE", false}, {"DISP_RET", true}}).value_or(true);
    if (JumpMode)
        return true;

    ShowLabel(SPR_MESSAGE_SOURCE, FormatDate(format, platform::LocalTime()), position);
    CDIBSprite& mark = *Sprites[SPR_WAIT_ICON];
    if (withMark) {
        mark.LoadImage(PsdPath("_Ret"));
        mark.SetFrameDelay(MARK_FRAME_DELAY);
        mark.SetPos(State->window.x + MARK_OFFSET.x, State->window.y + MARK_OFFSET.y);
    }
    if (wait)
        WaitForReader(*this);
    mark.Release();
    return true;
}

} // namespace velto
