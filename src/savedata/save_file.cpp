#include "savedata/save_file.h"

#include "data/file.h"
#include "data/system_error.h"
#include "display/sprite.h"
#include "message/icon_bar.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"

#include <utility>

namespace velto {
namespace {

// The places that the reports name.
constexpr int PLACE_CANNOT_SAVE = 10348;
constexpr int PLACE_NO_SAVE = 10381;
constexpr int PLACE_DAMAGED = 10395;
constexpr int PLACE_OLD_VERSION = 10400;

/// The game writes these by itself, over and over.
bool IsAutomaticSlot(int slot)
{
    return slot == SAVE_SLOT_SYSTEM || slot == SAVE_SLOT_SCRIPT_TOP || slot == SAVE_SLOT_BEFORE_JUMP ||
           slot == SAVE_SLOT_LAST_CHOICE;
}

bool WriteSaveFile(int slot, tagSAVE_DATA& block)
{
    block.checksum = ComputeChecksum(block);
    if (WriteWholeFile(SaveFileName(slot), BytesOf(block)))
        return true;
    if (!IsAutomaticSlot(slot) || !std::exchange(AutoSaveFailureReported, true))
        ShowSystemError(ERROR_SOURCE, PLACE_CANNOT_SAVE, "セーブできませんでした"_sj);
    return false;
}

/// A load runs the current message again, so the file gets the scene as it was when that message began.
void RewindToMessageStart(tagSAVE_DATA& block)
{
    const tagBACKLOG_ENTRY& entry = block.backlog.Entry(1);
    if (block.backlog.count == 0 || !entry.HasSnapshot())
        return;
    block.layers.CopyFrom(entry.layers);
    block.pan = entry.pan;

    // From a `change` to the next voice command, the message index still counts in the script before.
    const bool sameScript = CutText(block.scriptName, sizeof entry.scriptName - 1) == entry.scriptName.View();
    if (!sameScript && entry.CanResume() && entry.messageIndex == block.messageIndex)
        block.scriptName = entry.scriptName.View();
}

/// A short file leaves the rest of the block as it is.
bool ReadOver(int slot, tagSAVE_DATA& block)
{
    CFile file;
    if (!file.Open(SaveFileName(slot)))
        return false;
    file.Read(BytesOf(block));
    return true;
}

/// Null after a report.
std::unique_ptr<tagSAVE_DATA> ReadSaveFile(int slot)
{
    std::unique_ptr<tagSAVE_DATA> block = NewSaveData();
    if (!ReadOver(slot, *block)) {
        ShowSystemError(ERROR_SOURCE, PLACE_NO_SAVE, "セーブデータがありません"_sj, SaveFileName(slot));
    } else if (block->checksum != ComputeChecksum(*block)) {
        ShowSystemError(ERROR_SOURCE, PLACE_DAMAGED, "セーブデータが壊れています"_sj);
    } else if (block->version < SAVE_DATA_VERSION) {
        ShowSystemError(ERROR_SOURCE, PLACE_OLD_VERSION, "セーブデータのバージョンが違います"_sj);
    } else {
        MakeSafe(*block);
        return block;
    }
    return nullptr;
}

/// The summary of the story so far, which the script "recall" tells after a load.
void PlayRecall(CScript& script)
{
    script.SetJumpMenuState(false);
    CloseSaveLoadRequest = false;
    ReleaseSprites(SlotRange{IconSlot(Icon::Backlog), IconSlot(Icon::NextChoice)});
    script.PlayRecollection("recall", 0, true);
}

} // namespace

std::string SaveFileName(int slot)
{
    return Format("Save%03d.dat", slot);
}

bool CScript::SaveGame(int slot)
{
    if (!TopLevel || InTitleMenu || ReplayScript)
        return false;

    const auto copy = std::make_unique<tagSAVE_DATA>(*State);
    if (backlogEntryOpen_)
        copy->backlog.Advance();
    RewindToMessageStart(*copy);
    return WriteSaveFile(slot, *copy);
}

bool CScript::LoadGame(int slot, bool withRecall)
{
    const std::unique_ptr<tagSAVE_DATA> block = TopLevel ? ReadSaveFile(slot) : nullptr;
    if (!block)
        return false;
    const std::string path = ScriptPath(block->scriptName);
    std::optional<std::string> text = ReadScriptFile(path);
    if (!text)
        return false;

    AbandonJumpMode();
    ReleaseSprites(SPR_SCREEN);
    ReleaseSprites(SPR_SAVELOAD);
    State->TakeFlagsKeepingUnlocks(block->flags);
    std::ranges::copy(State->flags, block->flags);
    *State = *block;
    Start(path, std::move(*text));
    if (withRecall && Options.Save.Recall)
        PlayRecall(*this);

    WindowShown = true;
    SetJumpMenuState(true);
    RebuildScene(Rebuild::AfterLoad);
    RestoreSounds();
    ReturnToEntry(1);
    return true;
}

void CScript::SaveScriptTop()
{
    if (std::exchange(ScriptChanged, false) && DebugMode)
        SaveGame(SAVE_SLOT_SCRIPT_TOP);
}

bool CScript::ServeScriptTopRequest()
{
    return std::exchange(Shell->FGoScriptTop, false) && LoadGame(SAVE_SLOT_SCRIPT_TOP, false);
}

/// Always the running game's state: what a replay does to its copy is not kept.
bool CScript::CmdFlagUpdate()
{
    WriteSaveFile(SAVE_SLOT_SYSTEM, SaveData);
    return true;
}

/// Begins a play with the lasting flags of a save. The file's checksum is not tested.
bool CScript::CmdFlagLoad()
{
    if (ReadOver(Arguments(*this).Number(), *State)) {
        MakeSafe(*State);
        // Otherwise a damaged file would make every later save one that cannot be loaded.
        State->version = std::max(+State->version, SAVE_DATA_VERSION);
    }

    std::memset(State->variables, 0, sizeof State->variables);
    std::fill_n(State->flags, FLAG_PERSISTENT_FIRST, 0);
    State->backlog.Rewind();
    backlogEntryOpen_ = false;
    for (auto& name : State->layers.name)
        name.Clear();
    State->scriptName = TOP_SCRIPT_NAME;
    return true;
}

void UpdateSpecialSlotMenus()
{
    const auto offer = [](int slot, const std::string& caption,
                          std::initializer_list<platform::MenuItem*> items) {
        CFile file;
        const bool exists = file.Open(SaveFileName(slot));
        for (platform::MenuItem* item : items) {
            item->Visible = item->Enabled = exists;
            if (exists)
                item->Caption = Format(caption, file.GetTimeText());
        }
    };
    offer(SAVE_SLOT_QUICK, "クイックロード(&1) %s"_sj, {&Shell->MnQLoad, &Shell->CmQLoad});
    offer(SAVE_SLOT_LAST_CHOICE, "最後に選択した選択肢へ(&U) %s"_sj, {&Shell->MnPrev, &Shell->CmPrev});
    offer(SAVE_SLOT_BEFORE_JUMP, "選択肢ジャンプ前に戻る(&R) %s"_sj, {&Shell->MnReturn, &Shell->CmReturn});
}

} // namespace velto
