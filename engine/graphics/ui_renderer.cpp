/*
 * Draws the UI as one stream of coloured, textured triangles in screen pixels, with y running up.
 * draw() empties the frame's data and walks the root canvases, parents before children; the
 * drawing helpers append vertices to data_ in painting order, and setClip() cuts that stream into
 * batches wherever the mask changes. Only then is the stream uploaded, and drawBatches() issues
 * one call per non-empty batch under its scissor rectangle. Sprite pictures are packed into their
 * own atlas the first time an image needs them, while glyphs come from the text engine's atlas.
 */
#include "engine/graphics/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/graphics/text_engine.h"

namespace engine::graphics {
namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 1920 wide, x 0 becomes
// -1, 960 becomes 0 and 1920 becomes 1. aSource is passed on to choose the atlas, which lets text
// and pictures share a draw call.
const char* kVs = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSource;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vSource;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSource = aSource;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Solid fills sample the glyph atlas' white corner, glyphs their coverage;
// pictures come from the sprite atlas (premultiplied, so edges filter clean),
// tinted by the image's colour.
const char* kFs = R"(uniform sampler2D uAtlas;
uniform sampler2D uSprites;
in vec2 vUv;
in vec4 vColor;
in float vSource;
out vec4 oColor;
void main() {
    if (vSource > 0.5) {
        vec4 p = texture(uSprites, vUv);
        oColor = vec4(vColor.rgb * (p.a > 0.0 ? p.rgb / p.a : vec3(0.0)), vColor.a * p.a);
    } else {
        oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    }
}
)";

// The sprite atlas: pictures side by side with a clear pixel between them.
constexpr int kSpriteAtlasSize = 2048, kSpritePadding = 1;

// Widget looks.
constexpr Color kFocusOutline{1.0f, 0.85f, 0.3f, 1};
// In screen pixels, not scaled by the canvas.
constexpr float kFocusThickness = 3;
// Hover adds to the colour channels, up to 1; a press multiplies them; the disabled look
// multiplies only the alpha.
constexpr float kHoverLift = 0.18f, kPressDim = 0.6f, kDisabledAlpha = 0.5f;
constexpr Color kTrack{0.15f, 0.15f, 0.15f, 0.9f}, kTrackFill{0.85f, 0.65f, 0.15f, 1}, kKnob{0.95f, 0.95f, 0.95f, 1};
constexpr Color kCaption{0.95f, 0.95f, 0.95f, 1};

// Only alpha changes, because vertex colours are not premultiplied; blending applies the alpha
// later.
Color times(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Looks at direct children only. When one of them is an active object with an Image, walk() leaves
// the widget's look to the scene's own pictures and skips the built-in track, knob, tick and
// arrow.
bool hasImageBelow(const GameObject& o) {
    for (const Transform* t : o.transform().children())
        if (t->gameObject().activeInHierarchy() && t->gameObject().get<Image>()) return true;
    return false;
}

}  // namespace

