// The player's menu commands, and the dialogs that the interpreter asks for.
#include "app/main_form.h"
#include "platform/files.h"
#include "script/script.h"
#include "settings/dialogs/dialogs.h"
#include "settings/game_profile.h"

namespace velto {
namespace {

/// The address comes from the game's folder, and any other kind could start a program.
bool IsWebAddress(std::string_view address)
{
    const auto begins = [&](std::string_view scheme) {
        // `substr` stops at the end of a short address, which then simply doesn't match.
        return EqualsNoCase(address.substr(0, scheme.size()), scheme);
    };
    return begins("http://") || begins("https://");
}

void ReportNotOpened()
{
    platform::ShowMessage(APP_CAPTION, "起動エラー"_sj);
}

} // namespace

void TMainForm::MnKaisouExitClick()
{
    // This only raises a flag, and outside a recollection it does nothing.
    if (Script->InRecollection)
        FReturnToMenu = true;
}

void TMainForm::MnSkipClick()
{
    // Skip mode ends first, so that the two modes don't run together. MnSkip2Click does the same
    // the other way round.
    if (SkipMode)
        RunningScript().SetSkipMode(false);
    RunningScript().SetAutoMode(!AutoMode);
}

void TMainForm::MnSkip2Click()
{
    if (AutoMode)
        RunningScript().SetAutoMode(false);
    RunningScript().SetSkipMode(!SkipMode);
}

void TMainForm::MnOptionClick()
{
    // The flag is set just for the time that ShowOptionForm takes to return.
    optionFormOpen_ = true;
    ShowOptionForm();
    optionFormOpen_ = false;
}

void TMainForm::MnHPClick()
{
    // The address is checked first, so one of another kind never reaches OpenWebPage. A refused
    // address and a failed start give the same message.
    if (!IsWebAddress(Profile.HomePage) || !platform::OpenWebPage(Profile.HomePage))
        ReportNotOpened();
}

void TMainForm::MnManualClick()
{
    const auto manual = platform::FindHostFile("manual.html");
    if (!manual || !platform::OpenDocument(*manual))
        ReportNotOpened();
}

void TMainForm::MnAboutClick()
{
    platform::ShowMessage("バージョン情報"_sj,
                          Format("%s\n%s\n%s", APP_CAPTION, Profile.Title, Profile.Maker),
                          platform::Icon::Information);
}

void TMainForm::ShowScriptError(std::string_view place, const std::vector<std::string>& lines)
{
    // Only the place and the lines are filled in. The report's other fields keep their defaults,
    // unlike in MnNowLineClick.
    ShowDebugForm({.place = std::string(place), .lines = lines});
}

std::string TMainForm::AskName(std::string_view current)
{
    return ShowNameForm(current);
}

std::optional<std::string> TMainForm::AskComment(std::string_view suggestion)
{
    return ShowCommentForm(suggestion);
}

} // namespace velto
