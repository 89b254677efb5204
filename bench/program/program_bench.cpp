// The real program on a virtual desktop, showing the sample's pictures, against the targets it should meet.
// Everything is observed from outside: pixels on the screen, and the kernel's accounts of the process.
#include "authoring/psd_writer.h"
#include "desktop/harness/virtual_desktop.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace velto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Ends with a line break, so that a caller can put the next statement right behind it.
const std::string SCENE = "window 0 0 558 1024 210 64 46 31 4 _Window 0 0\n"
                          "window 2 40 2 236 38 118 5 10 1 _Name 0 0\n"
                          "def_sp_left3 20 def_sp_center 352 def_sp_right3 680\n"
                          "bg1_ bg_cape sp3_ hinata_smile sui_calm hinata_laugh\n"
                          "vo \"\" msg2 ひなた 「灯台の灯りは、遠くの船にも届くんだよ」\n";

/// Each with the frames that it draws at the effect speed of SETTINGS.
const struct {
    const char* name;
    const char* script;
    // Taken as given, not counted on the screen. Another Speed in SETTINGS calls for other numbers
    // here, or the rates come out wrong.
    int frames;
} EFFECTS[] = {
    {"background cross-fade", "bg1_cf bg_night", 129},
    {"three characters cross-fade", "sp3_cf hinata_worried sui_brave hinata_brave", 129},
    {"fade to black", "fo", 129},
    {"rule sweep", "ef2 rule_clouds bg_storm", 258},
};
const std::string SETTINGS = "[Effect]\r\nSpeed=-10\r\n";

