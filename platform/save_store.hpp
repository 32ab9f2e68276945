#pragma once
// Typed key-value save store. A saved value is what the next load answers, also in a later
// run; a missing key yields the caller's default; a key read with another type than it was
// written with yields the default (and a warning), never garbage. Saves reach the disk in the
// background within about a second; those of a step marked with `commitStep` at once.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual bool loadBool(const std::string& key, bool fallback) = 0;
    virtual int32_t loadInt(const std::string& key, int32_t fallback) = 0;
    virtual float loadFloat(const std::string& key, float fallback) = 0;
    // Counts that outgrow 32 bits; the same cells as loadInt, so a count saved as an int
    // reads unchanged.
    virtual int64_t loadCount(const std::string& key, int64_t fallback) = 0;
    // Amounts that outgrow a float; a value saved as a float reads as the same number.
    virtual double loadDouble(const std::string& key, double fallback) = 0;
    virtual std::vector<int32_t> loadIntArray(const std::string& key,
                                              std::vector<int32_t> fallback) = 0;

    virtual void saveBool(const std::string& key, bool value) = 0;
    virtual void saveInt(const std::string& key, int32_t value) = 0;
    virtual void saveFloat(const std::string& key, float value) = 0;
    virtual void saveCount(const std::string& key, int64_t value) = 0;
    virtual void saveDouble(const std::string& key, double value) = 0;
    virtual void saveIntArray(const std::string& key, const std::vector<int32_t>& value) = 0;
    // The saves made in this frame belong to a step that must not be lost (a purchase, a
    // release, a move): they are committed at once, together with the rest of the frame's.
    virtual void commitStep() = 0;
};

} // namespace platform
