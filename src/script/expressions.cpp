// Expressions, assignments and conditions over the variables A to Z and the flags F0000 to F2047.
#include "data/numbers.h"
#include "script/script.h"
#include "script/shell.h"
#include "settings/developer.h"

#include <array>

namespace velto {
namespace {

constexpr size_t MAX_OPERAND_BYTES = 31;

// A table of 256 marks filled at compile time. The casts to unsigned char matter, since the bytes
// of double-byte characters may be negative as char.
class CharacterSet {
public:
    consteval explicit CharacterSet(std::string_view members)
    {
        for (const char c : members)
            has_[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool Has(char c) const { return has_[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> has_{};
};

using namespace std::string_view_literals;
constexpr CharacterSet OPERATORS("+-*/%&|^");
// The view literal keeps the leading zero byte; an ordinary string would end there and leave the
// set empty.
constexpr CharacterSet OPERAND_ENDS("\0\n\r\t +-*/%^=!<>&|[]{}"sv);
constexpr CharacterSet DEFINE_ENDS("=+-*/%!&|]");

constexpr bool IsVariable(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Needs a digit after the F, so F12 is a flag while F alone falls through to variable F.
constexpr bool IsFlag(std::string_view operand)
{
    return operand.size() > 1 && operand[0] == 'F' && IsDigit(operand[1]);
}

/// What `text` begins with, up to the first of `ends` that is not inside a double-byte character.
std::string_view ScanOperand(std::string_view text, const CharacterSet& ends = OPERAND_ENDS)
{
    // A lead byte at the very end can push length one past the text; substr then stops at the end.
    size_t length = 0;
    while (length < text.size() && !ends.Has(text[length]))
        length += CharacterLength(text[length]);
    return text.substr(0, length);
}

void ReportFlagRange(const CScript& script, std::string_view operand)
{
    script.ScriptError("フラグの範囲を超えている"_sj, operand);
}

/// The flag whose number follows the operand's "F". Nothing after a report.
std::optional<int32_t> ReadFlag(const CScript& script, std::string_view operand)
{
    const int32_t number = ParseInt(operand.substr(1));
    if (IsFlagNumber(number))
        return script.State->flags[number];
    ReportFlagRange(script, operand);
    return std::nullopt;
}

/// Without an operator the value simply replaces the accumulator. `source` is for the report.
int32_t ApplyOperator(const CScript& script, char op, int32_t accumulator, int32_t value,
                      std::string_view source)
{
    // Only reports; the zero still goes on to Divide or Remainder.
    if ((op == '/' || op == '%') && value == 0)
        script.ParamError(source);
    switch (op) {
    case '+': return accumulator + value;
    case '-': return accumulator - value;
    case '*': return accumulator * value;
    case '/': return Divide(accumulator, value);
    case '%': return Remainder(accumulator, value);
    case '&': return accumulator & value;
    case '|': return accumulator | value;
    case '^': return accumulator ^ value;
    default: return value;
    }
}

enum class Compare { None, Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, And, Or };

// Comparisons give 1 or 0. None hands back the right side, which is how a first operand or first
// result replaces the starting 0.
int32_t ApplyCompareOp(Compare op, int32_t left, int32_t right)
{
    switch (op) {
    case Compare::Equal: return left == right;
    case Compare::NotEqual: return left != right;
    case Compare::Less: return left < right;
    case Compare::Greater: return left > right;
    case Compare::LessOrEqual: return left <= right;
    case Compare::GreaterOrEqual: return left >= right;
    case Compare::And: return left && right;
    case Compare::Or: return left || right;
    case Compare::None: break;
    }
    return right;
}

/// A condition, worked out from left to right as it is read. Only the last operator read counts, so "!="
/// means equal; not equal is "!" alone. An operand without a comparison is false.
struct Condition {
    // With A = 1 and B = 3, "A=1&B=2" runs like this: A becomes current; 1 compares equal, so
    // current and result are 1; the "&" waits in logic while B replaces current; 2 compares
    // unequal, and 1 && 0 makes result 0. Logic is applied only after a comparison, so the left
    // operand of one leaves it waiting.
    void TakeOperand(int32_t value)
    {
        current = ApplyCompareOp(comparison, current, value);
        if (comparison != Compare::None) {
            result = ApplyCompareOp(logic, result, current);
            logic = Compare::None;
        }
        comparison = Compare::None;
    }

    /// Answers how many bytes the operator at `c` takes, and 0 when there is none.
    int TakeOperator(char c, char next)
    {
        const bool orEqual = next == '=';
        switch (c) {
        case '=': comparison = Compare::Equal; return 1;
        case '!': comparison = Compare::NotEqual; return 1;
        // Takes the "=" along, which would otherwise be read next and turn the comparison into
        // plain equality.
        case '<': comparison = orEqual ? Compare::LessOrEqual : Compare::Less; return 1 + orEqual;
        case '>': comparison = orEqual ? Compare::GreaterOrEqual : Compare::Greater; return 1 + orEqual;
        case '&': logic = Compare::And; return 1;
        case '|': logic = Compare::Or; return 1;
        default: return 0;
        }
    }

    // A condition may not stop halfway: "A=" leaves a comparison waiting and "A=1&B" leaves logic
    // waiting.
    bool IsComplete() const { return comparison == Compare::None && logic == Compare::None; }

    int32_t current = 0;
    int32_t result = 0;
    Compare comparison = Compare::None;
    Compare logic = Compare::None;
};

std::string SubstituteDefines(std::string_view statement)
{
    // Define names are looked up only in a statement with a double-byte character; plain ASCII
    // comes back unchanged.
    if (std::none_of(statement.begin(), statement.end(), IsLeadByte))
        return std::string(statement);

    std::string result;
    while (!statement.empty()) {
        const std::string_view piece = ScanOperand(statement, DEFINE_ENDS);
        result += CScript::ResolveDefine(std::string(CutText(piece, MAX_ARGUMENT_BYTES)));
        result += statement.substr(piece.size(), 1);
        statement.remove_prefix(std::min(piece.size() + 1, statement.size()));
    }
    return result;
}

struct Assignment {
    std::string_view target;
    char op; ///< The character before the "=" of "+=", "-=", "*=" or "/=", else 0.
    std::string_view expression;
};

std::optional<Assignment> SplitAssignment(std::string_view statement)
{
    constexpr CharacterSet COMPOUND("+-*/");
    for (size_t i = 0; i < statement.size(); i += CharacterLength(statement[i])) {
        if (statement[i] == '=')
            return Assignment{statement.substr(0, i), '\0', statement.substr(i + 1)};
        // "A+=2" splits into A, '+' and 2. An operator without "=" right after it stays part of
        // the target, as in "F100+A=1".
        if (COMPOUND.Has(statement[i]) && statement.substr(i + 1).starts_with('='))
            return Assignment{statement.substr(0, i), statement[i], statement.substr(i + 2)};
    }
    return std::nullopt;
}

} // namespace

int32_t CScript::EvalExpr(std::string_view expression)
{
    // Works strictly from left to right without precedence: 2+3*4 gives 20. The start at 0 makes
    // -5 come out as 0 - 5, and an empty expression as 0.
    int32_t accumulator = 0;
    char pending = '\0';
    for (std::string_view rest = expression; !rest.empty();) {
        const char c = rest.front();
        if (OPERATORS.Has(c)) {
            // Of several operators in a row the last counts, so 3+-2 is 3 - 2.
            pending = c;
            rest.remove_prefix(1);
            continue;
        }
        if (!IsDigit(c) && !IsVariable(c)) {
            ParamError(expression);
            return EXPRESSION_ERROR;
        }

        const std::string_view whole = ScanOperand(rest);
        const std::string_view operand = CutText(whole, MAX_OPERAND_BYTES);
        const std::optional<int32_t> value = IsFlag(operand) ? ReadFlag(*this, operand)
                                             : IsDigit(c)    ? ParseInt(operand)
                                                             : State->Variable(c);
        if (!value)
            return EXPRESSION_ERROR;
        accumulator = ApplyOperator(*this, pending, accumulator, *value, expression);
        pending = '\0';
        // Drops the whole word, not the cut operand, so that no tail is read as a second operand.
        rest.remove_prefix(whole.size());
    }
    if (pending == '\0')
        return accumulator;
    ParamError(expression);
    return EXPRESSION_ERROR;
}

bool CScript::ExecAssignment()
{
    const std::string statement = SubstituteDefines(Token);
    const std::optional<Assignment> assignment = SplitAssignment(statement);
    if (!assignment) {
        ScriptError("代入になっていない"_sj, statement);
        return false;
    }

    const int32_t value = EvalExpr(assignment->expression);
    // The right side is complete before it meets the old value: with A at 4, A*=2+3 gives 4 * 5 =
    // 20.
    const auto combined = [&](int32_t old) {
        return ApplyOperator(*this, assignment->op, old, value, statement);
    };
    const std::string_view target = CutText(assignment->target, MAX_ARGUMENT_BYTES);
    if (IsFlag(target)) {
        // The number may be an expression too: F100+A.
        const int32_t number = EvalExpr(target.substr(1));
        if (!IsFlagNumber(number)) {
            ReportFlagRange(*this, target);
            return false;
        }
        // Flags are single bytes. A bare cast would turn 300 into 44, so the result is limited
        // first.
        State->flags[number] = static_cast<uint8_t>(ClampToByte(combined(State->flags[number])));
    } else if (!target.empty() && IsVariable(target.front())) {
        State->SetVariable(target.front(), combined(State->Variable(target.front())));
    } else {
        ScriptError("代入できない"_sj, target);
        return false;
    }

    if (DebugMode)
        Shell->RefreshFlagViewer();
    return true;
}

bool CScript::ExecCondition()
{
    // Evaluated even when branches are ignored, because this also moves Pos past the closing
    // bracket.
    const std::optional<bool> holds = EvalCondition();
    if (!holds)
        return false;
    if (!*holds && !IgnoreBranches)
        return SkipBlock();

    // The block's statements simply run next, and its closing brace is a statement that does nothing.
    const char next = NextSignificantChar();
    if (next != '{' && next != '\0')
        ScriptError("複文が開始されていない"_sj);
    return next == '{';
}

std::optional<bool> CScript::EvalCondition()
{
    Condition condition;
    for (char c = At(Pos); c != ']'; c = At(Pos)) {
        if (c == '\0') {
            ReportEndOfScript();
            return std::nullopt;
        }
        // Blanks and line breaks are reported but then passed over, and the condition still
        // counts. Only a line feed raises Line, so a carriage return with a line feed is one line.
        if (c == ' ' || c == '\t' || IsLineBreak(c)) {
            ScriptError(IsLineBreak(c) ? "改行で終わっている"_sj : "余分なスペースが入っている"_sj);
            Line += c == '\n';
            ++Pos;
        } else if (const int length = condition.TakeOperator(c, At(Pos + 1))) {
            Pos += length;
        } else if (const std::optional<int32_t> value = ReadConditionOperand()) {
            condition.TakeOperand(*value);
        } else {
            ScriptError("不正な文字"_sj);
            return std::nullopt;
        }
    }
    ++Pos;
    if (condition.IsComplete())
        return condition.result != 0;
    ScriptError("演算が途中で終わっている"_sj);
    return std::nullopt;
}

std::optional<int32_t> CScript::ReadConditionOperand()
{
    const char first = At(Pos);
    const std::string_view whole = ScanOperand(std::string_view(text_).substr(Pos));
    const std::string_view operand = CutText(whole, MAX_ARGUMENT_BYTES);
    Pos += static_cast<int>(whole.size());
    if (IsDigit(first))
        return ParseInt(operand);

    // Here any word with an F is a flag, so variable F cannot be tested.
    if (IsVariable(first) && first != 'F')
        return State->Variable(first);
    const std::string flag = ResolveDefine(std::string(operand));
    // Nothing here means a bad character and ends the condition, which also keeps EvalCondition
    // from looping on a character that did not move Pos.
    if (!flag.starts_with('F'))
        return std::nullopt;
    // ReadFlag has already reported a flag out of range. A value is given in its place, since
    // nothing would make EvalCondition report a bad character as well and stop.
    return ReadFlag(*this, flag).value_or(EXPRESSION_ERROR);
}

char CScript::NextSignificantChar()
{
    for (;;) {
        const char c = SkipNewlines();
        if (c == '\0') {
            ReportEndOfScript();
            return c;
        }
        // Moves past the character it answers, and by a whole double-byte character at a time, as
        // a second byte can have the code of a brace.
        Pos += CharacterLength(c);
        if (c == ';') {
            // Braces in a comment must not count, so the rest of the line is passed over.
            while (!IsAtLineBreak())
                ++Pos;
        } else if (c != ' ' && c != '\t') {
            return c;
        }
    }
}

bool CScript::SkipBlock()
{
    // The block "{ { } }" takes depth through 1, 2, 1 and 0, and Pos then stands behind its
    // closing brace.
    for (int depth = 0;;) {
        const char c = NextSignificantChar();
        if (c == '\0')
            return false;
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return true;
        if (depth < 0) {
            ScriptError("括弧が閉じていない"_sj);
            return false;
        }
    }
}

void CScript::ReportEndOfScript() const
{
    ScriptError("スクリプトの終わりになった"_sj);
}

} // namespace velto
