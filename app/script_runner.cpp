/*
 * Carries out script commands on a game session, frame by frame. `start` looks up the verb and
 * calls its run method, which acts at once and leaves a Pending when frames must pass before the
 * next command; `step` then runs frames, and `frameDone` counts them off until the Pending is
 * done. `run` and `play` take lines parsed beforehand and stop at the first error, while `feed`
 * takes raw text, answers each line and goes on after an error. `restartSession` can replace the
 * session between frames, so the methods reach the scene through session_ each time.
 */
#include "app/script_runner.hpp"

#include "app/controls.hpp"
#include "app/dump.hpp"
#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/ecs_startup.hpp"
#include "platform/number_text.hpp"
#include "ui/update_buttons_system.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace app {
namespace {

// Where a scripted tap lands: the middle of the stage, clear of the menus.
constexpr engine::Vec2 kTapPoint{engine::kCanvasWidth / 2, engine::kCanvasHeight * 0.4f};

// Walks a dot path ("members.0.active") into a JSON value; null when it leads nowhere.
const nlohmann::json* walk(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* at = &root;
    std::size_t start = 0;
    // For "members.0.active" this looks up "members", takes entry 0 of that array, then "active",
    // and leaves the loop there because no dot follows. An empty path, or one ending in a dot,
    // looks up an empty key.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (at->is_object()) {
            auto it = at->find(key);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            const auto index = platform::parseDouble(key);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= at->size())
                return nullptr;
            at = &(*at)[static_cast<std::size_t>(*index)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

// Whatever is not one of the first five operators compares as >=, so the operator must have been
// checked before.
template <class T> bool compare(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

} // namespace

// The parameter has been moved from when the session is made, so factory_() calls the member; this
// needs factory_ declared ahead of session_ in the class. With a session handed in, the factory
// serves restarts only.
ScriptRunner::ScriptRunner(SessionFactory factory, std::string file, std::ostream& out,
                           std::ostream& err, std::unique_ptr<GameSession> first)
    : factory_(std::move(factory)), file_(std::move(file)), out_(out), err_(err),
      session_(first ? std::move(first) : factory_()) {}

int ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        const bool goOn = play(line);
        while (busy())
            step();
        if (!goOn) break;
    }
    return status_;
}

// False means that no further line should be played. ExpectationFailed is itself a ScriptError, so
// it must be caught first or its status would be 2 instead of 1.
bool ScriptRunner::play(const ScriptLine& line) {
    try {
        start(line);
    } catch (const ExpectationFailed& e) {
        err_ << e.what() << '\n';
        status_ = 1;
        failedLine_ = line.number;
        return false;
    } catch (const ScriptError& e) {
        err_ << e.what() << '\n';
        status_ = 2;
        failedLine_ = line.number;
        return false;
    }
    return !quit_;
}

// To be called only when no earlier command has frames left: a new one would replace its Pending,
// and an answer would be lost. A line that leaves nothing pending, a blank one included, is
// answered here; for the others frameDone answers once their frames have run.
bool ScriptRunner::feed(std::string_view text) {
    const int number = ++streamLine_;
    try {
        if (const auto line = parseScriptLine(text, number, streamChecker_)) {
            start(*line);
            if (pending_) {
                pending_->answer = true;
                return true;
            }
        }
        answer("ok");
    } catch (const ScriptError& e) {
        // Keeps the worst outcome of the stream: a failed expectation (1) after a bad command (2)
        // leaves it at 2.
        streamStatus_ = std::max(streamStatus_, dynamic_cast<const ExpectationFailed*>(&e) ? 1 : 2);
        answer("error: " + std::to_string(e.line()) + ": " + e.message());
    }
    return !quit_;
}

void ScriptRunner::finish() {
    while (busy())
        step();
}

bool ScriptRunner::answersLost() {
    if (out_.good()) return false;
    if (!std::exchange(answersLostSaid_, true))
        err_ << "riffhouse: the answers cannot be written (nobody reads them); the commands end "
                "here\n";
    return true;
}

