// The UI events a component can receive. A behaviour takes part by also
// deriving from the interface, e.g.
//     class PolicyManager : public engine::Behaviour, public engine::PointerDownHandler
// An event aimed at an object goes to the nearest object at or above it that
// has an active, enabled component implementing the interface, and there to
// every such component (so a press on a button's label reaches the button).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

enum class MoveDirection { Left, Up, Right, Down, None };

struct PointerEvent {
    Vec2 position;           // screen pixels; (0, 0) when the target was given directly
    int32_t button = 0;      // 0 primary, 1 secondary, 2 middle
    GameObject* target = nullptr;  // the object the pointer hit
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
/// A press and release on the same object.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void onSubmit() = 0;
};
struct CancelHandler {
    virtual ~CancelHandler() = default;
    virtual void onCancel() = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void onDeselect() = 0;
};
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void onMove(MoveDirection direction) = 0;
};

/// The nearest object at or above `target` with an active, enabled H, or null.
template <class H>
GameObject* findHandler(GameObject& target) {
    for (GameObject* o = &target; o;) {
        if (o->activeInHierarchy())
            for (auto& c : o->components())
                if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

/// Runs `call(H&)` on every active, enabled H of `object` itself, without
/// looking at its parents (selection and key events). False if it has none.
template <class H, class F>
bool deliverHere(GameObject& object, F&& call) {
    if (!object.activeInHierarchy()) return false;
    std::vector<Component*> handlers;
    for (auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.push_back(c.get());
    for (Component* c : handlers)
        if (c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

/// Runs `call(H&)` on every active, enabled H of the handling object (see
/// findHandler). Returns that object, or null when nobody handles the event.
template <class H, class F>
GameObject* deliver(GameObject& target, F&& call) {
    GameObject* o = findHandler<H>(target);
    if (!o) return nullptr;
    // Collected first: a handler may add components or switch the object off.
    std::vector<Component*> handlers;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.push_back(c.get());
    for (Component* c : handlers)
        if (c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return o;
}

}  // namespace engine
