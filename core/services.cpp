#include "core/services.hpp"

#include "core/bounded.hpp"
#include "core/save_keys.hpp"
#include "core/tuning.hpp"
#include "platform/clock.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <iostream>
#include <limits>

namespace core {

namespace {

std::string withSeparator(std::string text, const std::string& separator) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

} // namespace

std::string NumberFormat::oneDecimal(double value) const {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Round to the 7 significant digits a float carries, then to tenths, half away from zero
    // on those digits: 1.25 gives 1.3, and 1.05f (1.04999995...) gives 1.1 as the player reads
    // it. fmt alone would round the binary value half to even.
    const std::string scientific = fmt::format("{:.6e}", std::abs(value)); // d.dddddde±XX
    const std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, 6);
    std::int64_t digits = 0;
    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), digits);
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;

    // value = digits × 10^(exponent - 6), so tenths = digits × 10^(exponent - 5).
    std::string tenths;
    const int shift = exponent - 5;
    if (shift >= 0) {
        tenths = std::to_string(digits) + std::string(static_cast<std::size_t>(shift), '0');
    } else if (shift >= -7) {
        std::int64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        const std::int64_t rounded = digits / divisor + (2 * (digits % divisor) >= divisor);
        tenths = std::to_string(rounded);
    } else {
        tenths = "0"; // below 0.01
    }
    if (tenths.size() < 2) tenths.insert(0, 2 - tenths.size(), '0');
    const bool negative = value < 0 && tenths.find_first_not_of('0') != std::string::npos;
    return fmt::format("{}{}{}{}", negative ? "-" : "", tenths.substr(0, tenths.size() - 1),
                       decimalSeparator, tenths.back());
}

std::string NumberFormat::general(float value) const {
    return withSeparator(fmt::format("{:.7g}", value), decimalSeparator);
}

float Services::CostFormula(float baseCost, int level, float coef) {
    return (static_cast<float>(level) * baseCost) * coef;
}

double Services::CashBySecFormula(double bonusSum, Count fans, double cashLocationAddCoef) {
    return addCash(0, (static_cast<double>(fans) * bonusSum) * cashLocationAddCoef);
}

double Services::Income(double bonusSum) const {
    return addCash(0, CashBySecFormula(bonusSum, fans, config_.cashLocationAddCoef) * tour.bonus);
}

double Services::SongFans(int songFans) const {
    return popularity * static_cast<double>(songFans) * tour.bonus;
}

namespace {

// The unit of the short scale for a power of a thousand (1 = K); after No, two letters.
std::string shortScaleUnit(int power) {
    static constexpr const char* kNamed[] = {"",   "K",  "M",  "B",  "T", "Qa",
                                             "Qi", "Sx", "Sp", "Oc", "No"};
    if (power < static_cast<int>(std::size(kNamed))) return kNamed[power];
    const int n = power - static_cast<int>(std::size(kNamed));
    return {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)};
}

// Three significant digits of |value| ≥ 1000, truncated: the digits and the power of ten of
// the first.
std::pair<int, int> threeDigits(double value) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    // log10 can land a hair off at a power of ten: the digits decide.
    auto digits = static_cast<int>(std::floor(value / std::pow(10.0, exponent - 2) + 1e-9));
    if (digits >= 1000) {
        digits /= 10;
        ++exponent;
    } else if (digits < 100) {
        digits = static_cast<int>(std::floor(value / std::pow(10.0, exponent - 3) + 1e-9));
        --exponent;
    }
    return {digits, exponent};
}

// "d.dd", "dd.d" or "ddd" from three digits, with `lead` digits before the point.
std::string placed(int digits, int lead, const std::string& separator) {
    std::string d = std::to_string(digits);
    if (lead >= 3) return d;
    return d.substr(0, static_cast<std::size_t>(lead)) + separator +
           d.substr(static_cast<std::size_t>(lead));
}

} // namespace