void ScriptRunner::step() {
    // dt_ is added to the planned moment, not to the present one, so late wake-ups do not add up.
    // After a slow frame the next ones run without a pause until the plan is caught up.
    if (realPace_) {
        std::this_thread::sleep_until(nextFrameAt_);
        nextFrameAt_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(dt_));
    }
    session_->frame(dt_);
    frameDone();
    if (onFrame_) onFrame_();
}

void ScriptRunner::frameDone() {
    // The player set out on a world tour: the game starts again from its save.
    if (session_->restartDue()) restartSession();
    if (clock_) clock_->advance(dt_);
    film_.advance(session_->scene().time().deltaTime);
    if (!pending_) return;
    // A Pending that waits for a moment counts down too; there the number is only its upper limit.
    if (pending_->frames > 0) --pending_->frames;
    if (!pendingDone()) return;
    const bool answerIt = pending_->answer;
    pending_.reset();
    if (answerIt) answer("ok");
}

bool ScriptRunner::pendingDone() const {
    // A tiny margin keeps float sums like 10 × 0.1 from running one frame too many. A wait for
    // a moment also ends after the most frames a command runs, in case the clock stops moving.
    if (pending_->until && pending_->frames > 0)
        return session_->scene().time().time >= *pending_->until - 1e-9;
    return pending_->frames <= 0;
}

// Waits for a moment of the scene's own time, not for a number of frames: one second asked for at
// scene time 5 ends once that time reaches 6, however long each frame is.
ScriptRunner::Pending ScriptRunner::waitFor(int number, double seconds) const {
    return Pending{number, static_cast<int>(kMostScriptFrames),
                   session_->scene().time().time + seconds, false};
}

void ScriptRunner::answer(const std::string& what) {
    // Flushed each time, since the reader may wait for this answer before it sends its next
    // command.
    out_ << what << '\n';
    out_.flush();
}

void ScriptRunner::start(const ScriptLine& l) {
    const ScriptVerb* verb = findScriptVerb(l.verb);
    if (!verb) throw ScriptError(file_, l.number, "unknown command " + shown(l.verb));
    (this->*verb->run)(l);
    out_.flush();
}

void ScriptRunner::waitFrames(int number, int frames) {
    if (frames > 0) pending_ = Pending{number, frames, std::nullopt, false};
}

void ScriptRunner::runDt(const ScriptLine& l) {
    dt_ = std::stof(l.args[0]);
}

void ScriptRunner::runFrames(const ScriptLine& l) {
    waitFrames(l.number, std::stoi(l.args[0]));
}

void ScriptRunner::runWait(const ScriptLine& l) {
    pending_ = waitFor(l.number, std::stod(l.args[0]));
    // `wait 0` is over before it begins; left pending, it would still cost a frame.
    if (pendingDone()) pending_.reset();
}

void ScriptRunner::runPress(const ScriptLine& l) {
    session_->scene().queuePress(*reachable(l, l.args[0]).first);
    waitFrames(l.number, 1);
}

void ScriptRunner::runSet(const ScriptLine& l) {
    setValue(l.args[0], std::stod(l.args[1]));
}

void ScriptRunner::runDump(const ScriptLine& /*line*/) {
    out_ << dumpState(*session_).dump() << '\n';
}

void ScriptRunner::runShow(const ScriptLine& l) {
    engine::Object* control = findControl(session_->scene(), l.args[0]);
    if (!control) throw ScriptError(file_, l.number, "no control named " + shown(l.args[0]));
    out_ << describeControl(*control).dump() << '\n';
}

void ScriptRunner::runRestart(const ScriptLine& /*line*/) {
    restartSession();
}

// The old session is shut down and destroyed before the factory makes the next, so that the two do
// not exist side by side. Pointers and references into the old scene must not be used afterwards.
void ScriptRunner::restartSession() {
    session_->shutdown();
    session_.reset();
    session_ = factory_();
    ++restarts_;
}

void ScriptRunner::runQuit(const ScriptLine& /*line*/) {
    quit_ = true;
}

