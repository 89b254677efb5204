#pragma once

#include <QTemporaryFile>
#include <span>
#include <vector>

namespace velto {

/// What the program sends to the speakers, which SDL's "disk" driver writes to a file as it plays. Sounds are
/// one channel at the rate of the mix, on the scale of 16 bits.
class Recording {
public:
    Recording();

    std::string Path() const { return file_.fileName().toStdString(); }

    /// Forgets what was played so far.
    void Restart();

    /// Whether that sound has begun to play since, at any volume and also under others.
    bool Holds(std::span<const float> sound);

    bool HoldsAnything();
    bool EndsInSilence();

private:
    void CatchUp();

    QTemporaryFile file_;
    std::vector<float> samples_;
    size_t searched_ = 0;
    std::vector<float> searchedFor_;
};

} // namespace velto
