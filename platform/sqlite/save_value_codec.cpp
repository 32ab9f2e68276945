/*
 * Converts save values to the blobs and 64-bit integers a cell holds, and back; where a cell can
 * fall outside a type's range, the decoder checks before it narrows.
 */
#include "platform/sqlite/save_value_codec.hpp"

#include <bit>
#include <limits>

namespace platform {

namespace {
constexpr std::size_t kIntSize = 4;
} // namespace

std::vector<unsigned char> encodeIntArray(std::span<const int32_t> values) {
    std::vector<unsigned char> bytes;
    bytes.reserve(values.size() * kIntSize);
    for (int32_t value : values) {
        const auto bits = static_cast<uint32_t>(value);
        for (std::size_t i = 0; i < kIntSize; ++i) {
            // Shifts fix the byte order whatever the host's: 258 is stored as 02 01 00 00.
            bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
        }
    }
    return bytes;
}

std::optional<std::vector<int32_t>> decodeIntArray(const void* data, std::size_t size) {
    // Null with size 0 is an empty array, as SQLite hands out an empty blob; 6 bytes are refused,
    // not cut to one int.
    if (size % kIntSize != 0 || (data == nullptr && size != 0)) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::vector<int32_t> values;
    values.reserve(size / kIntSize);
    for (std::size_t at = 0; at < size; at += kIntSize) {
        uint32_t bits = 0;
        for (std::size_t i = 0; i < kIntSize; ++i) {
            bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        }
        values.push_back(static_cast<int32_t>(bits));
    }
    return values;
}

int64_t encodeFloat(float value) {
    // Unsigned, so the cell is never negative: -0.0f becomes 2147483648, within decodeFloat's
    // range.
    return std::bit_cast<uint32_t>(value);
}

std::optional<float> decodeFloat(int64_t cell) {
    // Without this the cast would drop high bits and read 4294967296 as 0.0f.
    if (cell < 0 || cell > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return std::bit_cast<float>(static_cast<uint32_t>(cell));
}

int64_t encodeDouble(double value) {
    return std::bit_cast<int64_t>(value);
}

double decodeDouble(int64_t cell) {
    // Needs no check, since any 64-bit pattern is a double.
    return std::bit_cast<double>(cell);
}

std::optional<int32_t> decodeInt(int64_t cell) {
    // Refuses 2147483648, which the cast would wrap to -2147483648.
    if (cell < std::numeric_limits<int32_t>::min() || cell > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(cell);
}

std::optional<bool> decodeBool(int64_t cell) {
    if (cell != 0 && cell != 1) return std::nullopt;
    return cell == 1;
}

} // namespace platform
