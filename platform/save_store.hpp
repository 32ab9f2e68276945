#pragma once
// Typed key-value save store. Every save is durable at once; a missing key yields the
// caller's default; a key read with another type than it was written with yields the default
// (and a warning), never garbage.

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
    virtual std::vector<int32_t> loadIntArray(const std::string& key,
                                              std::vector<int32_t> fallback) = 0;

    virtual void saveBool(const std::string& key, bool value) = 0;
    virtual void saveInt(const std::string& key, int32_t value) = 0;
    virtual void saveFloat(const std::string& key, float value) = 0;
    virtual void saveIntArray(const std::string& key, const std::vector<int32_t>& value) = 0;
};

} // namespace platform