std::string Services::ConvertThousand(double value, const NumberFormat& format) {
    const double thousands = value / 1000.0;
    if (thousands >= 1.0 && std::isfinite(value)) {
        if (format.style == NumberStyle::shortScale) {
            const auto [digits, exponent] = threeDigits(value);
            return placed(digits, exponent % 3 + 1, format.decimalSeparator) +
                   shortScaleUnit(exponent / 3);
        }
        if (format.style == NumberStyle::scientific) {
            const auto [digits, exponent] = threeDigits(value);
            return placed(digits, 1, format.decimalSeparator) + "e" + std::to_string(exponent);
        }
        if (thousands > 1000.0) return format.oneDecimal(thousands / 1000.0) + "M";
        return format.oneDecimal(thousands) + "K";
    }
    // Truncated to tenths in floats, not through a 32-bit integer: a large negative amount
    // (a price minus far more cash) would overflow one.
    float tenths = std::trunc(static_cast<float>(value) * 10.0f);
    if (tenths == 0.0f) tenths = 0.0f; // no "-0"
    return format.general(tenths / 10.0f);
}

std::string Services::Countdown(double seconds) {
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0) - 1e-6));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void Services::CommitStep() {
    store_.commitStep();
}

void Services::SavePoints() {
    fans = std::max(fans, Count{0});
    cash = addCash(cash, 0);
    popularity = std::isnan(popularity) ? 1.0 : std::clamp(popularity, 1.0, kMostPopularity);
    store_.saveCount(save_key::funs, fans);
    store_.saveDouble(save_key::cash, cash);
    store_.saveDouble(save_key::pop, popularity);
    store_.saveDouble(save_key::played, stats.playedSeconds);
    store_.saveCount(save_key::fansEarned, stats.fansEarned);
    store_.saveDouble(save_key::cashEarned, stats.cashEarned);
    store_.saveInt(save_key::bestSong, stats.bestSong);
    store_.saveCount(save_key::adsWatched, stats.adsWatched);
    if (!clock_ || awayPending) return;
    // Never earlier than the time last kept: a clock set back and then forward again would
    // otherwise pay the same hours away twice.
    const int minute =
        std::max({lastSavedMinute, writtenMinute_,
                  static_cast<int>(std::clamp(std::floor(clock_->now() / 60), 0.0,
                                              double{std::numeric_limits<int>::max()}))});
    if (minute == writtenMinute_) return;
    store_.saveInt(save_key::savedAt, minute);
    writtenMinute_ = minute;
}

void Services::warn(const std::string& key, const std::string& what) {
    if (warned_.insert(key).second) std::cerr << "save: \"" << key << "\" " << what << '\n';
}

// Cash and popularity only grow from their start (1 for popularity) and stop at their most;
// fans never go below 0.
void Services::LoadPoints(double defaultCash) {
    const Count savedFans = store_.loadCount(save_key::funs, 0);
    fans = std::max(savedFans, Count{0});
    if (fans != savedFans)
        warn(save_key::funs, fmt::format("holds {}, fewer than none; using {}", savedFans, fans));

    const double savedCash = store_.loadDouble(save_key::cash, defaultCash);
    cash = std::isnan(savedCash) ? defaultCash : std::clamp(savedCash, 0.0, kMostCash);
    if (!(cash == savedCash))
        warn(save_key::cash,
             fmt::format("holds {:.7g}, which the game never has; using {:.7g}", savedCash, cash));

    const double savedPopularity = store_.loadDouble(save_key::pop, 1.0);
    popularity =
        std::isnan(savedPopularity) ? 1.0 : std::clamp(savedPopularity, 1.0, kMostPopularity);
    if (!(popularity == savedPopularity))
        warn(save_key::pop, fmt::format("holds {:.7g}, which the game never has; using {:.7g}",
                                        savedPopularity, popularity));
    // Counts the game only adds to: nothing below 0, nothing that is not a number.
    const auto amount = [this](const char* key) {
        const double saved = store_.loadDouble(key, 0);
        return std::isnan(saved) ? 0.0 : std::clamp(saved, 0.0, kMostCash);
    };
    stats.playedSeconds = amount(save_key::played);
    stats.cashEarned = amount(save_key::cashEarned);
    stats.fansEarned = std::max(store_.loadCount(save_key::fansEarned, 0), Count{0});
    stats.adsWatched = std::max(store_.loadCount(save_key::adsWatched, 0), Count{0});
    stats.bestSong = std::max(store_.loadInt(save_key::bestSong, 0), 0);
    LoadTour();
    lastSavedMinute = std::max(-1, store_.loadInt(save_key::savedAt, -1));
    awayPending = clock_ && lastSavedMinute >= 0;
}

