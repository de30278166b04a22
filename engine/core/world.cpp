#include "engine/core/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Enough for the debris of a busy fight and for a scene's objects, which a
// restart frees and makes again at once (with a 1,000-zombie pool, some 5,500).
constexpr size_t kKeptStorageLimit = 8192;
// What a loaded scene starts with.
constexpr size_t kKeptStorageAtLoad = 1024;
constexpr size_t kGoingAtOnceRoom = 256;
constexpr size_t kKeptNameRoom = 40, kKeptComponentRoom = 8, kKeptChildRoom = 4;
}  // namespace

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

// The scheduler is used up to the destructor, where destroyComponentNow stops sequences, so it
// must outlive the world.
World::World(Clock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1)));
    persistent_ = scenes_.back().get();
    persistent_->loaded_ = true;
    // The scene objects are made in before any load has nothing left to build.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled", -1)));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
}

World::~World() {
    // Tear down as a quit would: every object disabled and destroyed.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        // Walked by index because onDestroy may create objects and grow the list. Memory is freed
        // in the second loop, after these callbacks, so a callback can still reach objects of
        // other scenes.
        auto& objs = (*it)->objects_;
        for (size_t i = 0; i < objs.size(); ++i)
            if (!objs[i]->transform().parent()) destroyNow(*objs[i]);
    }
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->objects_.clear();
}

// --- build table and loading -------------------------------------------------------

void World::addScene(int index, std::string name, SceneBuilder build) {
    std::erase_if(table_, [&](auto& e) { return e.first == index; });
    table_.push_back({index, {std::move(name), std::move(build)}});
}

bool World::hasScene(int index) const {
    return std::any_of(table_.begin(), table_.end(), [&](auto& e) { return e.first == index; });
}

int World::sceneIndex(std::string_view name) const {
    for (auto& e : table_)
        if (e.second.name == name) return e.first;
    return -1;
}

std::string World::sceneName(int index) const {
    for (auto& e : table_)
        if (e.first == index) return e.second.name;
    return {};
}

bool World::load(int index, LoadMode mode) {
    if (!hasScene(index)) {
        log("scene load refused: no scene with build index " + std::to_string(index) + " in the build table");
        return false;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = index;
    op->mode_ = mode;
    op->progress_ = 0.9f;  // loads at once, at the end of this frame
    // A frame count of -1 marks a load that skips the counting in runLoads and does not wait for
    // allowSceneActivation. The true returned below means queued, not loaded.
    loads_.push_back({op, -1});
    return true;
}

bool World::load(std::string_view name, LoadMode mode) {
    int index = sceneIndex(name);
    if (index < 0) {
        log("scene load refused: no scene named \"" + std::string(name) + "\" in the build table");
        return false;
    }
    return load(index, mode);
}

std::shared_ptr<AsyncLoad> World::loadAsync(int index, LoadMode mode) {
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = index;
    op->mode_ = mode;
    if (!hasScene(index)) {
        log("scene load refused: no scene with build index " + std::to_string(index) + " in the build table");
        op->done_ = true;  // nothing will happen; waiting on it must not hang
        return op;
    }
    loads_.push_back({op, 0});
    return op;
}

Scene* World::loadedScene(int index) const {
    // persistent_ is left out, so unload cannot remove it. If an index was loaded twice, the scene
    // loaded first is returned.
    for (auto& s : scenes_)
        if (s->index_ == index && s.get() != persistent_) return s.get();
    return nullptr;
}

bool World::unload(int index) {
    Scene* s = loadedScene(index);
    if (!s) {
        log("scene unload refused: scene " + std::to_string(index) + " is not loaded");
        return false;
    }
    // During a frame the unload waits for endFrame, since callbacks of that very scene may be
    // running; outside one it is done before this returns.
    if (inFrame_) unloads_.push_back(index);
    else unloadScene(*s);
    return true;
}

void World::runUnloads() {
    if (unloads_.empty()) return;
    std::vector<int> unloads;
    unloads.swap(unloads_);
    for (int index : unloads)
        if (Scene* s = loadedScene(index)) unloadScene(*s);
}

void World::unloadScene(Scene& s) {
    for (auto& o : s.objects_)
        if (!o->transform().parent() && !o->destroyPending_) destroy(*o);
    runDestructions();
    Scene* gone = &s;
    std::erase_if(scenes_, [&](auto& p) { return p.get() == gone; });
    if (active_ == gone) active_ = scenes_.back().get();
    if (startedScene_ == gone) startedScene_ = nullptr;
}

// Acts on the root, so asking to keep a child keeps its whole tree.
void World::keepAcrossLoads(GameObject& o) {
    GameObject* root = &o.transform().root().gameObject();
    if (root->scene_ == persistent_) return;
    // Leaving the scene being built must not mean missing its creation.
    if (!root->live_ && root->scene_ == building_) keptWhileBuilding_.push_back(root);
    moveTree(*root, *persistent_);
}

void World::moveTree(GameObject& top, Scene& to) {
    std::vector<GameObject*> tree{&top};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
    for (GameObject* g : tree) {
        if (g->scene_ == &to) continue;
        auto& from = g->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == g; });
        if (it == from.end()) continue;
        // Only the owning pointer changes lists; the object keeps its address, so pointers and
        // references to it still hold.
        to.objects_.push_back(std::move(*it));
        from.erase(it);
        g->scene_ = &to;
    }
}

