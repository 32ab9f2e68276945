#pragma once
// Every key of the save store. The strings are what saved games hold: never change one
// ("funs" is kept as it is).

#include <string>

namespace core::save_key {

inline constexpr const char* funs = "funs";
inline constexpr const char* cash = "cash";
inline constexpr const char* pop = "pop";
inline constexpr const char* itemLevel = "itemLevel";
inline constexpr const char* level = "level";
inline constexpr const char* scene = "scene";
inline constexpr const char* songs = "songs";
inline constexpr const char* isFirst = "isFirst";
inline constexpr const char* tutor = "tutor";
inline constexpr const char* adsPart = "adsPart";
inline constexpr const char* adsOther = "adsOther";
// Minutes since the Unix epoch at the last save of the points; older saves lack it.
inline constexpr const char* savedAt = "savedAt";
// What the statistics page shows; older saves lack them and start them at 0.
inline constexpr const char* played = "played";         // seconds the game ran
inline constexpr const char* fansEarned = "fansEarned"; // fans every release brought
inline constexpr const char* cashEarned = "cashEarned"; // cash income, offers and time away paid
inline constexpr const char* bestSong = "bestSong";     // the highest song level recorded (1 up)
inline constexpr const char* adsWatched = "adsWatched"; // rewarded ads watched to their reward
// World tours; older saves lack them and load as the first tour without a bonus.
inline constexpr const char* tour = "tour";           // the tour under way, 1 for the first
inline constexpr const char* tourBonus = "tourBonus"; // what multiplies fans per song and income
inline constexpr const char* toursFans = "toursFans"; // the fans the finished tours earned
inline constexpr const char* tourCashFrom = "tourCashFrom"; // "cashEarned" as this tour began
inline constexpr const char* tourStart = "tourStart"; // the tour began and was not cheered yet
// Whole seconds of play until the armed bonus box comes due (0 while one is offered).
inline constexpr const char* bonusIn = "bonusIn";
// The doubled cash across a restart: whole seconds left of a doubled period and of the
// cool-down after one (0 for none), and whether they follow a free period; older saves lack
// them and start with normal income.
inline constexpr const char* x2Left = "x2Left";
inline constexpr const char* x2CoolLeft = "x2CoolLeft";
inline constexpr const char* x2Free = "x2Free";
// The song being recorded, kept so that a quit does not lose it: its level (-1 for none), the
// seconds recorded, the boost bar, the seconds left of a boost, the boost phase (0 charging,
// 1 boosting, 2 draining) and the boosts used in it.
inline constexpr const char* recSong = "recSong";
inline constexpr const char* recProgress = "recProgress";
inline constexpr const char* recCharge = "recCharge";
inline constexpr const char* recBoostTime = "recBoostTime";
inline constexpr const char* recPhase = "recPhase";
inline constexpr const char* recBoosts = "recBoosts";

// Per band member, by its number.
inline std::string stl(int member) {
    return "stl" + std::to_string(member);
}
inline std::string inst(int member) {
    return "inst" + std::to_string(member);
}
inline std::string plr(int member) {
    return "plr" + std::to_string(member);
}
inline std::string act(int member) {
    return "act" + std::to_string(member);
}

} // namespace core::save_key
