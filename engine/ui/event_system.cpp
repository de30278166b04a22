/*
 * Turns pointer and key input into calls on the handler interfaces of UI components. A press
 * remembers which object took it and which could be clicked; the matching release consumes that
 * record to send the up event and, if it lands on the same click handler, the click. Screen-point
 * variants first find the topmost graphic, while the others take their target directly. Key events
 * go to the selected object alone, and selection changes run through one guarded setter.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::find();
    return ui ? ui->currentEventSystem() : nullptr;
}

// --- selection -------------------------------------------------------------------

void EventSystem::setSelectedGameObject(GameObject* object) {
    // Reached when a select or deselect handler tries to select something itself. The request is
    // dropped, not queued, so handlers cannot recurse through here.
    if (selecting_) {
        log("EventSystem: selecting \"" + (object ? object->name : std::string("nothing")) +
            "\" while a selection change is running; ignored");
        return;
    }
    GameObject* old = selected_.get();
    if (old == object) return;
    selecting_ = true;
    if (old) deliverHere<DeselectHandler>(*old, [](DeselectHandler& h) { h.onDeselect(); });
    // Switched between the two calls: selected_ still names the old object during onDeselect and
    // already names the new one during onSelect.
    selected_ = object;
    if (object) deliverHere<SelectHandler>(*object, [](SelectHandler& h) { h.onSelect(); });
    selecting_ = false;
}

// --- pointer events ------------------------------------------------------------------

bool EventSystem::press(GameObject& target, Vec2 position, int32_t button) {
    const PointerEvent e{position, button, &target};
    // Pressing anything but the selected widget drops the focus; a widget that
    // wants it takes it in its own pointer-down handler.
    if (findHandler<SelectHandler>(target) != selected_.get()) setSelectedGameObject(nullptr);
    GameObject* down = deliver<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(e); });
    // Looked up after the down handlers have run, as they may switch the target off. Without the
    // active check, findHandler would climb past an inactive target and give the click to a
    // parent.
    GameObject* click = target.activeInHierarchy() ? findHandler<PointerClickHandler>(target) : nullptr;
    // An object that only handles clicks is remembered too, so release() has a place to start
    // looking for an up handler.
    pressed_ = down ? down : click;
    clickTarget_ = click;
    return down || click;
}

bool EventSystem::release(GameObject* target, Vec2 position, int32_t button) {
    // Taken out and cleared before any handler runs, so a press made from inside a handler keeps
    // its own record and a second release finds nothing.
    GameObject* pressed = pressed_.get();
    GameObject* click = clickTarget_.get();
    pressed_.reset();
    clickTarget_.reset();
    const PointerEvent e{position, button, target};
    bool handled = false;
    // The up event follows the press, even if the pointer was let go elsewhere or over nothing.
    if (pressed)
        handled = deliver<PointerUpHandler>(*pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); }) != nullptr;
    // Compares handlers, not raw targets: pressing a button's label and releasing on its
    // background both resolve to the button and count as a click.
    if (click && target && findHandler<PointerClickHandler>(*target) == click)
        handled |= deliver<PointerClickHandler>(*click, [&](PointerClickHandler& h) { h.onPointerClick(e); }) != nullptr;
    return handled;
}

bool EventSystem::pointerDown(GameObject& target, int32_t button) { return press(target, {}, button); }
bool EventSystem::pointerUp(GameObject* target, int32_t button) { return release(target, {}, button); }

bool EventSystem::click(GameObject& target, int32_t button) {
    const Ref<GameObject> keep(target);  // the press may destroy it; the release then hits nothing
    const bool down = press(target, {}, button);
    const bool up = release(keep.get(), {}, button);
    return down || up;
}

namespace {

// The topmost hit in `o`'s subtree: later siblings lie over earlier ones,
// children over their parent.
GameObject* hitIn(GameObject& o, Vec2 p) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const auto* c = o.get<Canvas>(); c && !c->enabled()) return nullptr;
    const auto& children = o.transform().children();
    // Children are tried even when the point lies outside this object's own rectangle, so parts
    // that overflow their parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = hitIn((*it)->gameObject(), p)) return hit;
    for (auto& comp : o.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (g && g->isActiveAndEnabled() && g->raycastTarget && RectTransform::screenRectOf(o).contains(p) &&
            CanvasGroup::blocksRaycastsAt(o) && RectMask::showsAt(o, p))
            return &o;
    }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::raycast(Vec2 screenPoint, int32_t above) const {
    UiSystem* ui = UiSystem::find();
    if (!ui) return nullptr;
    // Top first: the draw order backwards, down to the canvases at or below `above`.
    const std::vector<Canvas*>& roots = ui->rootCanvasesInDrawOrder();
    // Ascending order lets the walk stop at the first canvas not above the limit: with `above` 5,
    // order 6 is tested and order 5 ends the search. World-space canvases are skipped without
    // ending it.
    for (auto it = roots.rbegin(); it != roots.rend() && (*it)->sortingOrder > above; ++it)
        if ((*it)->renderMode != RenderMode::WorldSpace)
            if (GameObject* hit = hitIn((*it)->gameObject(), screenPoint)) return hit;
    return nullptr;
}

bool EventSystem::pointerDownAt(Vec2 screenPoint, int32_t button) {
    if (GameObject* hit = raycast(screenPoint)) return press(*hit, screenPoint, button);
    // A press on the game view, not on any widget, drops the focus.
    setSelectedGameObject(nullptr);
    // Forgets any earlier press, so a later release over a widget cannot complete a click that
    // began before this one.
    pressed_.reset();
    clickTarget_.reset();
    return false;
}

bool EventSystem::pointerUpAt(Vec2 screenPoint, int32_t button) {
    return release(raycast(screenPoint), screenPoint, button);
}

// The point is resolved again for the release, so if the press puts something else on top there,
// no click is sent to the first object.
bool EventSystem::clickAt(Vec2 screenPoint, int32_t button) {
    const bool down = pointerDownAt(screenPoint, button);
    const bool up = pointerUpAt(screenPoint, button);
    return down || up;
}

// --- key events ---------------------------------------------------------------------

bool EventSystem::submit() {
    GameObject* sel = selected_.get();
    if (!sendNavigationEvents || !sel) return false;
    return deliverHere<SubmitHandler>(*sel, [](SubmitHandler& h) { h.onSubmit(); });
}

bool EventSystem::cancel() {
    GameObject* sel = selected_.get();
    if (!sendNavigationEvents || !sel) return false;
    return deliverHere<CancelHandler>(*sel, [](CancelHandler& h) { h.onCancel(); });
}

bool EventSystem::move(MoveDirection direction) {
    if (!sendNavigationEvents || direction == MoveDirection::None) return false;
    GameObject* sel = selected_.get();
    // This move is spent on restoring the focus; its direction is not passed on.
    if (!sel) {
        // With nothing focused a move brings the focus back to the first widget.
        GameObject* first = firstSelectedGameObject.get();
        if (!first) return false;
        setSelectedGameObject(first);
        return true;
    }
    return deliverHere<MoveHandler>(*sel, [&](MoveHandler& h) { h.onMove(direction); });
}

bool EventSystem::key(std::string_view name) {
    if (name == "Submit") return submit();
    if (name == "Cancel") return cancel();
    if (name == "Up") return move(MoveDirection::Up);
    if (name == "Down") return move(MoveDirection::Down);
    if (name == "Left") return move(MoveDirection::Left);
    if (name == "Right") return move(MoveDirection::Right);
    log("EventSystem: unknown key \"" + std::string(name) + "\"");
    return false;
}

// Stores the frame number rather than a flag, so the mark lapses by itself when the next frame
// begins.
void EventSystem::useKeysThisFrame() { keysUsedInFrame_ = Engine::current().clock().frameCount(); }

bool EventSystem::keysUsedThisFrame() const {
    return Engine::exists() && keysUsedInFrame_ == Engine::current().clock().frameCount();
}

// --- lifecycle ----------------------------------------------------------------------

void EventSystem::onEnable() {
    UiSystem::get().eventSystems_.push_back(this);
    // onDisable leaves the selection alone, so re-enabling falls back to the first widget only if
    // nothing is selected any more.
    if (!selected_)
        if (GameObject* first = firstSelectedGameObject.get()) setSelectedGameObject(first);
}

void EventSystem::onDisable() {
    if (UiSystem* ui = UiSystem::find()) std::erase(ui->eventSystems_, this);
}

void EventSystem::describe(Fields& f) { f.field("sendNavigationEvents", sendNavigationEvents); }

}  // namespace engine
