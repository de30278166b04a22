// A canvas: the root of a tree of UI objects, drawn over the game view.
// Canvases are drawn (and hit by pointers) in ascending sortingOrder; inside
// one canvas, later siblings lie on top of earlier ones and children on top of
// their parent. A disabled canvas neither draws nor takes pointer hits.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    int32_t sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    /// No canvas above this one in the hierarchy.
    bool isRootCanvas() const;
    /// The outermost canvas this one lies in (itself when it is a root).
    Canvas& rootCanvas();
    /// Canvas units to screen pixels: from a CanvasScaler beside the root canvas, else 1.
    float scaleFactor() const;
    /// The canvas rectangle in canvas units (the screen size ÷ scale factor).
    Vec2 size() const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Canvas"; }
};

}  // namespace engine
