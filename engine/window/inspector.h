// The developer inspector (F1): the loaded scenes' object tree with each
// object's active flag, and each component's described fields, live and
// editable. Drawn with Dear ImGui over the game; the game's own HUD and
// menus never use it.
#pragma once
#include <SDL.h>

#include <set>
#include <string>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace engine::window {

class Inspector {
public:
    Inspector(SDL_Window* window, void* glContext);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void toggle() { open_ = !open_; }
    bool isOpen() const { return open_; }
    /// Draws the inspector's windows when open.
    void draw();
    /// Gives an SDL event to the inspector while it is open; true when the
    /// inspector took it (the game does not see typing into a field).
    static bool filterEvent(const SDL_Event& e, void* self);

private:
    void objectTree(GameObject& o);
    void fields(GameObject& o);
    void noteText(const std::string& s);
    void rebuildFont();

    bool ready_ = false, open_ = false, fontStale_ = true;
    Ref<GameObject> selected_;
    std::set<uint32_t> codepoints_;  // the characters the font holds
};

}  // namespace engine::window
