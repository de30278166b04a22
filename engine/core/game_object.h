// Scene objects and their transforms.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

enum class Space { Self, World };

class Transform : public Component {
public:
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    /// Descendant by name path ("Rig/Hands"), or null.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation = Quat::euler(deg); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Local point to world space (position, rotation and scale).
    Vec3 transformPoint(Vec3 p) const;
    /// Local direction to world space (rotation only).
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    void translate(Vec3 d, Space space = Space::Self);
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; the change reaches its children at once.
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool destroyPending() const { return destroyPending_; }
    /// Its destruction (or an ancestor's) has been asked for and not yet carried out, or is under way.
    bool destroyRequested() const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        collect(out, false, false);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject().template getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(out, true, includeInactive);
        return out;
    }
    /// As getAllInChildren, added after what `out` already holds (a list the caller keeps).
    template <class T>
    void appendAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collect(out, true, includeInactive);
    }
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->transform_->parent() ? &o->transform_->parent()->gameObject() : nullptr)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Delivers a named message to every component that answers it; false if none did.
    bool sendMessage(std::string_view method, const std::string* value = nullptr);

    ~GameObject() override;

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    /// `components`: an empty list, perhaps with storage kept from a freed object.
    GameObject(World& world, Scene& scene, std::string name, std::vector<std::unique_ptr<Component>> components = {});
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void runActivationCallbacks();
    template <class T>
    void collect(std::vector<T*>& out, bool recurse, bool includeInactive) const {
        if (recurse && !includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        if (recurse)
            for (Transform* ch : transform_->children()) ch->gameObject().collect(out, true, includeInactive);
    }

    World* world_;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // false while a builder is still filling it in
    bool destroyPending_ = false;
    bool destroyRequested_ = false;
    double destroyAt_ = -1;  // game time of the earliest timed destruction asked for; -1 for none
};

}  // namespace engine
