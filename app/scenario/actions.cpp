/*
 * Presses objects of the running world by name and carries out single "set" and "load" lines. A
 * click first finds its object, then goes one of two ways: clickObject tests the object's centre
 * and sends the press to that point, while giveRecordedClick hands the object itself to the event
 * system. An action line is split into verb, target and value, and the verb picks the branch.
 */
#include "app/scenario/actions.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "app/watch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace holdout {

namespace {

engine::GameObject* activeObject(const std::string& objectName, std::string& error) {
    engine::GameObject* o = engine::world().find(objectName);
    if (!o) error = "no shown object named " + engine::quoted(objectName) + " to click";
    return o;
}

/// Why a player could not press `o` where it stands: a widget that is not
/// interactable, or nothing of `o` at its centre (another panel over it);
/// empty when they could, with `centre` set.
std::string whyNotPressable(engine::GameObject& o, engine::EventSystem& es, engine::Vec2& centre) {
    const std::string name = engine::quoted(o.name);
    // An object without a Selectable passes this test and is judged by the raycast alone.
    if (auto* widget = o.get<engine::Selectable>(); widget && !widget->isInteractable())
        return name + " is shown but not interactable";
    centre = engine::RectTransform::screenRectOf(o).center();
    engine::GameObject* hit = es.raycast(centre);
    if (!hit) return name + " takes no touch at its centre";
    // A hit on a child counts as a hit on `o`, since a label lying on a button may be what the ray
    // meets first.
    if (hit != &o && !hit->transform().isChildOf(o.transform()))
        return name + " is covered at its centre by " + engine::quoted(hit->name);
    return {};
}

}  // namespace

bool clickObject(const std::string& objectName, std::string& error) {
    engine::GameObject* o = activeObject(objectName, error);
    if (!o) return false;
    engine::EventSystem* es = engine::EventSystem::current();
    // With no event system there is nothing to cast a ray with, so only a Button can take the
    // click and cover is not tested.
    if (!es) {
        if (auto* b = o->get<engine::Button>(); b && b->click()) return true;
        error = engine::quoted(objectName) + " took no click (no event system, and not an interactable button)";
        return false;
    }
    // As a finger would: at the widget's centre, which must show the widget itself.
    engine::Vec2 centre;
    error = whyNotPressable(*o, *es, centre);
    if (!error.empty()) return false;
    if (es->clickAt(centre)) return true;
    error = engine::quoted(objectName) + " took no click";
    return false;
}

bool giveRecordedClick(const std::string& objectName, std::string& error) {
    engine::GameObject* o = activeObject(objectName, error);
    if (!o) return false;
    // Neither position nor cover is tested here; the Button is tried when the event system is
    // absent or declines.
    if (engine::EventSystem* es = engine::EventSystem::current(); es && es->click(*o)) return true;
    if (auto* b = o->get<engine::Button>(); b && b->click()) return true;
    error = engine::quoted(objectName) + " took no click (not an interactable button, toggle or dropdown)";
    return false;
}

bool runAction(const std::string& line, std::string& error) {
    std::istringstream in(line);
    std::string verb, target, value;
    in >> verb >> target >> std::ws;
    // The value is the rest of the line, blanks included: "set a hello world" gives "hello world".
    std::getline(in, value);
    if (verb == "load") {
        engine::World& w = engine::world();
        int index = w.sceneIndex(target);
        // The name is looked up first, so a scene named "2" wins over index 2.
        if (index < 0 && !target.empty() && std::isdigit(static_cast<unsigned char>(target[0]))) index = std::atoi(target.c_str());
        if (!w.hasScene(index)) {
            error = "no scene " + engine::quoted(target) + " in the build table";
            return false;
        }
        return w.load(index);
    }
    if (verb == "set") {
        auto watch = Watch::parse(target, error);
        return watch && watch->set(value, error);
    }
    error = engine::quoted(verb) + " is not an action";
    return false;
}

}  // namespace holdout
