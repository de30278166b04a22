/*
 * Answers size and scale questions for nested canvases by walking up to the outermost one, whose
 * scaler and the screen size decide the result. Canvases are listed in the UiSystem while enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
Vec2 screenSize() { return Engine::exists() ? UiSystem::get().screenSize : Vec2{}; }

// The walk goes on past the first canvas it meets; each higher one replaces it, so the last found
// is the outermost.
const Canvas& rootOf(const Canvas& c) {
    const Canvas* root = &c;
    for (const Transform* p = c.transform().parent(); p; p = p->parent())
        if (const auto* above = p->gameObject().get<Canvas>()) root = above;
    return *root;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    Transform* p = gameObject().transform().parent();
    return !p || !p->gameObject().getInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(rootOf(*this)); }

float Canvas::scaleFactor() const {
    const Canvas& root = rootOf(*this);
    const auto* scaler = root.gameObject().get<CanvasScaler>();
    // A disabled scaler counts as none and gives scale 1.
    return scaler && scaler->enabled() ? scaler->scaleFor(screenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    const Canvas& root = rootOf(*this);
    if (&root != this) return root.size();
    // Only a root gets here: a 1920 x 1080 screen at scale 2 gives 960 x 540 canvas units.
    return screenSize() / scaleFactor();
}

void Canvas::onEnable() { UiSystem::get().canvases_.push_back(this); }

void Canvas::onDisable() {
    // find() may give null, and then there is no list to leave.
    if (UiSystem* ui = UiSystem::find()) std::erase(ui->canvases_, this);
}

void Canvas::describe(Fields& f) { f.field("sortingOrder", sortingOrder); }

}  // namespace engine
