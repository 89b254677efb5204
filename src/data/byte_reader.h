#pragma once

#include "data/bytes.h"

#include <bit>

namespace velto {

/// Walks over bytes that came from a file and never leaves them. Asked for more than is left, it gives zero
/// or nothing and fails for good, so a parser can read a whole record and test Ok() once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes, std::endian order = std::endian::little)
        : bytes_(bytes), order_(order)
    {}

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

    uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t U32() { return Number(4); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    ByteView Take(size_t count)
    {
        if (!ok_ || count > Remaining()) {
            Fail();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    /// For signatures and names.
    std::string_view Text(size_t count) { return AsText(Take(count)); }
    ByteView Rest() { return Take(Remaining()); }
    void Skip(size_t count) { Take(count); }

    /// A reader over the next `count` bytes only. When they are not there, both readers have failed.
    ByteReader Section(size_t count)
    {
        ByteReader section(Take(count), order_);
        section.ok_ = ok_;
        return section;
    }

    /// From the start of the bytes.
    void Seek(size_t position)
    {
        position_ = 0;
        Skip(position);
    }

private:
    uint32_t Number(size_t width)
    {
        const ByteView digits = Take(width);
        uint32_t value = 0;
        for (size_t i = 0; i < digits.size(); ++i)
            value = value << 8 | digits[order_ == std::endian::big ? i : width - 1 - i];
        return value;
    }

    void Fail()
    {
        ok_ = false;
        position_ = bytes_.size();
    }

    ByteView bytes_;
    std::endian order_;
    size_t position_ = 0;
    bool ok_ = true;
};

} // namespace velto
