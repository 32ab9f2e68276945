/*
 * Defines the vocabulary of the scripts: for each command its argument counts, a check of its
 * arguments, a count of the frames it takes and the ScriptRunner member that carries it out.
 * findScriptVerb hands out one record by name. The checks read the words of the line through a
 * VerbCheck and report a bad one through its fail, while the frame counters work from the line and
 * a frame time. Both index the arguments without testing that they exist, so a line has to meet
 * the record's counts before its check runs, and its check before its frame counter. Nothing here
 * touches a game session.
 */
#include "app/script_verbs.hpp"

#include "app/film/film_overlay.hpp"
#include "app/script_runner.hpp"
#include "core/bounded.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <limits>

namespace app {
namespace {

// Fans are whole numbers in 64 bits; larger values would not convert.
constexpr double kMostFans = 9e18;
// The clock moves a century either way at most.
constexpr long long kLongestShift = 3'155'760'000;
// A film's moves and captions are short; a longer one is a typo that would stall the film.
constexpr double kLongestMove = 60;
// Points lie on or near the 540 x 960 canvas.
constexpr double kFarthest = 10000;
// The messages of checkCamera and checkCaption spell these limits out as text, as checkSeconds and
// checkPoint do with theirs, so a changed limit needs its message changed too.
constexpr double kLeastZoom = 0.1, kMostZoom = 10;
constexpr std::size_t kLongestCaption = 200;

// The checks call this before they dereference scriptNumber: with || the range tests after it run
// only when there is a value.
bool isNumber(const std::string& s) {
    return scriptNumber(s).has_value();
}

// The whole text must be digits: from_chars stops at the point of "12.5", so end falls short and
// it is refused. "-1" parses but fails v >= 0, and an empty text gives an error code. The upper
// limit keeps the count within an int.
bool isWholeNumber(const std::string& s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0 &&
           v <= std::numeric_limits<int>::max();
}

// Five characters are the least, so a bare ".png" is refused. The ending is compared in lower case
// on a copy, so "a.PNG" passes and the path keeps its spelling.
bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast to unsigned char above is needed because tolower is undefined for negative char
    // values.
    return end == ".png";
}

std::string quotedVerb(const VerbCheck& c) {
    return "\"" + c.line.verb + "\"";
}

// Argument `index` is one of `words`.
void oneOf(const VerbCheck& c, std::size_t index, std::initializer_list<std::string_view> words) {
    const std::string& given = c.line.args[index];
    std::string list;
    std::size_t i = 0;
    for (const std::string_view word : words) {
        if (word == given) return;
        // Joins the words as a sentence would, in case none matches: cash, fans and popularity
        // become "cash, fans or popularity", and two words get just the " or ".
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += word;
        ++i;
    }
    c.fail(quotedVerb(c) + " takes " + list + ", got " + shown(given));
}

// Both ends are allowed, so 0 seconds passes.
void checkSeconds(const VerbCheck& c, const std::string& s) {
    if (!isNumber(s) || *scriptNumber(s) < 0 || *scriptNumber(s) > kLongestMove)
        c.fail(quotedVerb(c) + " needs seconds from 0 to 60, got " + shown(s));
}

// Arguments `from` and the next are a point X Y.
void checkPoint(const VerbCheck& c, std::size_t from) {
    // The caller makes sure that both arguments exist. The limit holds for each coordinate by
    // itself and on either side of zero.
    for (std::size_t i = from; i < from + 2; ++i) {
        const std::string& s = c.line.args[i];
        if (!isNumber(s) || std::abs(*scriptNumber(s)) > kFarthest)
            c.fail(quotedVerb(c) + " needs a point X Y within 10000 of the canvas, got " +
                   shown(s));
    }
}

// Zero passes and there is no upper limit here; checkDt adds its own.
void checkWait(const VerbCheck& c) {
    const std::string& s = c.line.args[0];
    if (!isNumber(s) || *scriptNumber(s) < 0)
        c.fail(quotedVerb(c) + " needs a number of seconds, got " + shown(s));
}

// Relies on checkWait not returning for a text that is no number, since the value is dereferenced
// right after it.
void checkDt(const VerbCheck& c) {
    checkWait(c);
    const double seconds = *scriptNumber(c.line.args[0]);
    if (seconds <= 0) c.fail("\"dt\" must be above 0");
    if (seconds > kMostFrameSeconds)
        c.fail(fmt::format("\"dt\" takes at most {:g} seconds, got {}", kMostFrameSeconds,
                           shown(c.line.args[0])));
    // The accepted frame time goes back through the check, narrowed to the float that the frame
    // counters take as dt.
    c.dt = static_cast<float>(seconds);
}

void checkFrames(const VerbCheck& c) {
    if (!isWholeNumber(c.line.args[0]))
        c.fail("\"frames\" needs a whole number, got " + shown(c.line.args[0]));
}

// One argument is a shift and may be negative; two are a moment and may not. A lone "at" fails as
// a shift because it is no number.
void checkClock(const VerbCheck& c) {
    const auto& a = c.line.args;
    if (a.size() == 1 && (!isNumber(a[0]) || std::abs(*scriptNumber(a[0])) > kLongestShift))
        c.fail("\"clock\" moves the clock by at most " + std::to_string(kLongestShift) +
               " seconds either way, got " + shown(a[0]));
    // `clock at T`: the clock set to T seconds since 1970 (a recorded session's start).
    if (a.size() == 2 && (a[0] != "at" || !isNumber(a[1]) || *scriptNumber(a[1]) < 0 ||
                          *scriptNumber(a[1]) > 2 * kLongestShift))
        c.fail("\"clock\" takes S seconds to move it, or at T: seconds since 1970 up to " +
               std::to_string(2 * kLongestShift) + ", got " + shown(a[0] + " " + a[1]));
}

void checkSet(const VerbCheck& c) {
    const auto& a = c.line.args;
    oneOf(c, 0, {"cash", "fans", "popularity"});
    if (!isNumber(a[1])) c.fail("\"set\" needs a number, got " + shown(a[1]));
    // Only values the game itself can reach: none below its start, none past its most.
    const double value = *scriptNumber(a[1]);
    // The name is already known to be one of three, so the last branch of the choice below can
    // only mean cash. Both ends of the range are allowed.
    const double least = a[0] == "popularity" ? 1 : 0;
    const double most = a[0] == "fans"         ? kMostFans
                        : a[0] == "popularity" ? core::kMostPopularity
                                               : core::kMostCash;
    if (value < least || value > most)
        c.fail(fmt::format("\"set {}\" takes {} to {}, got {}", a[0], least, most, shown(a[1])));
}

// Judges the operator alone; what stands on either side of it is not looked at here.
void checkExpect(const VerbCheck& c) {
    const std::string& op = c.line.args[1];
    for (const std::string_view known : {"==", "!=", "<", "<=", ">", ">="})
        if (op == known) return;
    c.fail("unknown operator " + shown(op) + " (use == != < <= > >=)");
}

void checkAd(const VerbCheck& c) {
    oneOf(c, 0, {"watch", "cancel", "click", "fail", "player"});
}

void checkKey(const VerbCheck& c) {
    oneOf(c, 0,
          {"space", "escape", "tab", "shift+tab", "up", "down", "left", "right", "enter", "1", "2",
           "3", "4", "5", "b", "v", "r"});
}

void checkPace(const VerbCheck& c) {
    oneOf(c, 0, {"real", "fast"});
}

// `tap`, `hold` and `release` at a control (NAME) or a point (X Y).
void checkPointer(const VerbCheck& c) {
    // A single argument is a control's name and passes unchecked, as does a `tap` without
    // arguments.
    if (c.line.args.size() == 2) checkPoint(c, 0);
}

void checkShot(const VerbCheck& c) {
    if (!endsWithPng(c.line.args[0]))
        c.fail("\"shot\" saves a PNG picture: its file name ends in .png, got " +
               shown(c.line.args[0]));
}

void checkCursor(const VerbCheck& c) {
    const auto& a = c.line.args;
    if (a.size() == 1 && a[0] != "show" && a[0] != "hide")
        c.fail("\"cursor\" takes show, hide, NAME SECONDS or X Y SECONDS, got " + shown(a[0]));
    // With three arguments the first two are the point; with two the first is a name, left
    // unchecked. In both forms the seconds come last.
    if (a.size() == 3) checkPoint(c, 0);
    if (a.size() >= 2) checkSeconds(c, a.back());
}

void checkCamera(const VerbCheck& c) {
    const auto& a = c.line.args;
    if (a[0] != "zoom" && a[0] != "pan")
        c.fail("\"camera\" takes zoom FACTOR SECONDS or pan X Y SECONDS, got " + shown(a[0]));
    // The table allows three or four arguments for either form, so the exact count is settled
    // here, before the arguments are read by position. Otherwise `camera pan 10 20` would pass
    // with 20 taken both as Y and as the seconds.
    if (a[0] == "zoom" && a.size() != 3) c.fail("\"camera zoom\" takes FACTOR SECONDS");
    if (a[0] == "pan" && a.size() != 4) c.fail("\"camera pan\" takes X Y SECONDS");
    if (a[0] == "zoom" &&
        (!isNumber(a[1]) || *scriptNumber(a[1]) < kLeastZoom || *scriptNumber(a[1]) > kMostZoom))
        c.fail("\"camera zoom\" takes a factor from 0.1 to 10, got " + shown(a[1]));
    if (a[0] == "pan") checkPoint(c, 1);
    checkSeconds(c, a.back());
}

void checkCaption(const VerbCheck& c) {
    const auto& a = c.line.args;
    if (a[0].empty()) c.fail("\"caption\" needs a text before its seconds");
    if (a[0].size() > kLongestCaption) c.fail("a caption has at most 200 characters");
    checkSeconds(c, a[1]);
    // The place is optional, so it is checked only when a third argument is given.
    if (a.size() == 3 && !captionPlaceNamed(a[2]))
        c.fail("a caption stands at the top, middle or bottom, got " + shown(a[2]));
}

void checkCrowd(const VerbCheck& c) {
    oneOf(c, 0, {"cheer", "jump"});
    checkSeconds(c, c.line.args[1]);
}

void checkBand(const VerbCheck& c) {
    oneOf(c, 0, {"jump", "spotlight"});
    checkSeconds(c, c.line.args[1]);
}

void checkFade(const VerbCheck& c) {
    oneOf(c, 0, {"in", "out"});
    checkSeconds(c, c.line.args[1]);
}

double oneFrame(const ScriptLine& /*line*/, float /*dt*/) {
    return 1;
}

// Counts on checkFrames having passed the argument, as stod throws on a text that is no number.
double countedFrames(const ScriptLine& l, float /*dt*/) {
    return std::stod(l.args[0]);
}

// The count depends on dt, so it holds only for the frame time passed in.
double waitFrames(const ScriptLine& l, float dt) {
    return framesToWait(*scriptNumber(l.args[0]), dt);
}

// A cursor that moves to a control or a point waits until it is there.
double cursorFrames(const ScriptLine& l, float dt) {
    // `show` and `hide` are the forms with one argument and take no frames.
    return l.args.size() >= 2 ? framesToWait(*scriptNumber(l.args.back()), dt) : 0;
}

} // namespace

