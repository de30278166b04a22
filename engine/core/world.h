// Scenes, the build table, templates, and the life of every scene object.
#pragma once
#include <functional>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Clock;
class Scheduler;
class World;

enum class LoadMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return index_; }
    /// Every object of the scene, active or not, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    /// True once every object of the scene has been built and created (from
    /// just before the scene-loaded handlers run); false while it is building.
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}
    std::string name_;
    int index_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Progress of a background load. Progress climbs to 0.9 while the scene
/// loads and holds there until `allowSceneActivation` is set; the scene then
/// replaces (or joins) the loaded ones at the end of a frame and progress is 1.
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int buildIndex() const { return index_; }

private:
    friend class World;
    int index_ = -1;
    LoadMode mode_ = LoadMode::Single;
    float progress_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void(World&, Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

class World {
public:
    World(Clock& clock, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- build table and scene loading ------------------------------------
    void addScene(int index, std::string name, SceneBuilder build);
    bool hasScene(int index) const;
    /// Build index of a scene name in the table, or -1.
    int sceneIndex(std::string_view name) const;
    /// Name of a build index in the table, or "" when there is none.
    std::string sceneName(int index) const;
    /// Requests a load; it takes effect at the end of the frame. An unknown
    /// index logs and changes nothing (returns false).
    bool load(int index, LoadMode mode = LoadMode::Single);
    bool load(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncLoad> loadAsync(int index, LoadMode mode = LoadMode::Single);
    /// Frames a background load takes to reach 0.9.
    int asyncLoadFrames = 3;
    /// Unloads a loaded scene (not the one that survives loads). Between
    /// frames it happens at once; asked for during a frame it takes effect at
    /// the end of that frame, after the destructions, so no callback sees its
    /// world freed under it.
    bool unload(int index);
    Scene& activeScene() const { return *active_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    /// Moves a root object (and its tree) into the scene that survives loads.
    void keepAcrossLoads(GameObject& root);
    using SceneLoaded = std::function<void(Scene&, LoadMode)>;
    /// Runs after the scene's objects are created and enabled, before their start.
    int onSceneLoaded(SceneLoaded fn);
    void removeSceneLoaded(int id);

    // --- objects -------------------------------------------------------------
    /// A new active object, under `parent` or at the root of the scene being built or the active one.
    GameObject& create(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or after `delay` seconds of game time.
    /// Behaviours of an object whose destruction is already asked for do not
    /// start (a duplicate singleton that removes itself on creation never runs).
    /// An object asked to go more than once goes at the earliest time asked.
    void destroy(GameObject& o, float delay = 0);
    void destroy(Component& c);

    // --- templates -------------------------------------------------------------
    void addTemplate(std::string name, TemplateBuilder build);
    bool hasTemplate(std::string_view name) const;
    /// Builds a template at a pose; the tree is created and enabled inside this call. Null (and a log line) if unknown.
    GameObject* clone(std::string_view name, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr);
    /// How many times the template has been cloned in this world (0 for an unknown name): long
    /// runs read it to see that grenades, wrecks and pickups really came and went.
    int64_t cloneCount(std::string_view name) const;

    // --- finding -----------------------------------------------------------------
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& o) {
            if (includeInactive || o.activeInHierarchy())
                for (auto& c : o.components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    /// First active object with the tag, or null.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Adds the active objects with the tag to `out`, for callers that look every frame and
    /// keep one buffer rather than a fresh vector each time.
    void appendAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// First active object with the name, or null.
    GameObject* find(std::string_view name) const;
    /// Every live object of every loaded scene, active or not.
    std::vector<GameObject*> allObjects() const;
    /// Adds them to `out`, for callers that list them every frame into one kept buffer.
    void appendAllObjects(std::vector<GameObject*>& out) const;
    /// How many allObjects() would list, without listing them.
    size_t objectCount() const;
    /// Sends a named message to the active object called `objectName`; false (and a log line) if nobody answers.
    bool sendMessage(std::string_view objectName, std::string_view method, const std::string* value = nullptr);

    size_t behaviourCount() const { return ticks_.size(); }

private:
    friend class Engine;  // runs the frame phases below
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncLoad> op;
        int frames = 0;
    };
    // Debris is destroyed by the hundred, each on its own timer: the timers sit
    // in a heap ordered by time (earliest on top), so a frame only looks at
    // the ones that are due.
    struct TimedDestroy {
        double at;
        Ref<GameObject> target;
        bool operator>(const TimedDestroy& o) const { return at > o.at; }
    };
    struct TimedDestroys : std::priority_queue<TimedDestroy, std::vector<TimedDestroy>, std::greater<>> {
        void reserve(size_t n) { c.reserve(n); }
    };

    // --- frame phases, in the order Engine::frame runs them --------------------------
    void beginFrame() { inFrame_ = true; }
    void runPhysicsTicks();
    void runStarts();
    void runTicks();
    void runLateTicks();
    void endFrame();  // destructions, then scene changes; the frame is over

    template <class F>
    void forEachObject(F&& f) const {
        for (auto& s : scenes_)
            for (auto& o : s->objects_)
                if (o->live_ && !f(*o)) return;
    }
    void registerBehaviour(Behaviour& b);
    void queueStart(Behaviour& b) { pendingStart_.push_back(&b); }
    void makeLive(std::span<GameObject* const> roots);
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void runDestructions();
    void runLoads();
    void runUnloads();
    Scene* loadedScene(int index) const;
    void activate(int index, LoadMode mode);
    void unloadScene(Scene& s);
    /// Moves an object and its descendants into `to` (a scene owns whole trees).
    void moveTree(GameObject& top, Scene& to);
    template <class Call>
    void runPhase(std::vector<Behaviour*>& list, uint8_t skipBit, Call call);
    void purgeDead();
    struct KeptStorage;
    /// Storage kept from a freed object, or none.
    KeptStorage takeStorage();
    /// Destroys the components of an object about to be freed and keeps its
    /// emptied name and component list, while the store has room.
    void keepStorage(GameObject& o);
    GameObject& createIn(Scene& s, KeptStorage storage, Transform* parent);
    /// Makes kept storage up to `spare` objects (within the store's limit), and room for them in the scene's list.
    void keepRoom(Scene& s, size_t spare);

    Clock& clock_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // persistent scene first
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<std::pair<int, SceneEntry>> table_;
    struct TemplateEntry {
        std::string name;
        std::shared_ptr<const TemplateBuilder> build;  // shared, so a clone holds it without a copy
        int64_t clones = 0;
    };
    std::vector<TemplateEntry> templates_;
    std::vector<std::pair<int, SceneLoaded>> loadedHandlers_;
    int nextHandlerId_ = 1;
    std::vector<PendingLoad> loads_, scratchLoads_;
    std::vector<int> unloads_;
    std::vector<GameObject*> keptWhileBuilding_;
    bool inFrame_ = false;
    std::vector<Behaviour*> ticks_, lates_, physics_, pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    // Kept storage for lists the frame builds and drops (a nested call finds
    // it taken and makes its own).
    std::vector<GameObject*> scratchObjects_, scratchTree_, scratchLive_;
    // Children being walked by GameObject::refreshActive: each walk, nested
    // ones too, adds its own at the end and takes them off when done.
    std::vector<Transform*> activationWalk_;
    std::vector<Component*> scratchComponents_;
    std::vector<Component*> destroyComponents_;
    TimedDestroys timedDestroys_;
    bool anyDead_ = false;
    bool loneComponentDead_ = false;  // a component destroyed on an object that stays
    // The name, component and child lists of freed objects, emptied, for the objects
    // made next: casings, bullets and hit effects come and go all game long.
    struct KeptStorage {
        std::string name;
        std::vector<std::unique_ptr<Component>> components;
        std::vector<Transform*> children;  // the transform's list of children
    };
    std::vector<KeptStorage> keptStorage_;
    Scene* startedScene_ = nullptr;  // loaded, its first starts still to run
};

}  // namespace engine
