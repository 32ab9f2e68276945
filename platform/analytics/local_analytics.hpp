#pragma once
// The analytics service kept on the device: events are buffered in memory and each send
// appends them to a JSON-lines file beside the save, one object per event:
//   {"event":"new_song","visit":1,"time":12.5,"params":{"song_level":3}}
// Values keep their kind; an enumeration value becomes {"enum":type,"name":name,"value":n}.
//
// A visit begins with the first event and again whenever more than the inactivity time-out
// passed since the previous event. Events reported before activation are kept and numbered
// with the default time-out; sends before activation keep them buffered, so that nothing is
// written until the game has configured the service. A file that cannot be written costs one
// warning on stderr (until a send succeeds again) and the events wait for the next send.
// Without a file (a game kept in memory) a send writes nothing and drops what it would have
// written.

#include "platform/analytics.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class LocalAnalytics final : public Analytics {
public:
    // Seconds, of any origin; used for the "time" field and the visit count.
    using Clock = std::function<double()>;

    LocalAnalytics(std::filesystem::path file, Clock clock);

    void activate(const AnalyticsConfig& config) override;
    void reportEvent(const std::string& name) override;
    void reportEvent(const std::string& name, const AnalyticsParams& params) override;
    void sendEventsBuffer() override;

    std::size_t bufferedEvents() const { return buffer_.size(); }

private:
    std::filesystem::path file_;
    Clock clock_;
    // Holds the API key: never to be printed or written.
    std::optional<AnalyticsConfig> config_;
    std::vector<std::string> buffer_;
    int visit_ = 0;
    std::optional<double> lastEventTime_;
    bool warnedSinceLastWrite_ = false;
};

} // namespace platform
