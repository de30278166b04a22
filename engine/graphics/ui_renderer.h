// Draws the UI over the game view: every enabled root canvas in ascending
// sorting order, each tree in child order (children over their parent),
// images with their sprite's picture, fill and colour (the colour tints the
// picture; an image without a sprite is a plain rectangle of it), texts, and the widgets' own looks with
// their focus and pointer states: a selected widget wears an outline, one
// under the pointer lightens and one held down darkens. Sliders, toggles and
// dropdowns without pictures of their own get a plain track, box or caption.
// Below an object with an enabled RectMask, only what lies inside its
// rectangle shows.
#pragma once
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/graphics/gl_program.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::graphics {

class TextEngine;

class UiRenderer {
public:
    /// `pictures` makes each sprite's picture the first time an image shows it.
    UiRenderer(TextEngine& text, SpritePictureBuilder pictures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ready() const { return program_.id() != 0; }
    /// Draws every canvas onto a screen of this size; `hovered` is the object under the pointer.
    void draw(int width, int height, const GameObject* hovered);

private:
    /// Where a sprite's picture lies in the sprite atlas; `found` false for a sprite without one.
    struct PlacedSprite {
        bool found = false;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 the picture's top row
        float aspect = 1;                      // width / height
    };
    const PlacedSprite& sprite(const std::string& name);
    void walk(GameObject& o, const GameObject* hovered);
    /// What is added from now on shows only inside `clip` (everywhere when none).
    void setClip(std::optional<Rect> clip);
    void drawBatches(int width, int height);
    void image(const Image& img, Rect r, Color c);
    void text(const Text& t, Rect r, float alpha, float scale);
    void rect(Rect r, Color c);
    void frame(Rect r, float thickness, Color c);
    void glyphQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                   float fromSprites = 0);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
    /// A triangle of a picture laid over `over`: each corner takes the picture's point under it.
    void pictureTriangle(Vec2 a, Vec2 b, Vec2 c, Rect over, const PlacedSprite& s, Color col);

    TextEngine& text_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    // x, y, u, v, r, g, b, a, source per vertex, pixels with origin bottom left; source 1 samples the sprite atlas
    std::vector<float> data_;
    /// Runs of vertices that share a clip rectangle, in drawing order.
    struct Batch {
        size_t first = 0;  // vertex
        std::optional<Rect> clip;
    };
    std::vector<Batch> batches_;
    std::optional<Rect> clip_;
    SpritePictureBuilder pictures_;
    GLuint spriteAtlas_ = 0;
    std::unordered_map<std::string, PlacedSprite> sprites_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the sprite atlas fills row by row
    int height_ = 0;
};

}  // namespace engine::graphics
