#pragma once
// The scene owns every object, runs the frame and offers the frame services: scaled time,
// seedable random numbers, the primary pointer, delayed sequences and a hand-over queue for
// callbacks that arrive on other threads.

#include "platform/engine/controls.hpp"
#include "platform/engine/looks.hpp"
#include "platform/engine/motion.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace engine {

// Builds a fresh subtree under the given parent and returns its root.
using Template = std::function<Object&(Object& parent)>;

struct Time {
    float deltaTime = 0; // scaled time of the current frame, seconds
    float timeScale = 1;
    double time = 0;         // scaled time since start
    std::uint64_t frame = 0; // number of the current frame, from 1
};

// Whole numbers are drawn from a half-open range, floats from a closed one.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);

private:
    std::mt19937 gen_;
};

struct Pointer {
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
    bool held = false;
    Vec2 position;
};

// Keys that went down this frame.
class Keys {
public:
    void press(Key k) { down_ |= bit(k); }
    bool pressed(Key k) const { return (down_ & bit(k)) != 0; }
    void clear() { down_ = 0; }

private:
    static std::uint32_t bit(Key k) { return 1u << static_cast<unsigned>(k); }
    std::uint32_t down_ = 0;
};

// Callbacks posted from any thread, run on the game thread at the start of the next frame in
// the order they were posted.
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// Weak reference to an object or to a component of one: reads as null once the object is
// destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* target); // NOLINT(google-explicit-constructor): a reference from a pointer
    Ref(T& target) : Ref(&target) {}
    T* get() const;
    T* operator->() const {
        T* p = get();
        assert(p && "engine: dereferencing a destroyed or empty reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    Scene* scene_ = nullptr;
    ObjectId id_ = -1;
    std::uint64_t serial_ = 0;
    T* ptr_ = nullptr;
};

class Scene {
public:
    explicit Scene(std::uint32_t seed = 1) : random_(seed) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Object& create(std::string name, Object* parent = nullptr);
    Object& instantiate(const Template& t, Object& parent) { return t(parent); }
    // Destruction is deferred to the end of the frame; the object reads as alive until then.
    // Its id is then free for the next object made, so the table of ids stays as large as the
    // most objects alive at once.
    void destroy(Object& obj);
    // Whether an object lives under this id now, and the one that does.
    bool alive(ObjectId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < objects_.size() &&
               objects_[static_cast<std::size_t>(id)] != nullptr;
    }
    Object* object(ObjectId id) const {
        return alive(id) ? objects_[static_cast<std::size_t>(id)].get() : nullptr;
    }
    // The object with this id and serial number, if it still lives.
    Object* object(ObjectId id, std::uint64_t serial) const {
        Object* o = object(id);
        return o && o->serial_ == serial ? o : nullptr;
    }
    const std::vector<Object*>& roots() const { return roots_; }
    // First object with this name anywhere, depth first over the roots; null when none.
    Object* find(const std::string& name) const;
    // Every live object in tree order.
    std::vector<Object*> objects() const;
    // The audio sources and listeners of live objects, in the order they were added: what a
    // sound frontend follows every frame without walking the scene.
    const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
    const std::vector<AudioListener*>& audioListeners() const { return audioListeners_; }
    // What the player hears: the switches of the first enabled listener; everything when there
    // is none.
    struct Hearing {
        bool music = true;
        bool sounds = true;
    };
    Hearing hearing() const;
    // Puts fixed words into the player's language as texts are made; none: they stay English.
    std::function<std::string(const std::string&)> translate;
    // What the player sees: larger texts, less motion (looks.hpp).
    Looks& looks() { return looks_; }
    const Looks& looks() const { return looks_; }

    // ---- frame services ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Pointer& pointer() { return pointer_; }
    Keys& keys() { return keys_; }
    const Keys& keys() const { return keys_; }
    MotionLibrary& motions() { return motions_; }
    const MotionLibrary& motions() const { return motions_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Starts a delayed sequence; it stops early when `owner` is destroyed.
    void start(Routine routine, Object* owner = nullptr);
    std::size_t runningRoutines() const { return routines_.size(); }

    // A press on a button as the pointer would make it, handled in the next press phase.
    void queuePress(Button& button);
    // Runs before the listeners of every button a press reaches, whenever the button was made.
    Event& onAnyPress() { return anyPress_; }
    // Whether a press could reach the button now: active, enabled, interactable and not
    // switched off by a canvas group above it.
    static bool pressable(const Button& button);
    // The topmost press target under a point: an enabled button or a raycast-target image,
    // outside canvas groups that let presses through; null when none.
    const Object* hitTarget(Vec2 point) const;
    // The topmost pressable button under a point, unless a raycast-target image above it
    // blocks the point; null when none.
    Button* hitTest(Vec2 point) const;
    // The button the back key presses now: the topmost cancel button that a press at its
    // centre reaches (nothing drawn over it takes the press); null when none.
    Button* cancelTarget() const;
    // Whether a press at the button's centre reaches it: pressable, and nothing drawn over it
    // (a dimmer, a page) takes the press.
    bool reachable(const Button& button) const;
    // The buttons the focus ring goes over: every reachable one, in reading order (rows from
    // the top, each from the left).
    std::vector<Button*> focusOrder() const;
    // The button the ring is on while it shows and the button is reachable; null otherwise. The
    // ring shows from the first Tab, arrow or Enter, and a press of the pointer hides it.
    Button* focused() const;
    // While the game takes Space as a tap (a song records), Space presses no focused button.
    void setSpaceTaps(bool taps) { spaceTaps_ = taps; }

    // One frame: input (pointer, keys) was set by the frontend before this call.
    void frame(float deltaTime);

private:
    template <class T> friend class Ref;
    friend class Object;

    // The tree in order, with the end of each object's subtree in it (one past its last
    // descendant) and each object's place in it by id (-1: none). Rebuilt only after objects
    // were made or moved; destroyed ones stay in it until then and are passed by their ids and
    // serial numbers, a whole subtree at a time. A walk keeps the order it began with.
    struct TreeOrder {
        std::vector<Object*> objects;
        std::vector<ObjectId> ids;
        std::vector<std::uint64_t> serials;
        std::vector<std::uint32_t> subtreeEnd;
        std::vector<std::uint8_t> subtreeHooks; // frame hooks of every component in the subtree
        std::vector<std::int32_t> indexById;
    };
    // The whole order (drawing, presses), or one that the update walk can go by: objects made
    // since it was built have no frame hooks yet, so the walk has nothing to run on them and
    // an effect's coin costs no rebuild.
    enum class OrderUse { whole, walk };
    std::shared_ptr<const TreeOrder> treeOrder(OrderUse use = OrderUse::whole) const;
    std::uint8_t appendSubtree(Object& o, TreeOrder& order) const;
    bool liveAt(const TreeOrder& order, std::size_t at) const {
        return object(order.ids[at], order.serials[at]) != nullptr;
    }
    // Objects made; objects reordered or given frame hooks; moves between parents, which
    // change ancestry too.
    void treeChanged() { ++treeVersion_; }
    void orderChanged() {
        ++treeVersion_;
        ++walkVersion_;
    }
    void ancestryChanged();
    // An object's own active state changed.
    void activityChanged(const Object& obj);
    // A component with frame hooks was attached.
    void hooksAdded(const Object& obj);
    std::int32_t indexInWalk(const Object& obj) const;
    // Whether an update walk may take an object reached through active ancestors as active
    // when it is itself: no ancestor moved, and none was switched since the walk began.
    bool activeBySelf(std::size_t index) const;

    void audioSourceAdded(AudioSource& source);
    void audioListenerAdded(AudioListener& listener);
    void detachFromParent(Object& obj);
    void collectDoomed(Object& obj, std::vector<Object*>& out);
    void destroyNow();
    void runPresses();
    void runKeys();
    Button* topmostReachable(const std::function<bool(const Button&)>& wanted) const;
    void moveFocus(int step);
    void runUpdates(bool late);
    void runRoutines();

    // Declared before the objects so that it outlives them: components (the ad handler's
    // callbacks among them) post to it from other threads until they are destroyed.
    MainThreadQueue mainThread_;
    std::vector<std::unique_ptr<Object>> objects_; // by id
    std::vector<ObjectId> freeIds_;
    std::uint64_t lastSerial_ = 0;
    std::vector<Object*> roots_;
    std::vector<std::pair<ObjectId, std::uint64_t>> doomed_;
    std::vector<AudioSource*> audioSources_;
    std::vector<AudioListener*> audioListeners_;

    mutable std::shared_ptr<TreeOrder> order_;
    mutable std::uint64_t orderVersion_ = 0;
    mutable std::uint64_t orderWalkVersion_ = 0;
    std::uint64_t treeVersion_ = 1;
    std::uint64_t walkVersion_ = 1;
    std::uint64_t ancestryVersion_ = 0;
    std::uint64_t activityVersion_ = 0;
    // The update walk under way: its order, its ancestry version and the ranges of the
    // subtrees whose objects were switched on or off since it began.
    const TreeOrder* walk_ = nullptr;
    std::uint64_t walkAncestry_ = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> walkSwitched_;
    bool walkHooksAdded_ = false; // to an object of the walk: its skipping by hooks is off

    struct Running {
        Routine routine;
        ObjectId owner = -1;
        std::uint64_t ownerSerial = 0;
        bool hasOwner = false;
        double wakeAt = 0;
        std::uint64_t wakeFrame = 0;
    };
    std::vector<Running> routines_;
    std::vector<Ref<Button>> presses_;
    Event anyPress_;
    Button* pressedOnDown_ = nullptr;
    ObjectId pressedOnDownId_ = -1;
    std::uint64_t pressedOnDownSerial_ = 0;

    Time time_;
    Random random_;
    Pointer pointer_;
    Keys keys_;
    Ref<Button> focus_;
    bool focusShown_ = false;
    bool spaceTaps_ = false;
    MotionLibrary motions_;
    Looks looks_;
};

template <class T> Ref<T>::Ref(T* target) : ptr_(target) {
    if (!target) return;
    const Object* o = nullptr;
    if constexpr (std::is_same_v<T, Object>)
        o = target;
    else
        o = &target->object();
    scene_ = &o->scene();
    id_ = o->id();
    serial_ = o->serial();
}

template <class T> T* Ref<T>::get() const {
    if (!ptr_ || !scene_ || !scene_->object(id_, serial_)) return nullptr;
    return ptr_;
}

} // namespace engine