void ScriptRunner::runAd(const ScriptLine& l) {
    // How the next shown ad ends; each command serves one ad, in order. `player`: from now on
    // ads wait for their close, as in the window.
    static const std::map<std::string, platform::AdOutcome> outcomes{
        {"watch", platform::AdOutcome::watch},
        {"cancel", platform::AdOutcome::cancel},
        {"click", platform::AdOutcome::click},
        {"fail", platform::AdOutcome::fail}};
    // `at` throws std::out_of_range on any other word, which neither play nor feed catches, so the
    // script check has to let only these five words through.
    if (l.args[0] == "player")
        session_->adsService().setPlayerCloses(true);
    else
        session_->adsService().queueOutcome(outcomes.at(l.args[0]));
}

void ScriptRunner::runClock(const ScriptLine& l) {
    if (!clock_) throw ScriptError(file_, l.number, "this game keeps no clock");
    // With two arguments the second is the time to set, with one it is the amount to move by.
    // Setting 1600 when the clock stands at 1000 shifts it by 600.
    if (l.args.size() == 2)
        clock_->shift(std::stod(l.args[1]) - clock_->now());
    else
        clock_->shift(std::stod(l.args[0]));
}

void ScriptRunner::runKey(const ScriptLine& l) {
    // The check let only the names of keys through.
    session_->scene().keys().press(*engine::keyNamed(l.args[0]));
    waitFrames(l.number, 1);
}

void ScriptRunner::runPace(const ScriptLine& l) {
    // The window's frames keep the clock's pace anyway.
    realPace_ = l.args[0] == "real";
    // The plan starts now, so the first frame is not held up and time spent before this line is
    // not made up for.
    nextFrameAt_ = std::chrono::steady_clock::now();
}

void ScriptRunner::runTap(const ScriptLine& l) {
    if (l.args.empty()) {
        engine::Pointer& p = session_->scene().pointer();
        p.position = kTapPoint;
        p.down = p.up = true;
    } else {
        movePointer(l, {true, true, false});
    }
    waitFrames(l.number, 1);
}

void ScriptRunner::runHold(const ScriptLine& l) {
    movePointer(l, {true, false, true});
    waitFrames(l.number, 1);
}

void ScriptRunner::runRelease(const ScriptLine& l) {
    movePointer(l, {false, true, false});
    waitFrames(l.number, 1);
}

void ScriptRunner::runClick(const ScriptLine& l) {
    // A click is a new press, so the pointer must not be held. A cursor sent to bare coordinates
    // has no target and clicks whatever lies there; with a target, the hit test must find that
    // same button at the cursor, which fails when it has moved away or something covers it.
    checkHeld(l, true);
    const engine::Vec2 at = film_.cursor();
    // A control the cursor went to must still be there to take the click.
    if (!film_.cursorTarget().empty()) {
        const auto [button, centre] = reachable(l, film_.cursorTarget());
        if (session_->scene().hitTest(at) != button)
            throw ScriptError(file_, l.number,
                              "control \"" + film_.cursorTarget() + "\" is not under the cursor");
    }
    setPointer(at, {true, true, false});
    film_.click(at);
    waitFrames(l.number, 1);
}

void ScriptRunner::runShot(const ScriptLine& l) {
    // Where no callback is set a shot is skipped without an error. A failure inside the callback
    // becomes a ScriptError, so that it carries the line.
    if (!onShot_) return;
    try {
        onShot_(l.args[0]);
    } catch (const std::runtime_error& e) {
        throw ScriptError(file_, l.number, e.what());
    }
}

std::pair<engine::Button*, engine::Vec2> ScriptRunner::reachable(const ScriptLine& l,
                                                                 const std::string& name) {
    // The control may be null, and pressRefusal has to refuse that, because the lines below use it
    // unchecked. A control at x 100 that is 40 wide has its centre at 120. The button belongs to
    // the scene and should not be kept past the command.
    engine::Object* control = findControl(session_->scene(), name);
    if (const std::string refusal = pressRefusal(session_->scene(), control, name);
        !refusal.empty())
        throw ScriptError(file_, l.number, refusal);
    const engine::Rect r = control->worldRect();
    return {control->get<engine::Button>(), {r.x + r.w / 2, r.y + r.h / 2}};
}

