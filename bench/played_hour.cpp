/*
 * Builds the hour scripts by repeating one block of commands sixty times; the first hour only adds
 * a start-up wait in front.
 */
#include "bench/played_hour.hpp"

namespace bench {
namespace {

// Must end with a newline: the copies are joined directly, and "wait 50" would otherwise run into
// the next "press RecordButton".
constexpr const char* kMinute = R"(press RecordButton
press SongLevel0Create
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
wait 6
press ResultsContinue
press ShopBandButton
press BandPianoPlayer
press BandGuitarPlayer
press MemberPanelButton
press ShopStyleTab
press ShopInstrumTab
press ShopItemBack
press ShopBandClose
press ShopDecorButton
press ShopLocationClose
wait 50
)";

} // namespace

std::string nextHourScript() {
    std::string script;
    for (int minute = 0; minute < 60; ++minute)
        script += kMinute;
    return script;
}

std::string hourScript() {
    // The start-up fade takes presses until it has gone.
    return "frames 2\nwait 1\n" + nextHourScript();
}

} // namespace bench
