/*
 * Allows one running instance, then sets up the program path, the switches, the desktop and the
 * form in that order. The desktop takes ForceGDI, so the switches must be read before it is made.
 */
#include "app/failure.h"
#include "app/main_form.h"
#include "data/mutex.h"
#include "platform/desktop/desktop.h"
#include "platform/files.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int EXIT_ALREADY_RUNNING = 1;
constexpr int EXIT_NO_DISPLAY = 2;

} // namespace

int main(int argc, char** argv)
{
    using namespace velto;

    CMutex instance;
    if (!instance.Create("XXX_MUTEX_OBJECT"))
        return EXIT_ALREADY_RUNNING;

    platform::SetProgramPath(platform::LocateProgram(argc > 0 ? argv[0] : ""));
    // With argc 0 both ends are argv and the list is empty.
    const std::vector<std::string> switches(argv + std::min(argc, 1), argv + argc);
    TMainForm::ReadSwitches(switches);
    const platform::Desktop desktop(ForceGDI);
    if (!desktop)
        return EXIT_NO_DISPLAY;

    try {
        TMainForm form(switches);
        form.Run();
    } catch (const std::exception& failure) {
        // The form is already destroyed here, and the exit code stays 0.
        ReportFailure(ToSjis(failure.what()));
    }
    return 0;
}
