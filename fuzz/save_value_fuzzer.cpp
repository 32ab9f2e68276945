// The decoders of save cells on arbitrary cells, as an edited or torn file could hold them:
// each answers nothing or a value that encodes back to exactly the cell it came from, so a
// load never makes up a value.

#include "fuzz/fuzz_checks.hpp"
#include "platform/sqlite/save_value_codec.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto values = platform::decodeIntArray(size == 0 ? nullptr : data, size)) {
        const std::vector<unsigned char> bytes = platform::encodeIntArray(*values);
        fuzz_checks::require(bytes.size() == size &&
                                 (size == 0 || std::memcmp(bytes.data(), data, size) == 0),
                             "an int array that does not encode back to its blob");
    } else {
        fuzz_checks::require(size % 4 != 0, "a whole blob of int32s refused");
    }

    // An integer cell from the first eight bytes.
    std::int64_t cell = 0;
    if (size > 0) std::memcpy(&cell, data, size < sizeof cell ? size : sizeof cell);
    if (const auto value = platform::decodeFloat(cell))
        fuzz_checks::require(platform::encodeFloat(*value) == cell,
                             "a float that does not encode back to its cell");
    if (const auto value = platform::decodeInt(cell))
        fuzz_checks::require(*value == cell, "an int that is not its cell");
    if (const auto value = platform::decodeBool(cell))
        fuzz_checks::require(static_cast<std::int64_t>(*value) == cell,
                             "a bool that is not its cell");
    return 0;
}
