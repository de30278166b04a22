#include "app/scenario/actions.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "app/watch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace holdout {

bool clickObject(const std::string& objectName, std::string& error) {
    engine::GameObject* o = engine::world().find(objectName);
    if (!o) {
        error = "no active object named \"" + objectName + "\" to click";
        return false;
    }
    if (engine::EventSystem* es = engine::EventSystem::current(); es && es->click(*o)) return true;
    if (auto* b = o->get<engine::Button>(); b && b->click()) return true;
    error = "\"" + objectName + "\" took no click (not an interactable button, toggle or dropdown)";
    return false;
}

bool runAction(const std::string& line, std::string& error) {
    std::istringstream in(line);
    std::string verb, target, value;
    in >> verb >> target >> std::ws;
    std::getline(in, value);
    if (verb == "load") {
        engine::World& w = engine::world();
        int index = w.sceneIndex(target);
        if (index < 0 && !target.empty() && std::isdigit(static_cast<unsigned char>(target[0]))) index = std::atoi(target.c_str());
        if (!w.hasScene(index)) {
            error = "no scene \"" + target + "\" in the build table";
            return false;
        }
        return w.load(index);
    }
    if (verb == "set") {
        auto watch = Watch::parse(target, error);
        return watch && watch->set(value, error);
    }
    error = "\"" + verb + "\" is not an action";
    return false;
}

}  // namespace holdout
