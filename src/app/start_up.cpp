// From the command line to the first statement, and the way back down.
#include "app/archives.h"
#include "app/display_modes.h"
#include "app/failure.h"
#include "app/main_form.h"
#include "data/archive.h"
#include "data/numbers.h"
#include "data/read_list.h"
#include "display/cpu.h"
#include "display/display.h"
#include "platform/clock.h"
#include "savedata/save_file.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/channels.h"
#include "sound/sound_device.h"
#include "sound/vorbis.h"

namespace velto {
namespace {

constexpr int TIMER1_INTERVAL = 17;
constexpr uint32_t EMPTY_WINDOW_SLEEP = 50;
constexpr int MIN_COLOUR_BITS = 15;

/// Keeps music, fades and input going while a menu or a dialog holds up the game's own loop.
void Timer1()
{
    if (Script)
        Script->Update();
}

void WarnWithoutJapaneseFont()
{
    if (!platform::HasJapaneseFont())
        ReportFailure("No Japanese font is installed, so the game's text cannot be shown.\n"
                      "Install one (on Debian or Ubuntu: fonts-ipafont-gothic) and start the game again.");
}

/// The engine finds its files without this, but the programs that it starts do not.
bool EnterGameFolder()
{
    std::error_code error;
    std::filesystem::current_path(platform::GameFolderPath(), error);
    if (error)
        ReportFailure("フォルダが変更できません"_sj);
    return !error;
}

void StartSound()
{
    Vorbis = std::make_unique<CVorbis>();
    Vorbis->Open();
    Sound = std::make_unique<CDS>();
    if (!Sound->Create())
        ReportFailure("Direct Sound が使用できません"_sj);
    CreateSoundChannels();
}

/// In developer mode a script can still be dropped on the window.
bool LoadTopScript()
{
    if (Script->Load(ScriptPath(TOP_SCRIPT_NAME), SaveData, true) || DebugMode)
        return true;
    ReportFailure("シナリオが初期化できません"_sj);
    return false;
}

bool CheckDesktop()
{
    if (DesktopMode.size.width >= SCREEN_WIDTH && DesktopMode.size.height >= SCREEN_HEIGHT &&
        DesktopMode.bitsPerPixel >= MIN_COLOUR_BITS)
        return true;
    ReportFailure(
        Format("デスクトップを %d × %d ハイカラー以上にして下さい"_sj, SCREEN_WIDTH, SCREEN_HEIGHT));
    return false;
}

} // namespace

void TMainForm::ReadSwitches(const std::vector<std::string>& switches)
{
    DebugMode = ForceGDI = false;
    for (const std::string& word : switches) {
        if (word.empty())
            break;
        if (word == "OpenDebugMode")
            DebugMode = true;
        else if (word == "CloseDebugMode")
            DebugMode = false;
        else if (word == "GDIMode")
            ForceGDI = true;
    }
}

TMainForm::TMainForm(const std::vector<std::string>& switches)
{
    Shell = MainForm = this;
    ReadSwitches(switches);
    SeedRandom(static_cast<uint32_t>(platform::CalendarTime()));
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    Shell = MainForm = nullptr;
}

void TMainForm::Run()
{
    FormShow();
    if (WMStartup())
        RunMainLoop();
    FQuitting = true;

    // Some failures of the start-up leave the empty window to the player.
    while (!closed_) {
        platform::Sleep(EMPTY_WINDOW_SLEEP);
        platform::PumpEvents();
    }
}

void TMainForm::FormCreate()
{
    ReadGameProfile();
    DetectCpu(CpuInfo);
    HasMMX = CpuInfo.mmx;
    CreateMenus();
}

void TMainForm::FormShow()
{
    platform::SetWindowTitle((Profile.Title.empty() ? std::string(APP_CAPTION) : Profile.Title) + "　"_sj);
    platform::SetMenuBar(MainMenu);
    platform::OpenWindow(*this);
    platform::KeepDisplayAwake();
    if (DebugMode)
        platform::AcceptDroppedFiles();

    UpdateSpecialSlotMenus();
    EnumerateFullScreenModes();
    if (!LoadSettings(SettingsFile()))
        SetWindowMode(false, true);
    EnumSoundDevices();
}

bool TMainForm::WMStartup()
{
    WarnWithoutJapaneseFont();
    if (!EnterGameFolder())
        return false;
    if (!CreateDisplay()) {
        closed_ = true;
        return false;
    }

    Script = std::make_unique<CScript>(SaveData);
    CreateSprites();
    StartSound();
    if (!OpenArchives())
        return false;
    ReadList.Load(READ_MARKS_FILE);
    if (!LoadTopScript())
        return false;
    Script->StopAutoAndSkip();
    if (!CheckDesktop()) {
        closed_ = true;
        return false;
    }

    CreateTextFonts();
    SetCursorFile(Options.Mouse.Type != 0 ? Options.Mouse.Name : "");
    // Last, since a tick that came before the window's activation would sleep as in the background.
    platform::StartTimer(TIMER1_INTERVAL, Timer1);
    started_ = true;
    return true;
}

bool TMainForm::CreateDisplay()
{
    Dib = std::make_unique<CDIB>();
    if (!Dib->Init(ForceGDI))
        return false;
    Dib->SetHooks({
        .keepAlive =
            [this] {
                RunningScript().Update();
                return !FQuitting;
            },
        .takeDecidePress =
            [] {
                if (!IsInputPending(INPUT_DECIDE))
                    return false;
                ClearInput(INPUT_DECIDE);
                return true;
            },
    });

    // Which mode suits, and how the picture is placed in it, depends on the drawing path.
    if (Options.Display.Refresh < 0)
        ChooseDefaultDisplayMode();
    Dib->SetWindowed(Options.Display.Window);
    if (!Options.Display.Window)
        SetWindowMode(false, true);
    return true;
}

void TMainForm::FormDestroy()
{
    started_ = false;
    RestoreDesktopMode();
    DestroyForms();
    Script.reset();
    DeleteSoundChannels();
    Sound.reset();
    DestroySprites();
    Dib.reset();
    Vorbis.reset();
    ScrArchive.reset();
    CgArchive.reset();
    WavArchive.reset();
    RubyFont = {};
    platform::CloseWindow();
}

} // namespace velto