constexpr QRgb BLACK = 0xFF000000;
// The colour of flash 255 0 255 in MeasureEffects, with the alpha byte set, since whole pixel
// values are compared.
constexpr QRgb MARKER = 0xFFFF00FF;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double ResidentMebibytes(const Process& process)
{
    double pages = 0;
    // Both fields go into the same variable: the total size comes first and is overwritten by the
    // resident pages, the ones wanted.
    std::ifstream("/proc/" + std::to_string(process.Id()) + "/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Of all its threads.
double ProcessorSeconds(const Process& process)
{
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process.Id(), &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("The program has ended: " + process.Output());
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// Without a target the figure is only informative. A miss marks the line and does not change the
// exit code.
void Report(const std::string& what, double value, const char* unit, const std::string& target = {},
            bool met = true)
{
    std::printf("%-58s %7.2f %-5s %-12s %s\n", what.c_str(), value, unit, target.c_str(),
                met ? "" : "MISSED");
    std::fflush(stdout);
}

// Builds a game folder out of links to the sample, with its own settings and mark, and runs the
// program there. Each measurement gets its command from Game, which writes the script first, and
// then watches the screen.
class Bench {
public:
    Bench()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        for (const char* name : {"scr.chs", "cg.dat", "wav.dat", "Game.ini"})
            fs::create_symlink(fs::path(VELTO_SAMPLE_FOLDER) / name, game_ / name);
        fs::create_symlink(VELTO_PROGRAM, game_ / "velto");
        Write("velto.ini", SETTINGS);

        // The sample's own mark twinkles, and the target is for a screen on which nothing moves.
        Write("cg/_Ret.psd", AsText(authoring::MakeFlatPsd(authoring::Picture::Filled({8, 8}, 0xFFFFFFFF))));
    }

    void MeasureStart() const
    {
        constexpr int ROUNDS = 9;
        // The index is bare: 0 holds the game's figures, 1 the bare window's.
        std::vector<double> seconds[2];
        std::vector<double> memory[2];
        for (int round = 0; round < ROUNDS; ++round) {
            for (const int bare : {1, 0}) {
                // Game writes the script here, before the clock starts, so that this is not timed.
                const auto command =
                    bare ? std::vector<std::string>{VELTO_BARE_WINDOW} : Game(SCENE + "ret", false);
                // The last round's window must be gone, or its pixel would pass for the new
                // picture and the time would come out near zero.
                AwaitPixel([](QRgb pixel) { return pixel == BLACK; });
                const Clock::time_point start = Clock::now();
                const Process process(command);
                AwaitPixel([](QRgb pixel) { return pixel != BLACK; });
                seconds[bare].push_back(SecondsSince(start));
                std::this_thread::sleep_for(300ms);
                memory[bare].push_back(ResidentMebibytes(process));
                RequireNoBox();
            }
        }
        // A ratio for time and a difference for memory: 360 ms beside 200 ms is 1.8 times, 70 MiB
        // beside 45 MiB is 25 above.
        const double times = Median(seconds[0]) / Median(seconds[1]);
        const double above = Median(memory[0]) - Median(memory[1]);
        Report("bare window: first picture", Median(seconds[1]) * 1000, "ms");
        Report("bare window: memory", Median(memory[1]), "MiB");
        Report("software: first picture, against the bare window's", times, "times", "at most 2", times <= 2);
        Report("software: memory above the bare window's", above, "MiB", "at most 30", above <= 30);
    }

    void MeasureWaiting(bool accelerated, bool music) const
    {
        const Process process(Game((music ? "bgm1 bgm01 " : "") + SCENE + "ret", accelerated));
        std::this_thread::sleep_for(3s); // The music is decoded during the first frames.
        // Makes sure that a picture is up at all: a program that shows nothing could otherwise
        // meet the target.
        AwaitPixel([](QRgb pixel) { return pixel != BLACK; });
        RequireNoBox();

        const Clock::time_point start = Clock::now();
        const double before = ProcessorSeconds(process);
        std::this_thread::sleep_for(5s);
        const double percent = 100 * (ProcessorSeconds(process) - before) / SecondsSince(start);
        Report(PathName(accelerated) + ": waiting for a click" + (music ? ", with music" : ""), percent, "%",
               "at most 1", percent <= 1);
    }

    /// A marker covers the screen before and after each effect.
    void MeasureEffects(bool accelerated) const
    {
        const std::string marker = "flash 255 0 255 sleep 0.3 flash -1 0 0\n";
        // One script holds all the effects, so the program starts once. Every effect has two
        // markers, and the loop below must await just as many to keep in step.
        std::string script;
        for (const auto& effect : EFFECTS)
            script += SCENE + "sleep 0.1 " + marker + effect.script + "\n" + marker + "cls ";
        const Process process(Game(script + "ret", accelerated));

        for (const auto& effect : EFFECTS) {
            const Clock::time_point start = AwaitMarker().second;
            // The effect lasts from the first marker's going to the second one's coming, so the
            // 0.3 s of the markers are left out. 129 frames in 2 s are 64.5 a second.
            const double rate =
                effect.frames / std::chrono::duration<double>(AwaitMarker().first - start).count();
            Report(PathName(accelerated) + ": " + effect.name, rate, "fps", "at least 60", rate >= 60);
        }
    }

private:
    static std::string PathName(bool accelerated) { return accelerated ? "accelerated" : "software"; }

    // Makes missing folders and replaces an old file. Not for a name that the constructor linked:
    // the bytes would go through the link into the sample.
    void Write(const fs::path& name, std::string_view bytes) const
    {
        fs::create_directories((game_ / name).parent_path());
        std::ofstream(game_ / name, std::ios::binary) << bytes;
    }

    /// The command that plays this script.
    std::vector<std::string> Game(const std::string& script, bool accelerated) const
    {
        // One file serves all scripts, so a command must be started before the next call replaces
        // what it plays.
        Write("scr/_Open.scr", "N\n" + ToSjis(script));
        std::vector<std::string> command{game_ / "velto"};
        if (!accelerated)
            command.emplace_back("GDIMode");
        return command;
    }

    /// An error box would be measured in the game's place.
    void RequireNoBox() const
    {
        // An active window that is not exactly as wide as the game counts as a box.
        if (!WaitUntil([&] { return desktop_.ActiveWindow().area.width() == SCREEN_WIDTH; }))
            throw std::runtime_error("A box is open: " + desktop_.ActiveWindow().title);
    }

    /// Watches the middle of the screen.
    void AwaitPixel(const std::function<bool(QRgb)>& wanted) const
    {
        // One pixel stands for the whole picture, so a scene that is black in the middle would
        // never count as shown.
        const QRect middle(desktop_.Screen().center(), QSize(1, 1));
        if (!WaitUntil([&] { return wanted(desktop_.Capture(middle).pixel(0, 0)); }))
            throw std::runtime_error("The screen never showed what was expected");
    }

    /// When it came and when it went.
    std::pair<Clock::time_point, Clock::time_point> AwaitMarker() const
    {
        AwaitPixel([](QRgb pixel) { return pixel == MARKER; });
        const Clock::time_point came = Clock::now();
        AwaitPixel([](QRgb pixel) { return pixel != MARKER; });
        return {came, Clock::now()};
    }

    VirtualDesktop desktop_;
    QTemporaryDir folder_;
    // Initialised from folder_, so it must stay below it. The folder and its contents go when
    // folder_ is destroyed.
    fs::path game_ = folder_.path().toStdString();
};

} // namespace
} // namespace velto

int main()
{
    try {
        const velto::Bench bench;
        bench.MeasureStart();
        for (const bool accelerated : {false, true}) {
            bench.MeasureWaiting(accelerated, false);
            bench.MeasureWaiting(accelerated, true);
            bench.MeasureEffects(accelerated);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