int World::onSceneLoaded(SceneLoaded fn) {
    loadedHandlers_.push_back({nextHandlerId_, std::move(fn)});
    return nextHandlerId_++;
}

void World::removeSceneLoaded(int id) {
    std::erase_if(loadedHandlers_, [&](auto& h) { return h.first == id; });
}

void World::activate(int index, LoadMode mode) {
    auto entry = std::find_if(table_.begin(), table_.end(), [&](auto& e) { return e.first == index; });
    if (entry == table_.end()) return;
    SceneEntry scene = entry->second;  // a builder may edit the table
    if (mode == LoadMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != persistent_) old.push_back(s.get());
        for (Scene* s : old) unloadScene(*s);
    }
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(scene.name, index)));
    Scene& s = *scenes_.back();
    if (mode == LoadMode::Single || active_ == persistent_) active_ = &s;
    building_ = &s;
    scene.build(*this, s);
    building_ = nullptr;
    // Every object exists before any of them is created or enabled.
    std::vector<GameObject*> roots = s.rootObjects();
    for (GameObject* kept : keptWhileBuilding_) roots.push_back(kept);
    keptWhileBuilding_.clear();
    makeLive(roots);
    s.loaded_ = true;
    // Play makes and frees debris all the time: storage for what the scene's
    // objects make as they start is made now, while loading, and for the
    // fight once they have (see runStarts).
    keepRoom(s, kKeptStorageAtLoad);
    startedScene_ = &s;
    auto handlers = loadedHandlers_;
    for (auto& h : handlers) h.second(s, mode);
}

void World::runLoads() {
    if (loads_.empty()) return;
    // The list is walked from a kept one, so a load waiting over many frames
    // (behind a loading screen) does not make a new list each frame.
    std::vector<PendingLoad> loads = std::move(scratchLoads_);
    loads.clear();
    loads.swap(loads_);
    for (PendingLoad& l : loads) {
        AsyncLoad& op = *l.op;
        if (l.frames >= 0 && op.progress_ < 0.9f) {
            ++l.frames;
            // Exactly 0.9 once loaded: callers test for it, and 0.9 × n ÷ n need not come back as 0.9.
            op.progress_ = l.frames >= asyncLoadFrames ? 0.9f : 0.9f * l.frames / std::max(1, asyncLoadFrames);
        }
        if (op.progress_ >= 0.9f && (l.frames < 0 || op.allowSceneActivation)) {
            activate(op.index_, op.mode_);
            op.progress_ = 1.0f;
            op.done_ = true;
        } else {
            loads_.push_back(std::move(l));
        }
    }
    loads.clear();
    scratchLoads_ = std::move(loads);
}

// --- objects ----------------------------------------------------------------------------

