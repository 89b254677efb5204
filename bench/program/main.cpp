// Measures the real program in a real window, and prints the figures beside their targets.
#include "bare_window.h"
#include "playthrough/player/player.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace velto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Odd, so that Median lands on a true middle value: index 5 of 11.
constexpr int STARTS = 11;
// Lets the work that goes on after the first picture die down before memory or processor time is
// read.
constexpr auto SETTLING_TIME = 500ms;
constexpr auto WAITING_TIME = 5s;

/// A background, three characters and a message, which all come with the first frame.
const std::string SCENE = R"(
window 0 0 558 1024 210 64 46 31 4 _Window 0 0
def_sp_left3 40 def_sp_center 352 def_sp_right3 660
bg1_ bg_room
sp3_ hinata_smile sui_smile hinata_laugh
vo ""
星祭りの夕方。今日最後の配達先は、岬の灯台だ。
ret
)";
// Counts from the corner of the picture, not of the screen. The same rectangle is cut from bg_room
// for comparison, so no character or message may cover it.
constexpr QRect BACKGROUND_PATCH{980, 60, 16, 16};
constexpr QRect MESSAGE{40, 598, 900, 124};

constexpr struct {
    const char* name;
    const char* statement;
} EFFECTS[] = {
    {"cross-fade", "bg1_cf bg_cape"},
    {"sweep", "ef2 rule_clouds bg_cape"},
    {"fade-out", "fo"},
};

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// Sorts its own copy, so the caller's values keep their order. There must be at least one; of an
// even number it takes the upper middle one.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Of all its threads.
Clock::duration ProcessorTime(pid_t process)
{
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("The program has ended");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double ResidentMebibytes(pid_t process)
{
    double allPages = 0;
    double residentPages = 0;
    // The second field of statm is the resident part, counted in pages; the first is read only to
    // get past it. With pages of 4096 bytes, 25600 of them make 100 MiB.
    std::ifstream("/proc/" + std::to_string(process) + "/statm") >> allPages >> residentPages;
    return residentPages * getpagesize() / (1 << 20);
}

const char* NameOf(Drawing drawing)
{
    return drawing == Drawing::OpenGL ? "OpenGL" : "GDIMode";
}

// Runs the measurements on one desktop and one copy of the game, so each of them puts its own
// script in place first. A missed target is counted and the bench goes on; a picture that never
// comes throws.
class Bench {
public:
    /// The two take turns, so that whatever else the machine does slows both alike.
    void MeasureStart()
    {
        QImage plain(BACKGROUND_PATCH.size(), QImage::Format_RGB32);
        plain.fill(BARE_COLOUR);
        game_.ReplaceTopScript(SCENE);

        Starts bare;
        Starts real;
        for (int i = 0; i < STARTS; ++i) {
            Start({VELTO_BARE_WINDOW}, plain, bare);
            Start(Command(Drawing::Software), background_, real);
        }
        // A ratio rather than a time, since both times depend on the machine: 380 ms beside 200 ms
        // is 1.9 times, within the limit.
        const double time = Median(real.milliseconds);
        const double bareTime = Median(bare.milliseconds);
        AtMost("First picture, GDIMode", time / bareTime, 2, "times",
               QString::asprintf("%.0f ms; a bare window %.0f ms", time, bareTime));
        const double memory = Median(real.mebibytes);
        const double bareMemory = Median(bare.mebibytes);
        AtMost("Memory above a bare window, GDIMode", memory - bareMemory, 30, "MiB",
               QString::asprintf("%.1f MiB; a bare window %.1f MiB", memory, bareMemory));
    }

    void MeasureWaiting(Drawing drawing, bool music)
    {
        // SCENE begins with a line break, which parts it from the music statement.
        game_.ReplaceTopScript((music ? "bgm1 bgm01" : "") + SCENE);
        Process program(Command(drawing));
        AwaitPatch(program, background_);
        std::this_thread::sleep_for(SETTLING_TIME);

        const auto before = ProcessorTime(program.Id());
        const auto start = Clock::now();
        std::this_thread::sleep_for(WAITING_TIME);
        // Processor time over elapsed time: 40 ms in 5 s is 0.008, reported as 0.80 % of one core.
        const double share =
            Milliseconds(ProcessorTime(program.Id()) - before) / Milliseconds(Clock::now() - start);
        AtMost(QString("Waiting for a click, ") + NameOf(drawing) + (music ? ", music" : ""), 100 * share, 1,
               "% core", "the wait icon turns");
    }

    /// Counts the pictures that really reach the screen, in an effect so slow that each one differs.
    void MeasureEffect(Drawing drawing, const std::string& name, const std::string& statement)
    {
        constexpr int SLOW_EFFECTS = -10;
        // Low, as it is captured over and over during the effect. A frame that changes nothing
        // inside it is not counted.
        constexpr QRect STRIP{0, 380, 1024, 8};

        game_.Set("Effect", "Speed", SLOW_EFFECTS);
        game_.ReplaceTopScript(SCENE + statement + "\nkey\n");
        Player player(desktop_, game_, drawing);
        // The scene must be up before the first capture, or its own arrival would count as frames.
        player.ExpectNewText(MESSAGE);

        std::vector<Clock::time_point> frames;
        QImage shown = player.Screen(STRIP);
        const auto before = ProcessorTime(player.ProcessId());
        player.Press("Return");
        // The condition also does the counting. Each call captures the strip, stores it as the one
        // shown and notes the time if it differs from the last. Two frames between two calls count
        // as one.
        player.Expect("the effect's end", [&] {
            if (const QImage now = player.Screen(STRIP); std::exchange(shown, now) != now)
                frames.push_back(Clock::now());
            return player.Where().keyword == "key";
        });
        // The rate needs an interval, and so two frames.
        if (frames.size() < 2)
            throw std::runtime_error("The " + name + " showed no frames");

        const auto count = static_cast<double>(frames.size());
        // Between n frames lie n - 1 intervals: 121 frames over 2000 ms give 1000 * 120 / 2000 =
        // 60. Rounding comes before the comparison, so 59.6 passes as 60.
        const double rate = std::round(1000 * (count - 1) / Milliseconds(frames.back() - frames.front()));
        Print(QString("Effect: %1, %2").arg(name.c_str(), NameOf(drawing)), rate, ">= 60", rate >= 60,
              "frames/s",
              QString::asprintf("%.1f ms of processor time for each of %.0f",
                                Milliseconds(ProcessorTime(player.ProcessId()) - before) / count, count));
    }

    int Misses() const { return misses_; }

private:
    struct Starts {
        std::vector<double> milliseconds;
        std::vector<double> mebibytes;
    };

    /// As a player starts it, but with a sound card that is not there.
    std::vector<std::string> Command(Drawing drawing) const
    {
        return {"env", "SDL_AUDIODRIVER=dummy", game_.Program(), SwitchFor(drawing)};
    }

    void AwaitPatch(Process& program, const QImage& patch) const
    {
        // Looks the window up afresh on each try, since it may not be open yet. The place is
        // captured only once it lies wholly on the screen.
        const auto shown = [&] {
            const DesktopWindow window = desktop_.ActiveWindow();
            const QRect place = BACKGROUND_PATCH.translated(PictureArea(window).topLeft());
            return window.id != 0 && desktop_.Screen().contains(place) &&
                   LargestDifference(desktop_.Capture(place), patch) <= 2;
        };
        if (!WaitUntil(shown))
            throw std::runtime_error("No picture came. " + program.Output());
    }

    // The clock starts before the process does, so loading counts. Memory is read after the
    // settling time, which stays out of the figure for the start.
    void Start(std::vector<std::string> command, const QImage& patch, Starts& starts) const
    {
        const auto start = Clock::now();
        Process program(std::move(command));
        AwaitPatch(program, patch);
        starts.milliseconds.push_back(Milliseconds(Clock::now() - start));
        std::this_thread::sleep_for(SETTLING_TIME);
        starts.mebibytes.push_back(ResidentMebibytes(program.Id()));
    }

    void AtMost(const QString& what, double value, int limit, const char* unit, const QString& note)
    {
        Print(what, value, "<= " + QString::number(limit), value <= limit, unit, note);
    }

    void Print(const QString& what, double value, const QString& target, bool met, const char* unit,
               const QString& note)
    {
        misses_ += !met;
        std::printf("%-38s %6.2f %-8s  %-5s  %-4s  %s\n", qPrintable(what), value, unit, qPrintable(target),
                    met ? "ok" : "MISS", qPrintable(note));
        std::fflush(stdout);
    }

    const VirtualDesktop desktop_;
    const SampleCopy game_;
    const QImage background_ = SampleCopy::Picture("bg_room").copy(BACKGROUND_PATCH);
    int misses_ = 0;
};

} // namespace
} // namespace velto

// Missed targets leave the exit code at 0; only an exception makes it 1.
int main()
{
    using namespace velto;

    try {
        Bench bench;
        bench.MeasureStart();
        for (const Drawing drawing : {Drawing::Software, Drawing::OpenGL}) {
            for (const bool music : {false, true})
                bench.MeasureWaiting(drawing, music);
        }
        for (const Drawing drawing : {Drawing::Software, Drawing::OpenGL}) {
            for (const auto& effect : EFFECTS)
                bench.MeasureEffect(drawing, effect.name, effect.statement);
        }
        std::printf("Targets missed: %d\n", bench.Misses());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
