#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <vector>

namespace velto {

/// The built sample game in a temporary folder, without anyone's saves, and set to play fast. What it holds
/// can be looked up, so that nothing that is expected of the program goes stale when the sample is redrawn.
/// Texts are UTF-8, and failures are thrown.
class SampleCopy {
public:
    explicit SampleCopy(const std::filesystem::path& program = VELTO_PROGRAM);

    /// The link to the program, in the folder.
    std::filesystem::path Program() const { return folder_ / "velto"; }

    void Set(std::string_view section, std::string_view key, int value) const;
    std::string Setting(std::string_view section, std::string_view key) const;

    /// Runs in place of the sample's own top script.
    void ReplaceTopScript(std::string_view text) const;

    /// The number of the first line that holds `text`.
    static int LineOf(const std::string& script, std::string_view text);
    static QImage Picture(const std::string& name);

    /// The first channel, at the rate of the mix.
    static std::vector<float> Sound(const std::string& name);

private:
    QTemporaryDir temporary_;
    std::filesystem::path folder_;
};

} // namespace velto