engine::Vec2 ScriptRunner::pointOf(const ScriptLine& l, std::size_t first) {
    if (l.args.size() - first == 2) return {std::stof(l.args[first]), std::stof(l.args[first + 1])};
    return reachable(l, l.args[first]).second;
}

// `down` is what the caller is about to do: a press needs the pointer free, a release needs it
// held.
void ScriptRunner::checkHeld(const ScriptLine& l, bool down) const {
    const engine::Pointer& p = session_->scene().pointer();
    if (down && p.held)
        throw ScriptError(file_, l.number, "the pointer is held down: \"release\" it first");
    if (!down && !p.held) throw ScriptError(file_, l.number, "the pointer is not held down");
}

// Both checks that can throw come first, so a refused command moves neither cursor nor pointer.
// The film's cursor gets the control's name, or an empty one for coordinates, and runClick later
// decides by it whether a control must be there.
void ScriptRunner::movePointer(const ScriptLine& l, PointerMove move) {
    checkHeld(l, move.down);
    const engine::Vec2 at = pointOf(l, 0);
    // A shown cursor follows the pointer, so that a film of a recorded session shows where the
    // player pressed.
    if (film_.cursorShown())
        film_.moveCursor(at, 0, l.args.size() == 1 ? l.args[0] : std::string());
    setPointer(at, move);
    if (move.down && film_.cursorShown()) film_.click(at);
}

void ScriptRunner::setPointer(engine::Vec2 at, PointerMove move) {
    engine::Pointer& p = session_->scene().pointer();
    p.position = at;
    p.down = move.down;
    p.up = move.up;
    p.held = move.held;
}

void ScriptRunner::runCursor(const ScriptLine& l) {
    const auto& a = l.args;
    if (a.size() == 1) {
        film_.showCursor(a[0] == "show");
        return;
    }
    std::string target;
    engine::Vec2 to;
    if (a.size() == 3) {
        to = {std::stof(a[0]), std::stof(a[1])};
    } else {
        // Only a hidden control is refused: unlike reachable, this does not ask whether the
        // control could be pressed, so a cursor may point at one that cannot.
        engine::Object* control = findControl(session_->scene(), a[0]);
        if (!control) throw ScriptError(file_, l.number, "no control named " + shown(a[0]));
        if (!control->activeInHierarchy())
            throw ScriptError(file_, l.number, "control \"" + a[0] + "\" is hidden");
        const engine::Rect r = control->worldRect();
        to = {r.x + r.w / 2, r.y + r.h / 2};
        target = a[0];
    }
    const float seconds = std::stof(a.back());
    film_.moveCursor(to, seconds, std::move(target));
    // The hand takes its time: the next line comes once it has arrived.
    pending_ = waitFor(l.number, seconds);
    if (pendingDone()) pending_.reset();
}

// Camera moves, like the captions, fades, crowd and band moves below, leave nothing pending: the
// next line starts at once, and a script that wants to see them through must wait.
void ScriptRunner::runCamera(const ScriptLine& l) {
    const auto& a = l.args;
    if (a[0] == "zoom")
        film_.zoom(std::stof(a[1]), std::stof(a.back()));
    else
        film_.pan({std::stof(a[1]), std::stof(a[2])}, std::stof(a.back()));
}

void ScriptRunner::runCaption(const ScriptLine& l) {
    const auto& a = l.args;
    film_.caption(a[0], std::stof(a[1]),
                  a.size() == 3 ? *captionPlaceNamed(a[2]) : CaptionPlace::middle);
}

void ScriptRunner::runFade(const ScriptLine& l) {
    film_.fade(l.args[0] == "out", std::stof(l.args[1]));
}

// Works on the current scene each time, which after a restart is a new one, and returns the scene
// time that the move starts from.
double ScriptRunner::startMoves() {
    layOverClips(session_->scene(), film_.moves());
    return session_->scene().time().time;
}

void ScriptRunner::runCrowd(const ScriptLine& l) {
    const double now = startMoves();
    if (l.args[0] == "cheer")
        film_.crowdCheer(now, std::stof(l.args[1]));
    else
        film_.crowdJump(now, std::stof(l.args[1]));
}

