// There is no token list: every reader works on the text itself, at the read position.
#include "data/list.h"
#include "script/script.h"

namespace velto {
namespace {

constexpr size_t MAX_LINE_BYTES = 1023;

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// A line feed alone does not end a token.
constexpr bool EndsToken(char c, bool quoted)
{
    return c == '\0' || (quoted ? c == '"' : IsBlank(c) || c == '\r');
}

} // namespace

// Only the line feed counts, so a CR LF pair raises Line once. At the end of the text At gives 0,
// which ends the loop.
char CScript::SkipNewlines()
{
    for (;; ++Pos) {
        const char c = At(Pos);
        if (c == '\n')
            ++Line;
        else if (c != '\r')
            return c;
    }
}

CScript::Lexeme CScript::PeekToken(size_t maxBytes)
{
    char first = SkipNewlines();
    // Blanks and line breaks may alternate, so each pass takes one blank and then any line breaks.
    // Pos and Line really move here, although the token stays unread.
    for (; IsBlank(first); first = SkipNewlines())
        ++Pos;
    if (first == '\0')
        return {{}, Pos, false};

    const bool quoted = first == '"';
    const int start = Pos + quoted;
    const int limit = start + static_cast<int>(maxBytes);
    int end = start;
    // The scan may go one byte past the maximum, to tell a full token from one that is too long.
    // With maxBytes 63 and start 10, limit is 73: 63 bytes end at 73 and fit, a 64th takes end to
    // 74.
    while (end <= limit && !EndsToken(At(end), quoted))
        ++end;

    const std::string_view text(text_.data() + start, end - start);
    if (end <= limit)
        return {text, end + (quoted && At(end) == '"'), false};
    const std::string_view kept = CutText(text, maxBytes);
    return {kept, start + static_cast<int>(kept.size()), true};
}

void CScript::Consume(const Lexeme& token)
{
    // A token can hold line feeds, within quotes or bare, and each must count or later reports
    // name the wrong line.
    for (; Pos < token.end; ++Pos)
        Line += At(Pos) == '\n';
}

std::string CScript::ReadToken(size_t maxBytes)
{
    const Lexeme token = PeekToken(maxBytes);
    std::string text(token.text);
    Consume(token);
    if (token.tooLong)
        ReportLongToken();
    return text;
}

void CScript::ReportLongToken() const
{
    ScriptError("トークンが長すぎる"_sj);
}

bool CScript::IsAtLineBreak() const
{
    return IsLineBreak(At(Pos));
}

bool CScript::IsAtLineEnd() const
{
    int offset = Pos;
    while (IsBlank(At(offset)))
        ++offset;
    return At(offset) == ';' || IsLineBreak(At(offset));
}

void CScript::ReadLine()
{
    const int limit = Pos + static_cast<int>(MAX_LINE_BYTES);
    int end = Pos;
    while (end <= limit && !IsLineBreak(At(end)))
        ++end;
    // An empty text has size 0 while Pos starts at 1, where substr would throw; the test avoids
    // that call.
    const std::string_view line = end > Pos ? std::string_view(text_).substr(Pos, end - Pos) : "";
    if (end <= limit) {
        LineText = line;
        return;
    }
    LineText = CutText(line, MAX_LINE_BYTES);
    ScriptError("１行が１０２４文字を超えている"_sj);
}

void CScript::SkipComment()
{
    while (At(Pos) != '\r' && At(Pos) != '\0')
        ++Pos;
}

std::string CScript::ResolveDefine(std::string word)
{
    if (word.empty() || !IsLeadByte(word.front()))
        return word;
    // The text found is not looked up again here, even if it is itself a defined word.
    const std::optional<std::string_view> text = DefineList.Find(word, true);
    return text ? std::string(*text) : word;
}

} // namespace velto
