// One statement a turn, the return to the title, and quitting.
#include "app/failure.h"
#include "app/main_form.h"
#include "data/read_list.h"
#include "display/sprite.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <utility>

namespace velto {
namespace {

bool Confirm(std::string_view question)
{
    return platform::AskYesNo("確認"_sj, question, platform::Answer::No);
}

void SaveReadMarks()
{
    if (!ReadList.Save(READ_MARKS_FILE))
        ReportUnwritable(READ_MARKS_FILE);
}

/// Every flag is cleared, the lasting ones too: the top script reads those back with flag_load.
void StartNewPlay()
{
    Script->Load(ScriptPath(TOP_SCRIPT_NAME), SaveData, true);
    InitSaveData(SaveData);
    SaveData.scriptName = TOP_SCRIPT_NAME;
    std::ranges::fill(SaveData.flags, 0);
    ForceFaceWindow = false;
    ReleaseSprites(SPR_ALL);
}

} // namespace

void TMainForm::RunMainLoop()
{
    while (!FQuitting) {
        platform::PumpEvents();
        if (FQuitting)
            return;
        if (SleepWhilePaused())
            continue;
        if (!Script->ExecuteStep())
            return EndByScript();
        if (FReturnToTitle)
            ReturnToTitle();
    }
}

/// An error in the script is no reason for the player to lose what they have read.
void TMainForm::EndByScript()
{
    if (FQuitting)
        return;
    FQuitting = closed_ = true;
    SaveReadMarks();
}

void TMainForm::ReturnToTitle()
{
    FReturnToTitle = false;
    IgnoreBranches = AutoSelect = false;
    CheckDeveloperItems();

    SaveData.flags[FLAG_READ_MODE] = 0; // Before the load, which numbers no messages in read mode.
    if (auto dropped = std::exchange(FRestartDropped, std::nullopt)) {
        Script->Start(dropped->path, std::move(dropped->text));
        SaveData.scriptName = dropped->name;
        ReleaseSprites(SPR_SCENE);
        ReleaseSprites(SPR_SCREEN);
    } else {
        StartNewPlay();
    }

    Script->ResetForTitle();
    Script->JumpMode = false;
    for (auto& name : SaveData.layers.name)
        name.Clear();
    SaveData.flags[FLAG_SCREEN_BRIGHTNESS] = 0;
    ReleaseSoundChannels();
    Script->RenderFrame();
}

void TMainForm::MnTitleClick()
{
    if (Confirm("タイトル画面に戻りますか？"_sj))
        FReturnToTitle = true;
}

void TMainForm::MnExitClick()
{
    if (FormCloseQuery())
        closed_ = true;
}

void TMainForm::OnCloseRequest()
{
    MnExitClick();
}

bool TMainForm::FormCloseQuery()
{
    if (FQuitting)
        return true;
    if (!Confirm("本当に終了してもよろしいですか？"_sj))
        return false;

    // Before the start-up is through, the files may not have been read yet.
    if (started_) {
        SaveSettings(SettingsFile());
        SaveReadMarks();
    }
    FQuitting = true;
    return true;
}

} // namespace velto