// The text engine is kept by reference and has to outlive this renderer. A GL context must be
// current here.
UiRenderer::UiRenderer(TextEngine& text, SpritePictureBuilder pictures) : text_(text), pictures_(std::move(pictures)) {
    program_.build("ui", kVs, kFs);
    // These sizes add up to nine floats per vertex. The helpers that append to data_ and the
    // divisions by 9 in setClip() and drawBatches() rely on the same layout, so they must change
    // together.
    makeInterleaved(vao_, vbo_, {2, 2, 4, 1});  // pixel position, atlas coordinates, colour, which atlas
    glBindVertexArray(0);
    glGenTextures(1, &spriteAtlas_);
    glBindTexture(GL_TEXTURE_2D, spriteAtlas_);
    // Starting fully clear makes the padding between pictures transparent, so linear filtering at
    // a picture's edge fades out instead of picking up stray pixels.
    const std::vector<uint8_t> clear(static_cast<size_t>(kSpriteAtlasSize) * kSpriteAtlasSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteAtlasSize, kSpriteAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &spriteAtlas_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

const UiRenderer::PlacedSprite& UiRenderer::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // The entry is stored before the picture is built, so a failure is remembered too: the name is
    // logged once and later calls return the entry with `found` still false.
    PlacedSprite& placed = sprites_[name];
    SpritePicture pic = pictures_ ? pictures_(name) : SpritePicture{};
    if (pic.empty()) {
        log("graphics: the sprite \"" + name + "\" has no picture; its images show as a frame");
        return placed;
    }
    // Starts a new shelf when the picture does not fit to the right. With shelfX_ at 1900, a
    // picture 200 wide gives 2101, above 2048, so it moves below the tallest picture of the old
    // shelf.
    if (shelfX_ + pic.width + kSpritePadding > kSpriteAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kSpritePadding;
        shelfHeight_ = 0;
    }
    // Checked after the move to a new shelf, so a picture is refused only if it is too wide for an
    // empty shelf (2047 is the most) or would pass the bottom edge.
    if (pic.width + kSpritePadding > kSpriteAtlasSize || shelfY_ + pic.height + kSpritePadding > kSpriteAtlasSize) {
        log("graphics: the sprite atlas is full; \"" + name + "\" shows as a frame");
        return placed;
    }
    // shelfX_ holds the right edge of the last picture, so the clear pixel goes to the left of and
    // above the new one.
    const int x = shelfX_ + kSpritePadding, y = shelfY_ + kSpritePadding;
    shelfX_ = x + pic.width;
    shelfHeight_ = std::max(shelfHeight_, pic.height);
    // Premultiplied, so filtering never drags a clear pixel's colour into an edge.
    for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) pic.rgba[i + k] = static_cast<uint8_t>(pic.rgba[i + k] * pic.rgba[i + 3] / 255);
    glBindTexture(GL_TEXTURE_2D, spriteAtlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pic.width, pic.height, GL_RGBA, GL_UNSIGNED_BYTE, pic.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const float size = kSpriteAtlasSize;
    // Fields follow in order: found, u0, v0, u1, v1, aspect. v0 belongs to the first row uploaded,
    // which pictureTriangle() treats as the top; the aspect is width over height, 2 for a 200 by
    // 100 picture.
    placed = {true, static_cast<float>(x) / size, static_cast<float>(y) / size, static_cast<float>(x + pic.width) / size,
              static_cast<float>(y + pic.height) / size, static_cast<float>(pic.width) / static_cast<float>(pic.height)};
    return placed;
}

void UiRenderer::glyphQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                           float fromSprites) {
    // Corners run around the rectangle, and the index list below splits it into two triangles
    // along the diagonal from corner 0 to corner 2.
    const float v[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (int k : {0, 1, 2, 0, 2, 3})
        data_.insert(data_.end(), {v[k][0], v[k][1], v[k][2], v[k][3], c.r, c.g, c.b, c.a, fromSprites});
}

// Empty or fully clear rectangles add no vertices. All corners share the same white texel
// position, so the sampled coverage is 1 and the colour comes out as given.
void UiRenderer::rect(Rect r, Color c) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const float u = text_.whiteU(), v = text_.whiteV();
    glyphQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), u, v, u, v, c);
}

void UiRenderer::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    const float u = text_.whiteU(), v = text_.whiteV();
    for (Vec2 p : {a, b, c}) data_.insert(data_.end(), {p.x, p.y, u, v, col.r, col.g, col.b, col.a, 0.0f});
}

// Texture coordinates follow from where each point lies within `over`, so a partly filled image
// reveals its picture instead of squeezing it. With `over` starting at 100 and 200 wide, a point
// at x 150 reads a quarter of the way across.
void UiRenderer::pictureTriangle(Vec2 a, Vec2 b, Vec2 c, Rect over, const PlacedSprite& s, Color col) {
    for (Vec2 p : {a, b, c}) {
        const float tx = over.width > 0 ? (p.x - over.x) / over.width : 0;
        const float ty = over.height > 0 ? (p.y - over.y) / over.height : 0;  // 0 at the bottom
        data_.insert(data_.end(), {p.x, p.y, s.u0 + (s.u1 - s.u0) * tx, s.v1 + (s.v0 - s.v1) * ty, col.r, col.g, col.b,
                                   col.a, 1.0f});
    }
}

// The strips lie outside `r`. The two horizontal ones cover the corners and the vertical ones only
// the height between, so no pixel is painted twice, which would show with a translucent colour.
void UiRenderer::frame(Rect r, float t, Color c) {
    rect({r.x - t, r.y - t, r.width + 2 * t, t}, c);
    rect({r.x - t, r.yMax(), r.width + 2 * t, t}, c);
    rect({r.x - t, r.y, t, r.height}, c);
    rect({r.xMax(), r.y, t, r.height}, c);
}

