#pragma once

#include "platform/memory.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velto {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// Zeroed room for a file's worth of bytes.
inline Bytes AllocateBytes(size_t size)
{
    Bytes bytes;
    bytes.reserve(size);
    platform::PrepareToFill(bytes.data(), size);
    bytes.resize(size);
    return bytes;
}

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The bytes of a record that is a file format, to read into or to write out. Const when the record is.
template <typename Record>
requires std::is_trivially_copyable_v<Record>
auto BytesOf(Record& record)
{
    using Byte = std::conditional_t<std::is_const_v<Record>, const uint8_t, uint8_t>;
    return std::span<Byte>(reinterpret_cast<Byte*>(&record), sizeof record);
}

} // namespace velto
