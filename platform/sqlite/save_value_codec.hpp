#pragma once
// How save values sit in SQLite cells. Pure functions, so that malformed cells (an edited or
// half-written file) can be fed to them without a database; a decoder answers nullopt rather
// than guess.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Int arrays: little-endian int32s back to back, any length.
std::vector<unsigned char> encodeIntArray(std::span<const int32_t> values);
std::optional<std::vector<int32_t>> decodeIntArray(const void* data, std::size_t size);

// Floats: the 32-bit pattern as an integer, so that -0.0, denormals and NaNs come back exact.
int64_t encodeFloat(float value);
std::optional<float> decodeFloat(int64_t cell);
// Doubles: the 64-bit pattern, for the same reason.
int64_t encodeDouble(double value);
double decodeDouble(int64_t cell);

std::optional<int32_t> decodeInt(int64_t cell);
std::optional<bool> decodeBool(int64_t cell);

} // namespace platform
