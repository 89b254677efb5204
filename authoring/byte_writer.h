/*
 * Gathers bytes in a growing buffer, writing numbers in the byte order chosen at construction.
 */
#pragma once

#include "data/bytes.h"

#include <bit>

namespace velto::authoring {

/// The counterpart of ByteReader.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::little) : order_(order) {}

    // Keeps just the low bytes of the value, so U8 of -2 writes FE.
    void U8(uint64_t value) { Number(value, 1); }
    void U16(uint64_t value) { Number(value, 2); }
    void U32(uint64_t value) { Number(value, 4); }
    void Append(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { Append(AsBytes(text)); }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count); }

    /// The 32-bit length, then the bytes.
    void Section(ByteView bytes)
    {
        U32(bytes.size());
        Append(bytes);
    }

    const Bytes& Written() const { return bytes_; }

private:
    void Number(uint64_t value, int width)
    {
        // Written as two bytes, 0x1234 is shifted by 8 and then 0 for big-endian, giving 12 34,
        // and by 0 and then 8 for little-endian, giving 34 12.
        for (int i = 0; i < width; ++i)
            bytes_.push_back(
                static_cast<uint8_t>(value >> 8 * (order_ == std::endian::big ? width - 1 - i : i)));
    }

    std::endian order_;
    Bytes bytes_;
};

} // namespace velto::authoring