void UiRenderer::image(const Image& img, Rect r, Color c) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const PlacedSprite* pic = nullptr;
    if (!img.sprite.empty()) {
        pic = &sprite(img.sprite);
        // frame() draws outwards, so insetting by its thickness of 1 puts the outer edge exactly
        // on the image's rectangle.
        if (!pic->found) return frame({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, 1, c);
        // In a 300 by 100 rectangle, a picture of aspect 2 gets width min(300, 200) = 200 and
        // height 100, leaving 50 free on each side. Fills below then work on this smaller
        // rectangle.
        if (img.preserveAspect) {
            // The picture at its own proportions, as large as fits, in the middle.
            const float w = std::min(r.width, r.height * pic->aspect), h = w / pic->aspect;
            r = {r.center().x - w / 2, r.center().y - h / 2, w, h};
        }
    }
    // The part of the image shown, as a rectangle: the picture keeps its place within the whole.
    auto part = [&](Rect shown) {
        if (!pic) return rect(shown, c);
        pictureTriangle({shown.xMin(), shown.yMin()}, {shown.xMax(), shown.yMin()}, {shown.xMax(), shown.yMax()}, r,
                        *pic, c);
        pictureTriangle({shown.xMin(), shown.yMin()}, {shown.xMax(), shown.yMax()}, {shown.xMin(), shown.yMax()}, r,
                        *pic, c);
    };
    if (img.type != ImageType::Filled) return part(r);
    const float f = img.fillAmount();
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * f;
            // Origin 1 keeps the right edge fixed: at a quarter of 200 pixels, the part shown is
            // 50 wide and starts 150 in.
            return part({img.fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height});
        }
        case FillMethod::Vertical: {
            const float h = r.height * f;
            return part({r.x, img.fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h});
        }
        default: {
            // Radial fills sweep from the top, a fan of thin slices.
            const float arc = img.fillMethod == FillMethod::Radial90    ? 0.5f
                              : img.fillMethod == FillMethod::Radial180 ? 1.0f
                                                                        : 2.0f;
            // A full circle takes 48 slices and smaller sweeps a matching share: Radial90
            // completely filled uses 12. Very small fills still get one slice.
            const int slices = std::max(1, static_cast<int>(48 * arc / 2 * f));
            const Vec2 centre = r.center();
            // `arc` counts in units of pi. Since y runs up, a negative angle turns clockwise: a
            // full-circle method at a quarter gives -pi/2, from the top to the right-hand side.
            const float pi = std::numbers::pi_v<float>, sweep = arc * pi * f * (img.fillClockwise ? -1.0f : 1.0f);
            auto at = [&](float a) {
                // Points lie on the ellipse that fits the rectangle, so a radial fill is round at
                // its outer edge.
                return Vec2{centre.x + 0.5f * r.width * std::cos(pi / 2 + a),
                            centre.y + 0.5f * r.height * std::sin(pi / 2 + a)};
            };
            for (int i = 0; i < slices; ++i) {
                // Each slice ends at the angle where the next begins, which leaves no gaps in the
                // fan.
                const Vec2 a = at(sweep * static_cast<float>(i) / slices), b = at(sweep * static_cast<float>(i + 1) / slices);
                if (pic) pictureTriangle(centre, a, b, r, *pic, c);
                else triangle(centre, a, b, c);
            }
        }
    }
}