World::KeptStorage World::takeStorage() {
    KeptStorage kept;
    if (!keptStorage_.empty()) {
        kept = std::move(keptStorage_.back());
        keptStorage_.pop_back();
        // Room enough for any object's name, so kept storage passed from one
        // kind of object to another need not grow. (New storage gets none: a
        // short name needs none.)
        kept.name.reserve(kKeptNameRoom);
    }
    kept.components.reserve(kKeptComponentRoom);
    return kept;
}

void World::keepStorage(GameObject& o) {
    std::vector<Transform*> children = std::move(o.transform_->children_);
    children.clear();
    o.components_.clear();  // the components go now, in the order they would with their objects
    if (keptStorage_.size() < kKeptStorageLimit)
        keptStorage_.push_back({std::move(o.name), std::move(o.components_), std::move(children)});
}

GameObject& World::create(std::string name, Transform* parent) {
    Scene* s = parent ? parent->gameObject().scene_ : (building_ ? building_ : active_);
    KeptStorage kept = takeStorage();
    kept.name.assign(name);
    return createIn(*s, std::move(kept), parent);
}

GameObject& World::createIn(Scene& s, KeptStorage kept, Transform* parent) {
    s.objects_.push_back(
        std::unique_ptr<GameObject>(new GameObject(*this, s, std::move(kept.name), std::move(kept.components))));
    GameObject& o = *s.objects_.back();
    o.transform_->children_ = std::move(kept.children);  // empty, with the room it had
    if (parent) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        o.live_ = parent->gameObject().live_;
        o.refreshActive(parent->gameObject().activeInHierarchy_);
    } else {
        o.live_ = building_ == nullptr;
        o.refreshActive(true);
    }
    return o;
}

void World::makeLive(std::span<GameObject* const> roots) {
    // First every object of the trees counts as there and active, so that a
    // component that looks for another one while it is being created finds
    // it whatever the order; then the callbacks run, object by object.
    std::vector<GameObject*> order = std::move(scratchLive_);
    order.clear();
    for (GameObject* root : roots) {
        size_t first = order.size();
        order.push_back(root);
        for (size_t i = first; i < order.size(); ++i) {
            GameObject* o = order[i];
            Transform* p = o->transform_->parent_;
            bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
            o->live_ = true;
            o->activeInHierarchy_ = !o->destroyPending_ && o->activeSelf_ && parentActive;
            for (Transform* c : o->transform_->children_) order.push_back(&c->gameObject());
        }
    }
    for (GameObject* o : order)
        if (o->activeInHierarchy_) o->runActivationCallbacks();
    scratchLive_ = std::move(order);
}

void World::destroy(GameObject& o, float delay) {
    if (o.destroyPending_) return;
    if (delay > 0) {
        const double at = clock_.timePrecise() + delay;
        // A later time than one already queued changes nothing; an earlier one
        // goes in beside it and the later entry finds its object gone.
        if (o.destroyAt_ >= 0 && o.destroyAt_ <= at) return;
        o.destroyAt_ = at;
        // Held as a Ref because the object may be gone before its time comes. The plain pointers
        // in destroyQueue_ can do without, as purgeDead frees objects only after that queue has
        // been emptied.
        timedDestroys_.push({at, Ref<GameObject>(o)});
        return;
    }
    o.destroyRequested_ = true;
    // The object stays as it is until runDestructions. It may be queued twice, since destroyNow
    // returns early for one already pending.
    destroyQueue_.push_back(&o);
}

void World::destroy(Component& c) {
    if (c.destroyed_) return;
    if (&c == c.object_->transform_) {
        log("a transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c.destroyRequested_ = true;
    destroyComponents_.push_back(&c);
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    c.refreshEnabledState();
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        scheduler_.stopAll(b);
        scheduler_.cancelInvokes(b);
    }
    if (c.created_) c.onDestroy();
    anyDead_ = true;
    if (!c.gameObject().destroyPending_) loneComponentDead_ = true;
}

void World::destroyNow(GameObject& o) {
    if (o.destroyPending_) return;
    // Disable the whole tree first, then tell every component it is going.
    o.destroyPending_ = true;
    o.refreshActive(false);
    std::vector<GameObject*> tree = std::move(scratchTree_);
    tree.assign(1, &o);
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroyPending_ = true;
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
    }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) destroyComponentNow(*g->components_[i]);
    scratchTree_ = std::move(tree);
}

