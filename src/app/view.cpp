// Switching between window and full screen, and what the desktop asks of the window.
#include "app/display_modes.h"
#include "app/main_form.h"
#include "display/display.h"

namespace velto {

void TMainForm::SetWindowMode(bool windowed, bool updateMenu)
{
    if (Dib)
        Dib->SetSuspended(true);
    platform::RevealMenuBar(false);
    if (windowed)
        RestoreDesktopMode();
    else
        ApplyDisplayMode();
    if (updateMenu) {
        MnWindow.Checked = windowed;
        MnFull16.Checked = !windowed;
    }
    platform::Post([] {
        if (Dib)
            Dib->SetSuspended(false);
    });
}

void TMainForm::RequestView(bool windowed)
{
    Dib->SetWindowed(windowed);
    SetWindowMode(windowed, true);
}

void TMainForm::MnWindowClick(const platform::MenuItem& sender)
{
    if (!sender.Checked)
        RequestView(&sender == &MnWindow);
}

void TMainForm::CmDispClick()
{
    RequestView(!Dib->IsWindowed());
}

/// A full-screen game gives the screen back while the player is elsewhere.
void TMainForm::OnActivation(bool active)
{
    if (!MnWindow.Checked)
        SetWindowMode(!active, false);
}

void TMainForm::OnPaint()
{
    if (Dib && !FMoviePlaying)
        Dib->Repaint();
}

bool TMainForm::WMPowerBroadcast()
{
    if (Direct3DMode)
        platform::ShowMessage("情報"_sj,
                              "このゲームはスリープ（スタンバイ）にできません。\nゲームを終了して下さい。"_sj,
                              platform::Icon::Information);
    return !Direct3DMode;
}

} // namespace velto
