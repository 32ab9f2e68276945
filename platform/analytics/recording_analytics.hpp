#pragma once
// Analytics for tests: remembers every activation, every reported event in order and the
// number of sends.

#include "platform/analytics.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct RecordedEvent {
    std::string name;
    AnalyticsParams params;
    bool operator==(const RecordedEvent&) const = default;
};

class RecordingAnalytics final : public Analytics {
public:
    void activate(const AnalyticsConfig& config) override { activations_.push_back(config); }
    void reportEvent(const std::string& name) override { events_.push_back({name, {}}); }
    void reportEvent(const std::string& name, const AnalyticsParams& params) override {
        events_.push_back({name, params});
    }
    void sendEventsBuffer() override {
        ++sends_;
        sentEvents_ = events_.size();
    }

    const std::vector<AnalyticsConfig>& activations() const { return activations_; }
    const std::vector<RecordedEvent>& allEvents() const { return events_; }
    // Empty when every report so far was followed by a send.
    std::vector<RecordedEvent> eventsSinceLastSend() const {
        return {events_.begin() + static_cast<std::ptrdiff_t>(sentEvents_), events_.end()};
    }
    int sends() const { return sends_; }

private:
    std::vector<AnalyticsConfig> activations_;
    std::vector<RecordedEvent> events_;
    std::size_t sentEvents_ = 0;
    int sends_ = 0;
};

} // namespace platform