void World::runDestructions() {
    double now = clock_.timePrecise();
    while (!timedDestroys_.empty() && timedDestroys_.top().at <= now + 1e-6) {
        if (GameObject* g = timedDestroys_.top().target.get()) destroyQueue_.push_back(g);
        timedDestroys_.pop();
    }

    while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
        std::vector<GameObject*> objs = std::move(scratchObjects_);
        objs.clear();
        objs.swap(destroyQueue_);
        for (GameObject* g : objs) destroyNow(*g);
        scratchObjects_ = std::move(objs);
        std::vector<Component*> comps = std::move(scratchComponents_);
        comps.clear();
        comps.swap(destroyComponents_);
        for (Component* c : comps) destroyComponentNow(*c);
        scratchComponents_ = std::move(comps);
    }
    if (!anyDead_) return;
    purgeDead();
}

void World::purgeDead() {
    anyDead_ = false;
    auto dead = [](Behaviour* b) { return b->destroyed_; };
    std::erase_if(ticks_, dead);
    std::erase_if(lates_, dead);
    std::erase_if(physics_, dead);
    std::erase_if(pendingStart_, dead);
    // Components removed on their own are looked for only when there were some: a frame in
    // which only whole objects went (a pack's blood) need not walk every object's list.
    const bool lone = std::exchange(loneComponentDead_, false);
    for (auto& s : scenes_) {
        if (lone)
            for (auto& o : s->objects_) {
                if (o->destroyPending_) continue;
                std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
            }
        // whole objects: detach from parents that stay, then free
        for (auto& o : s->objects_) {
            if (!o->destroyPending_) continue;
            Transform* p = o->transform_->parent_;
            if (p && !p->gameObject().destroyPending_) std::erase(p->children_, o->transform_);
        }
        for (auto& o : s->objects_)
            if (o->destroyPending_) keepStorage(*o);
        std::erase_if(s->objects_, [](auto& o) { return o->destroyPending_; });
    }
}

// --- templates -----------------------------------------------------------------------------

void World::addTemplate(std::string name, TemplateBuilder build) {
    std::erase_if(templates_, [&](auto& t) { return t.name == name; });
    templates_.push_back({std::move(name), std::make_shared<const TemplateBuilder>(std::move(build))});
}

bool World::hasTemplate(std::string_view name) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](auto& t) { return t.name == name; });
}

int64_t World::cloneCount(std::string_view name) const {
    auto it = std::find_if(templates_.begin(), templates_.end(), [&](auto& t) { return t.name == name; });
    return it == templates_.end() ? 0 : it->clones;
}

GameObject* World::clone(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
    auto it = std::find_if(templates_.begin(), templates_.end(), [&](auto& t) { return t.name == name; });
    if (it == templates_.end()) {
        log("clone refused: no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    ++it->clones;
    std::shared_ptr<const TemplateBuilder> build = it->build;
    Scene* before = building_;
    Scene* s = parent ? parent->gameObject().scene_ : (building_ ? building_ : active_);
    building_ = s;
    KeptStorage kept = takeStorage();
    kept.name.assign(name);
    GameObject& root = createIn(*s, std::move(kept), nullptr);
    building_ = before;
    root.live_ = false;
    root.transform().localPosition = position;
    root.transform().localRotation = rotation;
    (*build)(root);
    if (parent) root.transform().setParent(parent, true);
    GameObject* roots[] = {&root};
    if (!building_) makeLive(roots);
    return &root;
}

// --- finding -----------------------------------------------------------------------------------

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    appendAllWithTag(tag, out);
    return out;
}

void World::appendAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
        return true;
    });
}

GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.name == name) found = &o;
        return found == nullptr;
    });
    return found;
}

size_t World::objectCount() const {
    size_t n = 0;
    forEachObject([&n](GameObject&) { return ++n, true; });
    return n;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    appendAllObjects(out);
    return out;
}

