/*
 * Renders each reported event at once into a finished line of JSON, so its time and visit number
 * are those of the report, not of the send. The lines wait in buffer_ until a send joins them and
 * appends them to the file in one write. Activation only stores the configuration, which supplies
 * the visit time-out and lets sends go ahead.
 */
#include "platform/analytics/local_analytics.hpp"

#include "platform/error_line.hpp"
#include "platform/output_file.hpp"

#include <cstdio>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

nlohmann::json toJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& alternative) -> nlohmann::json {
            using T = std::decay_t<decltype(alternative)>;
            // EnumValue is a plain struct, so it is spelled out as an object; the other kinds
            // convert directly.
            if constexpr (std::is_same_v<T, EnumValue>) {
                return {{"enum", alternative.type},
                        {"name", alternative.name},
                        {"value", alternative.value}};
            } else {
                return alternative;
            }
        },
        value);
}

} // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

void LocalAnalytics::activate(const AnalyticsConfig& config) {
    config_ = config;
}

void LocalAnalytics::reportEvent(const std::string& name) {
    reportEvent(name, {});
}

void LocalAnalytics::reportEvent(const std::string& name, const AnalyticsParams& params) {
    const double now = clock_();
    const int timeout = config_.value_or(AnalyticsConfig{}).inactivityTimeoutSeconds;
    // With a time-out of 300, events at 0, 300 and 601 get visits 1, 1 and 2: a gap of exactly the
    // time-out stays in the visit, and it is measured from the previous event, not from the
    // visit's start.
    if (!lastEventTime_ || now - *lastEventTime_ > timeout) ++visit_;
    lastEventTime_ = now;

    nlohmann::json rendered = nlohmann::json::object();
    for (const auto& [key, value] : params)
        rendered[key] = toJson(value);
    const nlohmann::json line = {
        {"event", name}, {"visit", visit_}, {"time", now}, {"params", std::move(rendered)}};
    // Texts come from the game and its data; a stray byte must not stop the report.
    buffer_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

void LocalAnalytics::sendEventsBuffer() {
    if (!config_ || buffer_.empty()) return;
    if (file_.empty()) {
        buffer_.clear();
        return;
    }
    std::string text;
    for (const std::string& line : buffer_)
        text += line;
    // A throw from any step in here skips the clearing below, so the same lines go out with the
    // next send.
    try {
        // A send that fails is cut back off the file, so that no line is left half written.
        OutputFile out(file_, OutputFile::Mode::append);
        out.write(text);
        out.finish();
    } catch (const OutputFileError& e) {
        if (!warnedSinceLastWrite_) {
            printErrorLine("analytics: {}; {} events kept for the next send", e.what(),
                           buffer_.size());
            warnedSinceLastWrite_ = true;
        }
        return;
    }
    buffer_.clear();
    warnedSinceLastWrite_ = false;
}

} // namespace platform