void Services::LoadTour() {
    const int number = store_.loadInt(save_key::tour, 1);
    tour.number = std::clamp(number, 1, kMostTours);
    if (tour.number != number)
        warn(save_key::tour, fmt::format("holds {}, but tours count from 1 to {}; using {}", number,
                                         kMostTours, tour.number));
    const double bonus = store_.loadDouble(save_key::tourBonus, 1.0);
    tour.bonus = std::isnan(bonus) ? 1.0 : std::clamp(bonus, 1.0, kMostPopularity);
    if (!(tour.bonus == bonus))
        warn(
            save_key::tourBonus,
            fmt::format("holds {:.7g}, which the game never has; using {:.7g}", bonus, tour.bonus));
    tour.pastFans = std::max(store_.loadCount(save_key::toursFans, 0), Count{0});
    const double from = store_.loadDouble(save_key::tourCashFrom, 0);
    tour.cashEarnedBefore = std::isnan(from) ? 0.0 : std::clamp(from, 0.0, stats.cashEarned);
    tour.justStarted = store_.loadBool(save_key::tourStart, false);
}

int Services::VenueCount() const {
    return static_cast<int>(config_.levelsConfigs.size());
}

void Services::SaveLocation() {
    store_.saveIntArray(save_key::itemLevel, locationItemsLevels);
    store_.saveInt(save_key::level, levelNumber);
    store_.saveInt(save_key::scene, sceneNumber);
}

// A saved location beyond the tuning's (a save from a longer game) would index past
// levelsConfigs: it is kept to the locations there are.
void Services::LoadLocation(int itemsCount) {
    locationItemsLevels = loadLevels(save_key::itemLevel, itemsCount);
    const int last = std::max(VenueCount() - 1, 0);
    for (const auto& [key, number] :
         {std::pair{save_key::level, &levelNumber}, {save_key::scene, &sceneNumber}}) {
        const int saved = store_.loadInt(key, 0);
        *number = std::clamp(saved, 0, last);
        if (*number != saved)
            warn(key, fmt::format("holds {}, but the venues are 0 to {}; using {}", saved, last,
                                  *number));
    }
}

void Services::SaveScene() {
    if (levelNumber + 1 < VenueCount()) {
        ++sceneNumber;
        ++levelNumber;
    }
    SaveLocation();
}

void Services::SavePlayer(int playerType, const std::vector<int>& styleLevel,
                          const std::vector<int>& instrumLevel, bool isActive) {
    store_.saveIntArray(save_key::stl(playerType), styleLevel);
    store_.saveIntArray(save_key::inst(playerType), instrumLevel);
    store_.saveInt(save_key::plr(playerType), playerType);
    store_.saveBool(save_key::act(playerType), isActive);
}

// A stored array shorter than the caller's count (saved before items were added) is padded
// with level 0: callers index it by their own count. A level outside 0 to itemLevelMax is one
// the game never reaches (prices would go negative, recordings never end).
std::vector<int> Services::loadLevels(const std::string& key, int count) {
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    std::vector<int> levels = store_.loadIntArray(key, std::vector<int>(size, 0));
    if (levels.size() < size) levels.resize(size, 0);
    std::size_t outside = 0;
    int first = 0;
    for (int& level : levels) {
        const int kept = std::clamp(level, 0, std::max(config_.itemLevelMax, 0));
        if (kept != level && outside++ == 0) first = level;
        level = kept;
    }
    if (outside > 0)
        warn(key, fmt::format("holds {} level{} outside 0 to {} (the first is {}); using the "
                              "nearest inside",
                              outside, outside == 1 ? "" : "s", config_.itemLevelMax, first));
    return levels;
}

std::vector<int> Services::LoadStyle(int playerID, int styleCount) {
    return loadLevels(save_key::stl(playerID), styleCount);
}

std::vector<int> Services::LoadInstrum(int playerID, int styleCount) {
    return loadLevels(save_key::inst(playerID), styleCount);
}

PlayerLoadedData Services::LoadPlayer(int id) {
    PlayerLoadedData loaded;
    const std::string key = save_key::plr(id);
    const int kind = store_.loadInt(key, id);
    // A kind that names no band member (a damaged save) would index past the member tables.
    const bool member = kind >= number(PlayerType::GuitarPlayer) && kind < kBandMembers;
    if (!member) warn(key, fmt::format("holds {}, which is no band member; using {}", kind, id));
    loaded.playerType = static_cast<PlayerType>(member ? kind : id);
    loaded.isActive = store_.loadBool(save_key::act(id), id == 0);
    return loaded;
}

} // namespace core
