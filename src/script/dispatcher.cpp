// One statement: its first token says what it is.
#include "data/archive.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "script/keywords.h"
#include "script/script.h"
#include "script/shell.h"
#include "settings/developer.h"

#include <utility>

namespace velto {
namespace {

bool IsAssignment(std::string_view token)
{
    for (size_t i = 0; i < token.size(); i += CharacterLength(token[i])) {
        if (token[i] == '=')
            return true;
    }
    return false;
}

/// The script that follows `name` in the archive, leaving out the top script.
std::optional<std::string> NextArchivedScript(std::string_view name)
{
    const auto isEntry = [](int index, std::string_view script) {
        const auto entry = ScrArchive->GetEntryName(index);
        return entry && EqualsNoCase(*entry, std::string(script) + ".scr");
    };
    // Without an archive, a match or a following entry the answer is nothing. If the top script
    // stands next, its place is skipped: a match at 4 with the top script at 5 gives entry 6.
    for (int index = 0; ScrArchive && index < ScrArchive->GetCount(); ++index) {
        if (!isEntry(index, name))
            continue;
        const auto next = ScrArchive->GetEntryName(index + (isEntry(index + 1, TOP_SCRIPT_NAME) ? 2 : 1));
        if (next)
            return std::string(next->substr(0, next->rfind('.')));
        break;
    }
    return std::nullopt;
}

} // namespace

bool CScript::ExecuteStep()
{
    const Lexeme token = PeekToken(MAX_TOKEN_BYTES);
    // Kept before anything is consumed, so it marks the start of the statement.
    StatementPos = Pos;
    Token = token.text;
    ReadLine();
    if (token.tooLong)
        ReportLongToken();
    if (DebugMode)
        platform::SetWindowTitle(Format("%s (%d) : %s", State->scriptName.View(), Line, LineText));

    // A bracket or a brace needs no blank after it, so these two take only their own character.
    const char first = Token.empty() ? '\0' : Token.front();
    if (first == '[' || first == '}') {
        // A quoted token has its quote at Pos, so two characters go instead of one. What follows
        // the bracket is left for EvalCondition.
        Pos += At(Pos) == '"' ? 2 : 1;
        return first == '}' || ExecCondition();
    }

    Consume(token);
    if (first == '\0')
        return EndOfText();
    if (first == ';') {
        SkipComment();
        return true;
    }
    // Comes before messages and keywords, so an "=" anywhere in the token makes it an assignment.
    if (IsAssignment(Token))
        return ExecAssignment();
    if (first == '$' || IsLeadByte(first))
        return CmdMsg(Token);
    return first == '@' || RunKeyword();
}

bool CScript::RunKeyword()
{
    const Keyword* keyword = FindKeyword(Token);
    if (!keyword) {
        // An unknown command is reported and passed over, with the same answer as a statement that
        // worked.
        ScriptError("未定義のコマンド"_sj, Token);
        return true;
    }
    if (keyword->dimmer == Dimmer::Lift)
        FadeNovelDimmer(DimmerFor::Picture);
    return keyword->run(*this);
}

bool CScript::EndOfText()
{
    constexpr uint32_t IDLE_MILLISECONDS = 100;

    // Away from the top level the request is taken and cleared; at the top level the short circuit
    // leaves it set.
    if (!TopLevel && std::exchange(Shell->FReturnToMenu, false))
        return false;

    if (!EndReportArmed) {
        platform::Sleep(IDLE_MILLISECONDS);
    } else if (!IgnoreBranches) {
        // Disarmed so that the end is reported once; later calls just idle and poll.
        EndReportArmed = false;
        ScriptError("最後まで実行しました"_sj);
    } else if (const auto next = NextArchivedScript(State->scriptName)) {
        // Ignoring branches walks through every script of the game.
        State->scriptName = *next;
        // The new text is picked up by the next step, so this one returns without polling.
        Load(ScriptPath(*next), *State, TopLevel);
        return true;
    } else {
        platform::Sleep(IDLE_MILLISECONDS);
    }
    PollFrame(false);
    return true;
}

} // namespace velto
