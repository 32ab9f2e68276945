#pragma once
// Analytics reporting: named events with optional typed parameters, buffered until sent.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

// A value of one of the game's enumerations: kept as its type name and number so that the
// service can render it as the caller gave it.
struct EnumValue {
    std::string type;  // e.g. "AdsPlacementType"
    std::string name;  // e.g. "song"
    int32_t value = 0; // e.g. 5
    bool operator==(const EnumValue&) const = default;
};

using AnalyticsValue = std::variant<std::string, int32_t, int64_t, float, EnumValue>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsConfig {
    std::string apiKey;
    int inactivityTimeoutSeconds = 300;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void activate(const AnalyticsConfig& config) = 0;
    virtual void reportEvent(const std::string& name) = 0;
    virtual void reportEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void sendEventsBuffer() = 0;
};

} // namespace platform