void ScriptRunner::runBand(const ScriptLine& l) {
    if (l.args[0] == "spotlight") {
        film_.spotlight(std::stof(l.args[1]));
        return;
    }
    film_.bandJump(startMoves(), std::stof(l.args[1]));
}

void ScriptRunner::runExpect(const ScriptLine& l) {
    const std::string& key = l.args[0];
    const std::string& op = l.args[1];
    const std::string& wanted = l.args[2];

    nlohmann::json actual;
    if (!key.empty() && key.front() == '@') {
        // The last dot parts name and field, so a name may hold dots itself: @a.b.text is the text
        // of control a.b. A dot before position 2 means an empty name, as in @.text.
        const auto dot = key.rfind('.');
        if (dot == std::string::npos || dot < 2)
            throw ScriptError(file_, l.number,
                              shown(key) +
                                  " must read @NAME.active, @NAME.interactable, @NAME.focused or "
                                  "@NAME.text");
        const std::string name = key.substr(1, dot - 1);
        const std::string field = key.substr(dot + 1);
        if (field != "active" && field != "interactable" && field != "focused" && field != "text")
            throw ScriptError(file_, l.number, "unknown control field " + shown(field));
        engine::Object* control = findControl(session_->scene(), name);
        if (!control) throw ScriptError(file_, l.number, "no control named " + shown(name));
        actual = describeControl(*control)[field];
    } else {
        const nlohmann::json state = dumpState(*session_);
        const nlohmann::json* found = walk(state, key);
        if (!found) throw ScriptError(file_, l.number, shown(key) + " is not in the dump");
        // Copied, because `found` points into `state`, which ends with this block.
        actual = *found;
    }

    bool ok = false;
    // The type of the actual value picks the comparison. As numbers 10 > 9 holds, while as text
    // "10" comes before "9". A number set against a word that is none, a null, a list or an object
    // falls to the last branch and compares as JSON text.
    if (actual.is_number() && platform::parseDouble(wanted)) {
        ok = compare(actual.get<double>(), op, *platform::parseDouble(wanted));
    } else if (actual.is_boolean() && (wanted == "true" || wanted == "false")) {
        if (op != "==" && op != "!=")
            throw ScriptError(file_, l.number, "a truth value compares only with == or !=");
        ok = compare(actual.get<bool>(), op, wanted == "true");
    } else if (actual.is_string()) {
        ok = compare(actual.get<std::string>(), op, wanted);
    } else {
        ok = compare(actual.dump(), op, wanted);
    }
    if (!ok)
        throw ExpectationFailed(
            file_, l.number,
            "expect failed: " + platform::printable(key, platform::kQuotedCharacters) + " is " +
                actual.dump() + ", wanted " + op + " " +
                platform::printable(wanted, platform::kQuotedCharacters));
}

// Any name but cash and fans sets the popularity, so the name must have been checked before. The
// value goes straight into the progress; without a world there is no display to refresh and the
// work ends there.
void ScriptRunner::setValue(const std::string& what, double value) {
    core::Services& s = session_->services();
    ecs::World* world = session_->world();
    if (what == "cash")
        s.progress.cash = value;
    else if (what == "fans")
        s.progress.fans = core::toCount(value);
    else
        s.progress.popularity = value;
    if (!world) return;
    // Displays refresh only on requests: post the ones a real change would.
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData>>()) {
        // The cash display is refreshed whichever value was set. `has` is asked first, as a
        // request from elsewhere may already be waiting on the entity.
        if (!world->has<core::UpdateCashTag>(e)) world->add<core::UpdateCashTag>(e);
        if (what == "fans" && !world->has<core::UpdateFunTag>(e)) world->add<core::UpdateFunTag>(e);
    }
    world->add<core::UpdateButtonsTag>(world->newEntity());
    game::RefreshAvailability(*world, session_->startup().gameData());
    // The new value is already in the progress, so this request carries 0 points.
    if (what == "popularity") world->add<core::UpdatePopData>(world->newEntity()).points = 0;
}

} // namespace app
