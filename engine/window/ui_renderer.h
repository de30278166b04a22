// Draws the UI over the game view: every enabled root canvas in ascending
// sorting order, each tree in child order (children over their parent),
// images with their fill and colour, texts, and the widgets' own looks with
// their focus and pointer states: a selected widget wears an outline, one
// under the pointer lightens and one held down darkens. Sliders, toggles and
// dropdowns without pictures of their own get a plain track, box or caption.
#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/gl_program.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::window {

class TextEngine;

class UiRenderer {
public:
    explicit UiRenderer(TextEngine& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws every canvas onto a screen of this size; `hovered` is the object under the pointer.
    void draw(int width, int height, const GameObject* hovered);

private:
    void walk(GameObject& o, const GameObject* hovered);
    void image(const Image& img, Rect r, Color c);
    void text(const Text& t, Rect r, float alpha, float scale);
    void rect(Rect r, Color c);
    void frame(Rect r, float thickness, Color c);
    void glyphQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);

    TextEngine& text_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> data_;  // x, y, u, v, r, g, b, a per vertex, pixels with origin bottom left
    int height_ = 0;
};

}  // namespace engine::window
