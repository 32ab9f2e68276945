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
