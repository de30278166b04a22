/*
 * Keeps a tree of transforms and carries each object's active state down it. World poses are not
 * cached: the getters compute them by climbing the parent chain, and the setters convert back into
 * local values. setActive and setParent both end in refreshActive, which runs an object's own
 * component callbacks before it descends to the children. Those callbacks may change activation,
 * parents or components in mid-walk, so the walks check the state again as they go.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

// --- transform ------------------------------------------------------------------

void Transform::setParent(Transform* p, bool worldPositionStays) {
    // isChildOf counts a transform as its own child and climbs to the root, so this also refuses a
    // descendant as parent, which would close a loop and make the upward walks endless.
    if (p == parent_ || p == this || (p && p->isChildOf(*this))) return;
    // Read before parent_ changes, since these getters go through the current parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    // A child lives in its parent's scene: unloading the scene it came from
    // must not free it under a parent that stays.
    GameObject& self = gameObject();
    if (p && p->gameObject().scene_ != self.scene_) self.world_->moveTree(self, *p->gameObject().scene_);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = p ? p->lossyScale() : Vec3::one();
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        // Divides per axis: a world scale of 2 under a parent scale of 4 gives a local 0.5. On an
        // axis where the parent's scale is 0, the old world scale is stored as it is.
        localScale = {safe(scl.x, ps.x), safe(scl.y, ps.y), safe(scl.z, ps.z)};
    }
    GameObject& o = gameObject();
    // Without a parent the object counts as having an active one, so detaching it from an inactive
    // parent can activate it here, after its pose is settled.
    o.refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

Transform* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed descent goes on to the next sibling: for "Rig/Hands" with two children named
        // "Rig", the second is searched when the first has no "Hands".
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void Transform::setPosition(Vec3 world) { localPosition = parent_ ? parent_->inverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::setRotation(Quat world) {
    localRotation = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const { return parent_ ? engine::scale(parent_->lossyScale(), localScale) : localScale; }

Vec3 Transform::transformPoint(Vec3 p) const {
    Vec3 local = localRotation * engine::scale(localScale, p) + localPosition;
    return parent_ ? parent_->transformPoint(local) : local;
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    // Undoes transformPoint from the outermost ancestor inwards, then offset, rotation and scale.
    // With no parent or rotation, offset 1 and scale 2, world x 5 gives (5 - 1) / 2 = 2. An axis
    // scaled to 0 gives 0.
    Vec3 local = parent_ ? parent_->inverseTransformPoint(p) : p;
    Vec3 v = localRotation.inverse() * (local - localPosition);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, localScale.x), safe(v.y, localScale.y), safe(v.z, localScale.z)};
}

void Transform::translate(Vec3 d, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    Quat q = Quat::euler(eulerDeg);
    if (space == Space::Self) localRotation = (localRotation * q).normalized();
    else setRotation((q * rotation()).normalized());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays.
    if (d.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

// --- scene object -------------------------------------------------------------------

GameObject::GameObject(World& world, Scene& scene, std::string n, std::vector<std::unique_ptr<Component>> components)
    : name(std::move(n)), world_(&world), scene_(&scene), components_(std::move(components)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->object_ = this;
    // The transform bypasses attach(), and being marked as created keeps the activation walk from
    // calling its onCreate.
    t->created_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
        ref.isBehaviour_ = true;
        world_->registerBehaviour(*b);
    }
    components_.push_back(std::move(c));
    // While the object is not live or is inactive, the callbacks wait for runActivationCallbacks.
    // The component is already in the list here, so its onCreate can find it through the object.
    if (live_ && activeInHierarchy_) {
        ref.created_ = true;
        ref.onCreate();
        if (!ref.destroyed_) ref.refreshEnabledState();
    }
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = live_ && !destroyPending_ && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    runActivationCallbacks();
    // A callback changed the state back, and that nested call has dealt with the children; going
    // on would repeat the walk for a state that no longer holds.
    if (activeInHierarchy_ != now) return;
    // A copy, for a child's callback may re-parent its siblings; walked by
    // index, for nested walks add to the same list.
    std::vector<Transform*>& walk = world_->activationWalk_;
    // Each walk owns the range from first to last. If an outer walk fills 0 to 2, a nested one
    // starts at 3 and cuts the list back to 3 when done.
    const size_t first = walk.size();
    walk.insert(walk.end(), transform_->children().begin(), transform_->children().end());
    const size_t last = walk.size();
    for (size_t i = first; i < last; ++i)
        if (walk[i]->parent_ == transform_) walk[i]->gameObject().refreshActive(activeInHierarchy_);
    walk.resize(first);
}

void GameObject::runActivationCallbacks() {
    // Callbacks may add components or change activation again; walk by index
    // and stop as soon as the state this walk is about has been undone.
    const bool now = activeInHierarchy_;
    // The size is read again each round, so components added by a callback are visited too;
    // created_ keeps onCreate from running twice for them.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now && !c.created_) {
            c.created_ = true;
            c.onCreate();
            if (activeInHierarchy_ != now) break;
        }
        c.refreshEnabledState();
        if (!now && c.isBehaviour_) {
            auto& b = static_cast<Behaviour&>(c);
            // Sequences end when the object goes inactive, even for a behaviour that was already
            // disabled.
            if (b.seqHead_) Engine::current().scheduler().stopAll(b);
        }
    }
}

bool GameObject::destroyRequested() const {
    for (const GameObject* o = this; o; o = o->transform_->parent() ? &o->transform_->parent()->gameObject() : nullptr)
        if (o->destroyRequested_ || o->destroyPending_) return true;
    return false;
}

bool GameObject::sendMessage(std::string_view method, const std::string* value) {
    bool answered = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // No early exit: later components still get the message after one has answered.
        if (!c.destroyed_ && c.onMessage(method, value)) answered = true;
    }
    return answered;
}

}  // namespace engine