void UiRenderer::text(const Text& t, Rect r, float alpha, float scale) {
    if (t.text.empty() || !text_.ready()) return;
    // The canvas scale goes into the glyph size itself, so letters are rasterised at their final
    // size, not stretched: size 14 at scale 1.5 asks for 21 pixels.
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
    const bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
    // Zero tells layout() to break only at line ends in the text.
    const float wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0;
    TextBlock block = text_.layout(t.text, px, bold, wrap);
    const float lineHeight = block.lineHeight * t.lineSpacing;
    if (t.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // Only whole lines count, but the first is kept even if it is too tall: a height of 50
        // with lines of 20 keeps two.
        const size_t fits = static_cast<size_t>(std::max(1.0f, std::floor(r.height / lineHeight)));
        if (block.lines.size() > fits) block.lines.resize(fits);
    }
    const float total = lineHeight * static_cast<float>(block.lines.size());
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, which is right and middle.
    const int a = static_cast<int>(t.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
    const Color c = times(t.color, alpha);
    // Baselines sit a little below centre of the line box, as the face's ascender says.
    const float descent = (block.lineHeight - block.ascender);
    for (const TextLine& line : block.lines) {
        const float left = column == 0 ? r.x : column == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
        // Extra line spacing is shared equally above and below. With a face line of 20, ascender
        // 15 and spacing 1.5, the line takes 30 and the baseline sits 20 below its top.
        const float baseline = top - lineHeight + descent + (lineHeight - block.lineHeight) / 2;
        for (const PlacedGlyph& g : line.glyphs) {
            // Whole-pixel corners line atlas texels up with screen pixels, keeping linear
            // filtering from blurring letters. The glyph's y is negative above the baseline, so
            // subtracting it moves up; v1 goes with the lower edge because atlas rows run down.
            const float x0 = std::round(left + g.x), y1 = std::round(baseline - g.y);
            glyphQuad(x0, y1 - g.height, x0 + g.width, y1, g.u0, g.v1, g.u1, g.v0, c);
        }
        top -= lineHeight;
    }
}

void UiRenderer::walk(GameObject& o, const GameObject* hovered) {
    // An inactive object hides its whole subtree, as its children are not visited.
    if (!o.activeInHierarchy()) return;
    const float alpha = CanvasGroup::alphaOf(o);
    const Rect r = RectTransform::screenRectOf(o);
    const Canvas* canvas = o.getInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;

    // The widget's state tints its own picture.
    const auto* sel = o.get<Selectable>();
    // False when there is no Selectable at all, so later code that tests `usable` may read through
    // `sel`.
    const bool usable = sel && sel->isActiveAndEnabled() && sel->isInteractable();
    // Disabled wins over pressed, and pressed over hovered. Without an active Selectable the
    // colour passes through unchanged.
    auto tint = [&](Color c) {
        if (!sel || !sel->isActiveAndEnabled()) return c;
        if (!usable) return Color{c.r, c.g, c.b, c.a * kDisabledAlpha};
        if (sel->isPressed()) return Color{c.r * kPressDim, c.g * kPressDim, c.b * kPressDim, c.a};
        // Pointing at a descendant, such as a button's label, lights up the widget too.
        if (hovered && (hovered == &o || hovered->transform().isChildOf(o.transform())))
            return Color{std::min(1.0f, c.r + kHoverLift), std::min(1.0f, c.g + kHoverLift),
                         std::min(1.0f, c.b + kHoverLift), c.a};
        return c;
    };

    // An Image on the object itself stands in for the plain box of a toggle or dropdown; the tick
    // and the arrow are still drawn.
    bool drewPicture = false;
    if (const auto* img = o.get<Image>(); img && img->isActiveAndEnabled()) {
        image(*img, r, times(tint(img->color), alpha));
        drewPicture = true;
    }
    if (sel && sel->isActiveAndEnabled() && !hasImageBelow(o)) {
        if (const auto* s = dynamic_cast<const Slider*>(sel)) {
            const bool horizontal = s->direction == SliderDirection::LeftToRight || s->direction == SliderDirection::RightToLeft;
            const float t = s->normalizedValue();
            // The track is a third of the widget's thickness, centred: a slider 30 high gets a
            // track of 10.
            const Rect track = horizontal ? Rect{r.x, r.center().y - r.height / 6, r.width, r.height / 3}
                                          : Rect{r.center().x - r.width / 6, r.y, r.width / 3, r.height};
            rect(track, times(tint(kTrack), alpha));
            const bool reversed = s->direction == SliderDirection::RightToLeft || s->direction == SliderDirection::TopToBottom;
            Rect fill = track;
            if (horizontal) {
                // The fill grows from the low end: 0.25 of a 200 pixel track is 50. Reversed
                // directions keep the size and anchor it at the opposite edge.
                fill.width = track.width * t;
                if (reversed) fill.x = track.xMax() - fill.width;
            } else {
                fill.height = track.height * t;
                if (reversed) fill.y = track.yMax() - fill.height;
            }
            rect(fill, times(kTrackFill, alpha));
            // The knob spans the slider's thickness and is centred on the moving end of the fill,
            // so at either limit a quarter of that thickness sticks out past the track.
            const float knob = horizontal ? r.height : r.width;
            const Vec2 at = horizontal ? Vec2{reversed ? fill.x : fill.xMax(), r.center().y}
                                       : Vec2{r.center().x, reversed ? fill.y : fill.yMax()};
            rect({at.x - knob / 4, at.y - knob / 2, knob / 2, knob}, times(tint(kKnob), alpha));
        } else if (const auto* tg = dynamic_cast<const Toggle*>(sel)) {
            const float side = std::min(r.width, r.height);
            // The box is a square at the left end, which leaves the remaining width for a label.
            const Rect box{r.x, r.center().y - side / 2, side, side};
            if (!drewPicture) rect(box, times(tint(kTrack), alpha));
            if (tg->isOn()) rect({box.x + side / 4, box.y + side / 4, side / 2, side / 2}, times(kTrackFill, alpha));
        } else if (const auto* dd = dynamic_cast<const Dropdown*>(sel)) {
            if (!drewPicture) rect(r, times(tint(kTrack), alpha));
            // An arrow at the right end says the caption opens a list.
            const float s = r.height / 4;
            const Vec2 c{r.xMax() - 2 * s, r.center().y};
            // With y running up, two upper corners and one lower point make the arrow point down.
            triangle({c.x - s, c.y + s / 2}, {c.x + s, c.y + s / 2}, {c.x, c.y - s / 2}, times(kCaption, alpha));
            // Draws the chosen option itself only when no caption text is assigned. The range test
            // guards the index below and also covers an empty list.
            if (!dd->captionText && dd->value() >= 0 && dd->value() < static_cast<int32_t>(dd->options.size())) {
                Text caption;
                caption.text = dd->options[static_cast<size_t>(dd->value())].text;
                // The rectangle is already in screen pixels and text() multiplies by `scale`
                // again, so it is divided out here: height 60 at scale 2 gives size 15, drawn at
                // 30.
                caption.fontSize = static_cast<int32_t>(r.height / scale * 0.5f);
                caption.alignment = TextAnchor::MiddleLeft;
                caption.color = kCaption;
                // Starts a quarter height in and ends exactly where the arrow begins, three
                // quarter heights from the right edge.
                text(caption, {r.x + s, r.y, r.width - 4 * s, r.height}, alpha, scale);
            }
        }
    }
    if (const auto* t = o.get<Text>(); t && t->isActiveAndEnabled()) text(*t, r, alpha, scale);
    // Remembered so that the mask can be undone after the children.
    const std::optional<Rect> outer = clip_;
    const auto* mask = o.get<RectMask>();
    const bool masks = mask && mask->isActiveAndEnabled();
    // Intersecting means a nested mask can only narrow the visible area. It is set after the
    // object's own picture and text, so these are cut by outer masks only.
    if (masks) setClip(outer ? RectMask::intersect(*outer, r) : r);
    for (Transform* child : o.transform().children()) walk(child->gameObject(), hovered);
    // Restored before the focus outline, which lies outside the rectangle and would otherwise be
    // cut off by the widget's own mask.
    if (masks) setClip(outer);
    // The focus outline goes over the widget and its label.
    if (usable && sel->isSelected()) frame(r, kFocusThickness, times(kFocusOutline, alpha));
}

void UiRenderer::draw(int width, int height, const GameObject* hovered) {
    if (!program_.id() || width <= 0 || height <= 0) return;
    height_ = height;
    data_.clear();
    // setClip() and drawBatches() expect at least one batch, so the frame starts with an unclipped
    // one.
    batches_.assign(1, Batch{});
    clip_.reset();
    for (Canvas* c : UiSystem::get().rootCanvasesInDrawOrder()) walk(c->gameObject(), hovered);
    // Returns before touching the viewport, blending or depth state when nothing was drawn.
    if (data_.empty()) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    // Blending multiplies by alpha here, which is why the fragment shader first divides the sprite
    // colour by its own alpha; otherwise edges would be darkened twice.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth comes from painting order alone: later triangles cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program_.id());
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform1i(program_.uniform("uSprites"), 1);
    // Both atlases are bound only after the walk, because adding a sprite or glyph during it
    // changes the texture binding. Unit 0 is selected last and stays active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, spriteAtlas_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, text_.atlas());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    drawBatches(width, height);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::setClip(std::optional<Rect> clip) {
    clip_ = clip;
    const size_t at = data_.size() / 9;
    // If nothing was added since the last change, that batch's clip is replaced instead of leaving
    // an empty batch behind. With 540 floats stored, the next vertex is number 60.
    if (batches_.back().first == at) batches_.back().clip = clip;
    else batches_.push_back({at, clip});
}

void UiRenderer::drawBatches(int width, int height) {
    const size_t vertices = data_.size() / 9;
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        // A batch runs up to the start of the next one, and the last runs to the end of the data.
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices;
        // A batch may still be empty, for example when a mask is lifted and nothing follows it.
        if (end <= b.first) continue;
        if (b.clip) {
            // Whole pixels: those whose centres lie inside the rectangle.
            const int x0 = std::clamp(static_cast<int>(std::lround(b.clip->xMin())), 0, width);
            const int y0 = std::clamp(static_cast<int>(std::lround(b.clip->yMin())), 0, height);
            // Using x0 and y0 as lower limits keeps width and height from going negative, which
            // glScissor rejects. A clip wholly off screen becomes an empty rectangle.
            const int x1 = std::clamp(static_cast<int>(std::lround(b.clip->xMax())), x0, width);
            const int y1 = std::clamp(static_cast<int>(std::lround(b.clip->yMax())), y0, height);
            glEnable(GL_SCISSOR_TEST);
            // The scissor origin is the bottom left, like the UI's own coordinates, so y needs no
            // flipping.
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(end - b.first));
    }
    // Left on, the scissor test would also limit later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::graphics
