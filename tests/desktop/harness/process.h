#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velto {

/// A child process that outlives neither this object nor the test. For another folder or environment, start
/// it through `env`.
class Process {
public:
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t Id() const { return id_; }

    /// Nothing while it runs. Death by a signal counts as 128 plus its number.
    std::optional<int> ExitCode();

    /// Nothing when it does not end.
    std::optional<int> Wait();

    void Kill();

    /// What it has written so far, to standard output and standard error.
    std::string Output() const;

private:
    int output_;
    pid_t id_;
    std::optional<int> exitCode_;
};

} // namespace velto
