// Moving through the scenario: goto, break, change, title and kaisou_end.
#include "display/display.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "sound/channels.h"

namespace velto {

bool CScript::CmdGoto()
{
    // The label is read even while branches are ignored, so that the script moves past it and does
    // not take it for a command.
    const std::string name = Arguments(*this).Word();
    if (IgnoreBranches)
        return true;

    auto known = labels_.find(name);
    if (known == labels_.end()) {
        if (!SeekLabel(name)) {
            ScriptError("ラベルが見つからない"_sj, name);
            return false;
        }
        // SeekLabel has left Pos and Line just behind the label. Storing them spares later jumps
        // to the same name the search.
        known = labels_.emplace(name, Place{Pos, Line}).first;
    }
    Pos = known->second.pos;
    Line = known->second.line;
    return true;
}

/// Every token from the top is a candidate, also in comments and messages, except the very last of the text.
bool CScript::SeekLabel(std::string_view name)
{
    Pos = Line = 1;
    for (;;) {
        const Lexeme token = PeekToken(MAX_TOKEN_BYTES);
        Consume(token);
        if (At(Pos) == '\0')
            return false;
        if (token.text.starts_with('@') && token.text.substr(1) == name)
            return true;
    }
}

/// Leaves the block that it stands in and the one around that.
bool CScript::CmdBreak()
{
    // Depth runs 0, -1, -2 over two unmatched closing braces. A block opened on the way adds 1 and
    // its own brace takes it back.
    constexpr int BLOCKS_LEFT = 2;
    for (int depth = 0; depth > -BLOCKS_LEFT && At(Pos) != '\0';) {
        const char c = At(Pos);
        Pos += CharacterLength(c);
        if (c == ';') {
            // The newline is left for the next pass, which counts it in Line. Braces inside the
            // comment never reach the depth count.
            while (At(Pos) != '\n' && At(Pos) != '\0')
                ++Pos;
        }
        Line += c == '\n';
        depth += (c == '{') - (c == '}');
    }
    return true;
}

bool CScript::CmdChange()
{
    const std::string name = Arguments(*this).Word();
    const std::string path = ScriptPath(name);
    if (!FileExists(path) || IgnoreBranches)
        return true;
    if (!Load(path, *State, TopLevel))
        return false;
    // Set after the load, so a failed one leaves the old name in place.
    State->scriptName = name;
    ScriptChanged = true;
    return true;
}

bool CScript::CmdTitle()
{
    if (IgnoreBranches)
        return true;
    AutoSelect = Shell->MnDebugSelect.Checked = Shell->CmDebugSelect.Checked = false;
    StopAutoAndSkip();
    JumpMode = false;
    // Below the top level the command is refused with a message, yet returns true; auto, skip and
    // jump mode have been ended by then.
    if (!TopLevel) {
        ScriptError("Ｔｏｐスクリプトでは無いので title コマンドは使えません"_sj);
        return true;
    }

    ResetForTitle();
    InitSaveData(*State);
    if (!Load(ScriptPath(TOP_SCRIPT_NAME), *State, true))
        return false;
    ReleaseSprites(SPR_ALL);
    ReleaseSoundChannels();
    return true;
}

bool CScript::CmdKaisouEnd()
{
    if (TopLevel)
        return true;
    JumpMode = false;
    Sprites[SPR_OVERLAY]->Release();
    return false;
}

} // namespace velto