// Names must match exactly, and an unknown one gives null. The table sits inside this function
// because ScriptRunner names it as a friend, which opens the private run members to it.
const ScriptVerb* findScriptVerb(std::string_view name) {
    using R = ScriptRunner;
    // Each record holds the name, the fewest and most arguments, the check, the frame counter and
    // the member to run. Static storage keeps the returned pointers valid after the call. A null
    // check leaves only the argument counts to satisfy. `camera`, `caption`, `fade`, `crowd` and
    // `band` take seconds yet have no frame counter, unlike `cursor`.
    static const std::array verbs{
        ScriptVerb{"dt", 1, 1, checkDt, nullptr, &R::runDt},
        ScriptVerb{"frames", 1, 1, checkFrames, countedFrames, &R::runFrames},
        ScriptVerb{"wait", 1, 1, checkWait, waitFrames, &R::runWait},
        ScriptVerb{"press", 1, 1, nullptr, oneFrame, &R::runPress},
        ScriptVerb{"set", 2, 2, checkSet, nullptr, &R::runSet},
        ScriptVerb{"dump", 0, 0, nullptr, nullptr, &R::runDump},
        ScriptVerb{"show", 1, 1, nullptr, nullptr, &R::runShow},
        ScriptVerb{"expect", 3, 3, checkExpect, nullptr, &R::runExpect},
        ScriptVerb{"restart", 0, 0, nullptr, nullptr, &R::runRestart},
        ScriptVerb{"quit", 0, 0, nullptr, nullptr, &R::runQuit},
        ScriptVerb{"ad", 1, 1, checkAd, nullptr, &R::runAd},
        ScriptVerb{"clock", 1, 2, checkClock, nullptr, &R::runClock},
        ScriptVerb{"key", 1, 1, checkKey, oneFrame, &R::runKey},
        ScriptVerb{"pace", 1, 1, checkPace, nullptr, &R::runPace},
        // The pointer at a control or a point, and the film commands.
        ScriptVerb{"tap", 0, 2, checkPointer, oneFrame, &R::runTap},
        ScriptVerb{"hold", 1, 2, checkPointer, oneFrame, &R::runHold},
        ScriptVerb{"release", 1, 2, checkPointer, oneFrame, &R::runRelease},
        ScriptVerb{"click", 0, 0, nullptr, oneFrame, &R::runClick},
        ScriptVerb{"shot", 1, 1, checkShot, nullptr, &R::runShot},
        ScriptVerb{"cursor", 1, 3, checkCursor, cursorFrames, &R::runCursor},
        ScriptVerb{"camera", 3, 4, checkCamera, nullptr, &R::runCamera},
        ScriptVerb{"caption", 2, 3, checkCaption, nullptr, &R::runCaption},
        ScriptVerb{"fade", 2, 2, checkFade, nullptr, &R::runFade},
        ScriptVerb{"crowd", 2, 2, checkCrowd, nullptr, &R::runCrowd},
        ScriptVerb{"band", 2, 2, checkBand, nullptr, &R::runBand},
    };
    // The loop must go by reference: the address of a copy would dangle once the function
    // returned.
    for (const ScriptVerb& verb : verbs)
        if (verb.name == name) return &verb;
    return nullptr;
}

} // namespace app
