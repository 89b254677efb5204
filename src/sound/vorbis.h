#pragma once

#include <memory>

namespace velto {

/// Makes Ogg Vorbis one of the payloads that CACM converts. The decoder is built in: loading a driver from
/// the game's folder would run whatever came with the game.
class CVorbis {
public:
    void Open() { open_ = true; }
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

inline std::unique_ptr<CVorbis> Vorbis;

} // namespace velto
