/*
 * Runs a command as a child process whose standard output and error go to an in-memory file, so it
 * cannot stall on a full pipe. ExitCode polls and reaps the child, Wait repeats that until the
 * patience runs out, and the destructor sends SIGTERM before it resorts to SIGKILL.
 */
#include "desktop/harness/process.h"

#include "desktop/harness/wait.h"

#include <csignal>
#include <fstream>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace velto {
namespace {

constexpr int NOT_FOUND = 127;
constexpr int SIGNALLED = 128;

pid_t Start(std::vector<std::string>& command, int output)
{
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const pid_t id = fork();
    if (id < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start " + command.front());
    if (id == 0) {
        // This survives execvp, so the child is also told to end when the test dies without
        // running destructors.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        _exit(NOT_FOUND);
    }
    return id;
}

} // namespace

Process::Process(std::vector<std::string> command)
    : output_(memfd_create("output", MFD_CLOEXEC)), id_(Start(command, output_))
{}

Process::~Process()
{
    // Asked first, so that a server can remove its socket.
    if (!ExitCode())
        kill(id_, SIGTERM);
    if (!Wait())
        Kill();
    close(output_);
}

std::optional<int> Process::ExitCode()
{
    int status = 0;
    // A reaped id must not be waited for again, so the first result is kept. Death by SIGKILL
    // gives 128 + 9 = 137.
    if (!exitCode_ && waitpid(id_, &status, WNOHANG) == id_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : SIGNALLED + WTERMSIG(status);
    return exitCode_;
}

std::optional<int> Process::Wait()
{
    return WaitUntil([this] { return ExitCode().has_value(); }) ? exitCode_ : std::nullopt;
}

void Process::Kill()
{
    if (!ExitCode())
        kill(id_, SIGKILL);
    Wait();
}

std::string Process::Output() const
{
    // Opening the path anew gives a separate read position, so the child's writing position stays
    // where it is.
    std::ifstream file("/proc/self/fd/" + std::to_string(output_));
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace velto
