// The interpreter object: loading a script, finding data files, and reporting errors.
#include "script/script.h"

#include "data/data_file.h"
#include "data/read_list.h"
#include "data/script_file.h"
#include "data/system_error.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/game_profile.h"

#include <algorithm>

namespace velto {
namespace {

/// The loader's reports show a fixed number where others show the line.
struct LoadError {
    std::string message;
    int place;
    std::string detail;
};

LoadError DescribeFailure(DataFile::Status status)
{
    constexpr int CANNOT_OPEN = 743;
    switch (status) {
    case DataFile::Status::BadSize: return {"サイズがおかしい"_sj, 750};
    case DataFile::Status::TooLarge: return {"メモリが足りません"_sj, 757};
    case DataFile::Status::ShortRead: return {"読み取りサイズがおかしい"_sj, 764};
    case DataFile::Status::Missing: return {"オープンできません"_sj, CANNOT_OPEN};
    // Reached when the file was read but DecodeScript gave nothing; the return after the switch
    // then adds the detail about the key.
    case DataFile::Status::Ok: break;
    }
    return {"オープンできません"_sj, CANNOT_OPEN, MissingKeyText("ScriptKey")};
}

} // namespace

std::string ScriptPath(std::string_view name)
{
    return "scr\\" + std::string(name) + ".scr";
}

CScript::CScript(tagSAVE_DATA& state) : State(&state)
{
    // Cleared here and not in Reset, so loading another script leaves the flag as it is.
    WindowShown = false;
    Reset();
}

void CScript::Reset()
{
    text_.clear();
    // The labels hold positions in the old text, so they have to go with it.
    labels_.clear();
    Token.clear();
    LineText.clear();
    Line = Pos = StatementPos = 1;

    NewPage = true;
    Choices.clear();
    ChoiceOrdinal = 0;
    backlogEntryOpen_ = BacklogJumped = false;
    ReturnToChoiceRequest = ReturnBeforeJumpRequest = QuickLoadRequest = QuickSaveRequest = false;
    ToggleWindowRequest = false;
    BacklogOpen = SaveLoadOpen = WaitingForInput = InTitleMenu = false;
}

bool CScript::Load(std::string_view path, tagSAVE_DATA& state, bool topLevel)
{
    TopLevel = topLevel;
    // TopLevel and State change before the read, so they keep the new values even when loading
    // fails. Start needs State set, because it reads the flags.
    State = &state;
    std::optional<std::string> text = ReadScriptFile(path);
    if (!text) {
        Reset();
        return false;
    }
    Start(path, std::move(*text));
    return true;
}

std::optional<std::string> CScript::ReadScriptFile(std::string_view path)
{
    const DataFile file = ReadDataFile(path, ScrArchive.get());
    std::optional<std::string> text = file ? DecodeScript(file.bytes) : std::nullopt;
    if (!text) {
        const LoadError error = DescribeFailure(file.status);
        // A static method has no running statement to name, so the path goes where other reports
        // show the script line.
        ScriptError(error.message, error.detail, ERROR_SOURCE, error.place, path);
    }
    return text;
}

void CScript::Start(std::string_view path, std::string text)
{
    // The name is copied before Reset clears Token and LineText, as path is a view that might
    // point into one of them.
    FileName = path;
    Reset();
    text_ = std::move(text);
    InRecollection = InExtras = false;

    // A jump that aimed at a line of the old script, or at the next script, ends at the first stop here.
    if (JumpStopLine != 0)
        JumpStopLine = 1;
    if (!State->flags[FLAG_READ_MODE])
        IndexVoiceCommands();
}

// Files the offset of each voice command under its ordinal, from 0: the third goes under 2.
// ResumeAtMessage looks positions up by the same file name and index.
void CScript::IndexVoiceCommands() const
{
    ReadList.ResetPositions(FileName);
    int index = 0;
    for (const int offset : FindVoicePositions(text_))
        ReadList.SetPosition(FileName, index++, offset);
}

void CScript::ResumeAtMessage()
{
    SetScriptPosition(ReadList.GetPosition(FileName, State->messageIndex));
}

void CScript::SetScriptPosition(int offset)
{
    Pos = std::clamp(offset, 0, TextSize());
    Line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + Pos, '\n'));
}

bool CScript::FileExists(std::string_view path)
{
    if (DataFileExists(path))
        return true;
    ScriptError("ファイルが存在しない"_sj, path);
    StopAutoAndSkip();
    return false;
}

void CScript::ScriptError(std::string_view message, std::string_view detail) const
{
    // The report names State->scriptName, not FileName, and Line as the lexer has left it.
    ScriptError(message, detail, State->scriptName, Line, LineText);
}

void CScript::ScriptError(std::string_view message, std::string_view detail, std::string_view name, int line,
                          std::string_view lineText)
{
    Shell->ShowScriptError(Format("%s (%d)", name, line),
                           {"スクリプトエラー"_sj, Format("%s %s", message, detail), std::string(lineText)});
}

bool CScript::ParamError(std::string_view detail) const
{
    ScriptError("パラメータが不正"_sj, detail);
    // A Cmd method that returns this answer directly ends the program; one that is to go on must
    // not pass it along.
    return false;
}

} // namespace velto