void World::appendAllObjects(std::vector<GameObject*>& out) const {
    forEachObject([&](GameObject& o) {
        out.push_back(&o);
        return true;
    });
}

bool World::sendMessage(std::string_view objectName, std::string_view method, const std::string* value) {
    // Asks only the one object that find returns; another active object of the same name is not
    // tried.
    GameObject* o = find(objectName);
    if (!o) {
        log("message " + std::string(method) + " dropped: no active object named \"" + std::string(objectName) + "\"");
        return false;
    }
    if (!o->sendMessage(method, value)) {
        log("message " + std::string(method) + " dropped: nothing on \"" + std::string(objectName) + "\" answers it");
        return false;
    }
    return true;
}

// --- frame phases ---------------------------------------------------------------------------------

void World::registerBehaviour(Behaviour& b) {
    // Joins all three lists, because which callbacks a behaviour overrides shows only after a
    // call, when runPhase reads its skip_ bits.
    ticks_.push_back(&b);
    lates_.push_back(&b);
    physics_.push_back(&b);
}

template <class Call>
void World::runPhase(std::vector<Behaviour*>& list, uint8_t skipBit, Call call) {
    // Behaviours added during the walk wait for the next frame; those that
    // turn out not to override the callback leave the list afterwards.
    size_t n = list.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        // Read by index on each round, because a call may register behaviours and so reallocate
        // the list.
        Behaviour* b = list[i];
        if (b->started_ && b->inEnabledState_) {
            call(*b);
            dropped |= (b->skip_ & skipBit) != 0;
        }
    }
    if (dropped) std::erase_if(list, [&](Behaviour* b) { return (b->skip_ & skipBit) != 0; });
}

void World::runPhysicsTicks() {
    runPhase(physics_, Behaviour::kSkipPhysics, [](Behaviour& b) { b.physicsTick(); });
}
void World::runTicks() {
    runPhase(ticks_, Behaviour::kSkipTick, [](Behaviour& b) { b.tick(); });
}
void World::runLateTicks() {
    runPhase(lates_, Behaviour::kSkipLate, [](Behaviour& b) { b.lateTick(); });
}

void World::runStarts() {
    // Starts may enable further behaviours; they start in this same phase.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        b->pendingStart_ = false;
        if (b->destroyed_ || b->started_ || !b->inEnabledState_ || b->destroyRequested()) continue;
        b->started_ = true;
        b->onStart();
    }
    pendingStart_.clear();
    // A scene just started has made its pools: a fight can bring as many
    // objects again (a pile of hundreds bleeding on the player), so that much
    // storage is made now rather than as the fight grows.
    if (Scene* s = std::exchange(startedScene_, nullptr)) {
        size_t objects = 0;
        for (auto& scene : scenes_) objects += scene->objects_.size();
        keepRoom(*s, std::max(kKeptStorageAtLoad, objects));
    }
}

void World::keepRoom(Scene& s, size_t spare) {
    spare = std::min(spare, kKeptStorageLimit);
    while (keptStorage_.size() < spare) {
        KeptStorage fresh;
        fresh.name.reserve(kKeptNameRoom);
        fresh.components.reserve(kKeptComponentRoom);
        fresh.children.reserve(kKeptChildRoom);
        keptStorage_.push_back(std::move(fresh));
    }
    s.objects_.reserve(s.objects_.size() + spare);  // and the scene's list room for them
    // Most of them may be waiting to go at a time (blood dries up), some hundreds going in one frame.
    timedDestroys_.reserve(spare);
    destroyQueue_.reserve(kGoingAtOnceRoom);
    scratchObjects_.reserve(kGoingAtOnceRoom);
}

void World::endFrame() {
    runDestructions();
    // Unloads and loads asked for from here on, by scene builders and the
    // callbacks they cause, wait for the end of the next frame.
    runUnloads();
    runLoads();
    // Cleared last, so an unload asked for by a scene-loaded handler is still queued and does not
    // remove a scene from within activate.
    inFrame_ = false;
}

}  // namespace engine
