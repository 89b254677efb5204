/*
 * Answers the engine's dialogs in tests without opening a window. Functions that show or refresh
 * something leave a record in the shared Dialogs object, and those that ask for input take the
 * next answer a test has queued there. Text is converted on the way: the engine's side is
 * Shift-JIS, the test's side UTF-8.
 */
#include "engine/scripted_dialogs.h"

#include "data/text.h"

namespace velto {
namespace {

// std::type_identity_t keeps the second parameter out of deduction, so std::nullopt can be passed
// and the queue alone fixes Answer.
template <typename Answer>
Answer NextAnswer(std::deque<Answer>& answers, std::type_identity_t<Answer> otherwise)
{
    if (answers.empty())
        return otherwise;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

std::optional<std::string> Typed(const std::optional<std::string>& utf8)
{
    return utf8 ? std::optional(ToSjis(*utf8)) : std::nullopt;
}

std::optional<std::string> Edit(std::deque<std::optional<std::string>>& answers, std::string_view given)
{
    // emplace_back returns the recorded suggestion, which thus doubles as the answer when the
    // queue is empty.
    return Typed(NextAnswer(answers, Dialogs.suggestions.emplace_back(ToUtf8(given))));
}

DebugReport InUtf8(DebugReport report)
{
    for (std::string* text : {&report.place, &report.bgm, &report.se, &report.voice, &report.sex})
        *text = ToUtf8(*text);
    for (std::string& line : report.lines)
        line = ToUtf8(line);
    for (std::string& picture : report.pictures)
        picture = ToUtf8(picture);
    return report;
}

} // namespace

void ShowDebugForm(const DebugReport& report)
{
    const DebugReport shown = InUtf8(report);
    // A script error is recognised by its three lines under this heading; other reports are kept
    // as the current line.
    if (shown.lines.size() != 3 || shown.lines[0] != "スクリプトエラー") {
        Dialogs.currentLine = shown;
        return;
    }
    const std::string message(Trim(shown.lines[1]));
    // Reaching the end of the script arrives in the same form but is no error, so it is left out.
    if (message != "最後まで実行しました")
        Dialogs.errors.push_back({shown.place, message, shown.lines[2]});
}

void ShowOptionForm()
{
    ++Dialogs.optionFormShown;
    if (Dialogs.inOptionForm)
        Dialogs.inOptionForm();
}

std::string ShowNameForm(std::string_view name)
{
    // A queued empty optional cancels, and then the name comes back as it was given, without a
    // conversion.
    return Edit(Dialogs.names, name).value_or(std::string(name));
}

std::optional<std::string> ShowCommentForm(std::string_view comment)
{
    return Edit(Dialogs.comments, comment);
}

std::optional<std::filesystem::path> ShowDriveForm()
{
    return NextAnswer(Dialogs.drives, std::nullopt);
}

std::optional<std::string> ShowJumpForm()
{
    return Typed(NextAnswer(Dialogs.jumps, std::nullopt));
}

void ShowHelpForm()
{
    ++Dialogs.helpFormShown;
}

void ShowFlagForm()
{
    ++Dialogs.flagFormShown;
}

void RefreshFlagForm()
{
    ++Dialogs.flagFormRefreshed;
}

void ClearJumpForm()
{
    ++Dialogs.jumpFormCleared;
}

void DestroyForms() {}

} // namespace velto
