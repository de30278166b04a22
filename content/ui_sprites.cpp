/*
 * Draws the game's interface pictures in code: weapon slot icons, loading marks, promo scenes and
 * touch control signs. A sprite name is looked up in one of two tables that map names to drawing
 * functions; the function builds its picture from shapes, lays them one over another on a Painter,
 * and returns the pixels as RGBA bytes. Since later fills cover earlier ones, the order of the
 * calls decides what shows. Pictures are not kept here, so each request draws again; the tables
 * and the list of names are built once, on first use.
 */
#include "content/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/math.h"

namespace content {
namespace {

// --- shapes -------------------------------------------------------------------------------------
// A shape is its signed distance in pixels (negative inside) and a box that
// holds it; the painter covers each pixel by how far its centre lies inside,
// which smooths every edge without sampling a pixel more than once.

struct Shape {
    // Must return picture pixels, not some scaled measure: the painter reads it both as edge
    // softness and as the room for growing a shape.
    std::function<float(float, float)> distance;
    // The painter looks no further than this box plus the growth and one pixel, so a box that is
    // too small cuts the shape off, while one too large merely costs time.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds, picture pixels, y down
};

// The half sizes are shrunk by the radius and the radius is taken off the distance again, which
// rounds the corners. For rect(2, 2, 138, 78, 10), hx is 58; at (2, 40) dx is 68 - 58 = 10, and 10
// - 10 = 0 puts the point on the edge. Keep the radius within half the shorter side, or the half
// size turns negative.
Shape rect(float x0, float y0, float x1, float y1, float radius = 0) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return {[=](float x, float y) {
                const float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
                const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
                return outside + std::min(std::max(dx, dy), 0.0f) - radius;
            },
            x0, y0, x1, y1};
}

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

// Exact on the outline but an approximation elsewhere, as the scaled radius is multiplied by the
// shorter half axis. With rx 17 and ry 20, a point 2 pixels beyond the top gives (22 / 20 - 1) *
// 17 = 1.7, so a grown edge comes out slightly thicker there than at the sides.
Shape ellipse(float cx, float cy, float rx, float ry) {
    const float k = std::min(rx, ry);
    return {[=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * k; }, cx - rx, cy - ry,
            cx + rx, cy + ry};
}

// `r` runs along the middle of the band, with half the width on either side: r 38 and width 7
// cover 34.5 to 41.5. The box allows the full width, a little more than needed.
Shape ring(float cx, float cy, float r, float width) {
    return {[=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; }, cx - r - width,
            cy - r - width, cx + r + width, cy + r + width};
}

// Projects the point on the segment and clamps it to the ends, which is what gives strokes their
// round caps. When both ends coincide, t stays 0 instead of dividing by zero, and the result is
// the distance to that point.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    const float t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - ax - t * vx, y - ay - t * vy);
}

/// A thick stroke between two points with round ends.
Shape line(float ax, float ay, float bx, float by, float width) {
    const float h = width / 2;
    return {[=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) - h; }, std::min(ax, bx) - h,
            std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h};
}

// Takes the corners in either winding direction; the last one joins the first, so don't repeat it.
// The box has to be worked out before the lambda moves the points away.
Shape polygon(std::vector<engine::Vec2> p) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& v : p) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {[p = std::move(p)](float x, float y) {
                float d = 1e9f;
                bool inside = false;
                // `j` trails `i` by one corner and starts at the last, which closes the outline.
                // With no corners the loop never runs, d stays huge and nothing is painted.
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    d = std::min(d, segmentDistance(x, y, p[j].x, p[j].y, p[i].x, p[i].y));
                    // Even-odd test: each edge crossed to the right of the point flips `inside`.
                    // Comparing with > on both ends counts a shared corner once and skips level
                    // edges, so the division below never meets equal heights.
                    if ((p[i].y > y) != (p[j].y > y) &&
                        x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            x0, y0, x1, y1};
}

/// Where both shapes are.
Shape clip(Shape a, const Shape& b) {
    // The larger distance is negative only where both are, which makes the intersection. If the
    // boxes don't overlap, the resulting box is inverted and the painter's loops find little or
    // nothing to visit.
    return {[a = a.distance, b = b.distance](float x, float y) { return std::max(a(x, y), b(x, y)); },
            std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// The shape scaled by `s` and moved to (ox, oy).
Shape placed(const Shape& sh, float ox, float oy, float s) {
    // The point is taken back to the shape's own coordinates and the distance multiplied by `s`,
    // so edges stay one pixel soft at any scale. `s` must be above zero.
    return {[d = sh.distance, ox, oy, s](float x, float y) { return d((x - ox) / s, (y - oy) / s) * s; },
            ox + sh.x0 * s, oy + sh.y0 * s, ox + sh.x1 * s, oy + sh.y1 * s};
}

using Shapes = std::vector<Shape>;

Shapes placed(const Shapes& shapes, float ox, float oy, float s) {
    Shapes out;
    for (const Shape& sh : shapes) out.push_back(placed(sh, ox, oy, s));
    return out;
}

// --- painting -----------------------------------------------------------------------------------

class Painter {
public:
    // Starts fully transparent. Pixels lie row by row from the top; widening to size_t before
    // multiplying keeps the index arithmetic out of int.
    Painter(int width, int height)
        : w_(width), h_(height), px_(static_cast<size_t>(width) * height, engine::Color::clear()) {}

    /// Lays the shape, grown by `grow` pixels, over what is there.
    void fill(const Shape& sh, engine::Color c, float grow = 0) {
        // The extra pixel on each side leaves room for the soft edge, and the limits keep shapes
        // that reach past the picture from writing outside it.
        const int x0 = std::max(0, static_cast<int>(std::floor(sh.x0 - grow - 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(sh.y0 - grow - 1)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(sh.x1 + grow + 1)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(sh.y1 + grow + 1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Measured at the pixel's centre, hence the halves. Subtracting `grow` moves the
                // outline outwards by that many pixels.
                const float d = sh.distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - grow;
                // Coverage falls from 1 to 0 across one pixel: a centre half a pixel inside is
                // fully covered, one on the outline is half covered, and d = -0.2 gives 0.7.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) over(px_[static_cast<size_t>(y) * w_ + x], c, cover);
            }
    }
    // Shapes are blended one at a time, so where they overlap a translucent colour becomes denser;
    // an opaque one shows no joint.
    void fill(const Shapes& shapes, engine::Color c, float grow = 0) {
        for (const Shape& sh : shapes) fill(sh, c, grow);
    }
    /// A light silhouette with a dark edge round it, and its darker parts over it.
    void silhouette(const Shapes& body, const Shapes& parts = {}, float edge = 2) {
        // The edge goes under the whole body first. Drawing edge and light shape by shape would
        // leave dark seams where neighbouring shapes meet.
        fill(body, kEdge, edge);
        fill(body, kLight);
        fill(parts, kPart);
    }
    /// Top to bottom from one colour to another.
    void gradient(engine::Color top, engine::Color bottom) {
        // Replaces pixels instead of blending, so it has to come before any fill. The last row
        // gets t = 1 exactly, and max(1, ...) keeps a one-row picture from dividing by zero.
        for (int y = 0; y < h_; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(std::max(1, h_ - 1));
            const engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                  top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            for (int x = 0; x < w_; ++x) px_[static_cast<size_t>(y) * w_ + x] = c;
        }
    }

    engine::SpritePicture picture() const {
        engine::SpritePicture p;
        p.width = w_;
        p.height = h_;
        // Four bytes per pixel in the order red, green, blue, alpha, top row first. Values are
        // clamped before rounding, so 0.5 becomes 128 and nothing can wrap round. Colour is not
        // multiplied by alpha.
        p.rgba.reserve(px_.size() * 4);
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        for (const engine::Color& c : px_) p.rgba.insert(p.rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        return p;
    }

    static constexpr engine::Color kLight{0.94f, 0.94f, 0.92f, 1}, kPart{0.62f, 0.62f, 0.6f, 1},
        kEdge{0.06f, 0.06f, 0.07f, 0.9f};

private:
    // Source-over blending on colours not multiplied by alpha, hence the division by `out`. White
    // at half cover on opaque black gives 0.5 grey with alpha 1; on a clear pixel it stays white
    // with alpha 0.5, so soft edges don't darken. The early return avoids dividing by zero when
    // both are transparent.
    static void over(engine::Color& dst, engine::Color src, float cover) {
        const float a = src.a * cover, out = a + dst.a * (1 - a);
        if (out <= 0) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
    }

    int w_, h_;
    std::vector<engine::Color> px_;
};

// --- weapons, in a 140 x 80 slot pointing right -------------------------------------------------

constexpr int kSlotW = 140, kSlotH = 80;

// `body` gets the dark edge and the light fill; `parts` are painted flat on top without an edge,
// so a part that needs an outline must be in both lists.
struct WeaponShape {
    Shapes body, parts;
};

// The last body polygon is repeated in the parts: the body entry gives it its dark edge, the
// second one its darker tone.
WeaponShape assaultRifle() {
    return {{polygon({{12, 33}, {38, 31}, {38, 46}, {12, 53}}), rect(38, 30, 88, 44, 2), rect(86, 32, 114, 42, 2),
             rect(112, 35, 131, 39), rect(56, 25, 72, 31, 1), polygon({{44, 44}, {53, 44}, {49, 59}, {40, 59}}),
             polygon({{62, 44}, {72, 44}, {79, 63}, {69, 65}})},
            {polygon({{62, 44}, {72, 44}, {79, 63}, {69, 65}}), rect(88, 34, 112, 36)}};
}

WeaponShape pistol() {
    return {{rect(40, 25, 104, 38, 2), rect(44, 37, 98, 44), polygon({{46, 43}, {63, 43}, {58, 67}, {40, 67}}),
             ring(68, 47, 5, 3)},
            {rect(96, 28, 104, 31), rect(44, 50, 56, 52)}};
}

// The thin parts sit on whole pixel boundaries, so they come out as crisp one-pixel lines: row 39
// is fully covered and its neighbours not at all.
WeaponShape shotgun() {
    return {{polygon({{8, 35}, {36, 32}, {36, 45}, {8, 53}}), rect(36, 31, 62, 44, 2), rect(62, 32, 133, 37, 1),
             rect(62, 38, 114, 42, 1), rect(76, 37, 102, 47, 3), polygon({{40, 44}, {49, 44}, {46, 57}, {37, 57}})},
            {rect(79, 39, 99, 40), rect(79, 43, 99, 44)}};
}

WeaponShape knife() {
    return {{rect(18, 35, 62, 47, 5), rect(60, 28, 67, 54, 2), polygon({{66, 33}, {110, 33}, {128, 41}, {66, 47}})},
            {rect(24, 40, 58, 42), polygon({{70, 42}, {120, 42}, {110, 45}, {70, 45}})}};
}

WeaponShape flamethrower() {
    return {{rect(12, 24, 42, 60, 9), line(42, 52, 62, 46, 4), rect(58, 32, 102, 44, 3), rect(100, 35, 124, 41),
             rect(122, 32, 131, 44, 1), polygon({{66, 44}, {75, 44}, {72, 57}, {63, 57}})},
            {rect(16, 34, 38, 37), rect(16, 46, 38, 49)}};
}

// The three long bars are 2 pixels apart, just what the silhouette's edge fills, so the gaps show
// as dark lines.
WeaponShape minigun() {
    return {{rect(24, 25, 72, 47, 6), rect(70, 28, 132, 32, 1), rect(70, 34, 132, 38, 1), rect(70, 40, 132, 44, 1),
             rect(90, 26, 95, 46, 1), rect(122, 26, 127, 46, 1), rect(38, 16, 60, 20, 2), rect(38, 16, 42, 26),
             rect(56, 16, 60, 26), polygon({{34, 46}, {45, 46}, {41, 61}, {30, 61}})},
            {rect(30, 31, 66, 34), rect(30, 38, 66, 41)}};
}

WeaponShape rocketLauncher() {
    return {{rect(10, 32, 110, 44, 2), polygon({{108, 29}, {118, 29}, {133, 38}, {118, 47}, {108, 47}}),
             rect(54, 23, 66, 32, 1), polygon({{42, 44}, {51, 44}, {49, 58}, {40, 58}}),
             polygon({{70, 44}, {79, 44}, {77, 56}, {68, 56}})},
            {rect(10, 32, 16, 44, 2), rect(30, 36, 100, 39)}};
}

// Keys are the names without the icon prefix, and case matters. Two names share the minigun
// drawing. The table holds functions, so a shape is built only when its icon is asked for.
const std::map<std::string, WeaponShape (*)()>& weapons() {
    static const std::map<std::string, WeaponShape (*)()> w{
        {"AssaultRifle", assaultRifle}, {"Pistol", pistol},   {"Shotgun", shotgun},
        {"Knife", knife},               {"Flamethrower", flamethrower}, {"Minigun", minigun},
        {"MiniGunEmitter", minigun},    {"RocketLauncher", rocketLauncher}};
    return w;
}

/// A weapon slot: a dark frame with a light rim, and the weapon in it.
engine::SpritePicture weaponIcon(const WeaponShape& weapon) {
    Painter p(kSlotW, kSlotH);
    p.fill(rect(2, 2, kSlotW - 2, kSlotH - 2, 10), {0.05f, 0.05f, 0.06f, 0.5f});
    const Shape rim = rect(2, 2, kSlotW - 2, kSlotH - 2, 10);
    // Turns the filled frame into a band 3 pixels wide just inside its outline: the distance is 0
    // at d = 0 and d = -3 and lowest at -1.5. As it never reaches outside, the frame's own box
    // still holds it.
    p.fill({[d = rim.distance](float x, float y) { return std::abs(d(x, y) + 1.5f) - 1.5f; }, rim.x0, rim.y0, rim.x1,
            rim.y1},
           {0.85f, 0.85f, 0.82f, 0.9f});
    p.silhouette(weapon.body, weapon.parts);
    return p.picture();
}

// --- the rest -----------------------------------------------------------------------------------

/// A hand grenade: the grooved body, its cap, the lever down its side and the pin's ring.
Shapes grenadeBody() {
    // Used by both the slot icon and the touch sign, so a change here alters both. Coordinates fit
    // a 64 x 64 picture.
    return {ellipse(30, 39, 17, 20), rect(23, 12, 37, 21, 2),
            polygon({{35, 11}, {46, 13}, {51, 35}, {46, 37}, {40, 17}}), ring(19, 13, 6, 2.5f)};
}

engine::SpritePicture grenade() {
    Painter p(64, 64);
    const Shape body = ellipse(30, 39, 17, 20);
    // The grooves are clipped to the body because their bands run from x = 10 to 50 while the
    // ellipse spans 13 to 47. The band on the cap needs no clipping.
    p.silhouette(grenadeBody(), {clip(rect(10, 31, 50, 34), body), clip(rect(10, 44, 50, 47), body),
                                 clip(rect(28, 20, 32, 60), body), rect(23, 18, 37, 21)});
    return p.picture();
}

engine::SpritePicture spinner() {
    Painter p(96, 96);
    const float pi = 3.14159265f;
    for (int i = 0; i < 8; ++i) {
        // Eight dots, 45 degrees apart, start at the right and go clockwise because y points down.
        // Alpha climbs from 0.25 at the first to 1 at the last.
        const float a = static_cast<float>(i) * pi / 4;
        const float alpha = 0.25f + 0.75f * static_cast<float>(i) / 7;
        p.fill(circle(48 + 32 * std::cos(a), 48 + 32 * std::sin(a), 7), {0.95f, 0.95f, 0.95f, alpha});
    }
    return p.picture();
}

engine::SpritePicture done() {
    Painter p(96, 96);
    p.fill(ring(48, 48, 38, 7), {0.95f, 0.95f, 0.95f, 1});
    // The two strokes share the point (43, 64), where their round ends close the corner.
    p.fill({line(28, 50, 43, 64, 9), line(43, 64, 70, 34, 9)}, {0.95f, 0.95f, 0.95f, 1});
    return p.picture();
}

engine::SpritePicture videoMark() {
    Painter p(48, 48);
    p.fill(rect(2, 8, 46, 40, 7), {0.86f, 0.2f, 0.18f, 1});
    p.fill(polygon({{19, 16}, {33, 24}, {19, 32}}), {1, 1, 1, 1});
    return p.picture();
}

/// A person standing, feet at (x, y), `h` tall; a zombie leans with its arms out.
Shapes figure(float x, float y, float h, bool zombie) {
    // Proportions are in tenths of the height: at h = 120, u is 12, the head's centre is 108 above
    // the feet and the rifle reaches 66 to the right. The legs' round ends go 0.45 u below y.
    const float u = h / 10;
    Shapes s{circle(x + (zombie ? u * 0.6f : 0), y - 9 * u, 0.9f * u),
             rect(x - 1.2f * u, y - 8 * u, x + 1.2f * u, y - 4 * u, u * 0.4f),
             line(x - 0.6f * u, y - 4.2f * u, x - 1.2f * u, y, 0.9f * u),
             line(x + 0.6f * u, y - 4.2f * u, x + 1.2f * u, y, 0.9f * u)};
    if (zombie) {
        s.push_back(line(x + 0.5f * u, y - 7.4f * u, x + 4 * u, y - 7 * u, 0.8f * u));
        s.push_back(line(x + 0.2f * u, y - 6.8f * u, x + 3.6f * u, y - 6.2f * u, 0.8f * u));
    } else {
        s.push_back(line(x - 0.8f * u, y - 7.4f * u, x - 1.4f * u, y - 4.6f * u, 0.8f * u));
        s.push_back(line(x + 0.8f * u, y - 7.2f * u, x + 2.5f * u, y - 6.2f * u, 0.8f * u));
        s.push_back(line(x + 1 * u, y - 6.8f * u, x + 5.5f * u, y - 7.6f * u, 0.5f * u));  // the rifle
    }
    return s;
}

constexpr int kPromoW = 480, kPromoH = 270;

/// A dusk over the yard: the sky, a moon and the ground line.
Painter dusk(engine::Color moon) {
    Painter p(kPromoW, kPromoH);
    // The gradient overwrites the whole picture, so it comes before the moon and the ground.
    p.gradient({0.16f, 0.12f, 0.26f, 1}, {0.78f, 0.42f, 0.22f, 1});
    p.fill(circle(380, 70, 34), moon);
    p.fill(rect(0, 210, kPromoW, kPromoH), {0.1f, 0.08f, 0.08f, 1});
    return p;
}

engine::SpritePicture promoSurvivors() {
    Painter p = dusk({0.96f, 0.92f, 0.8f, 1});
    // Feet at 212 stand just below the ground line at 210. The middle figure is taller, 120
    // against 104.
    for (float x : {170.0f, 240.0f, 310.0f})
        p.fill(figure(x, 212, x == 240 ? 120 : 104, false), {0.06f, 0.05f, 0.07f, 1});
    return p.picture();
}

engine::SpritePicture promoHorde() {
    Painter p = dusk({0.85f, 0.2f, 0.15f, 1});
    for (int i = 0; i < 9; ++i) {
        // Heights cycle through 70, 84, 98 and 112 while the feet cycle through three rows 8
        // pixels apart, so the pairing would repeat only after twelve figures and the nine all
        // differ.
        const float x = 30 + 52 * static_cast<float>(i), h = 70 + 14 * static_cast<float>((i * 5) % 4);
        p.fill(figure(x, 212 + static_cast<float>(i % 3) * 8, h, true), {0.08f, 0.09f, 0.06f, 1});
    }
    return p.picture();
}

engine::SpritePicture promoArsenal() {
    Painter p = dusk({0.96f, 0.92f, 0.8f, 1});
    // Three weapons stacked down the middle, each twice its slot size.
    const std::pair<WeaponShape (*)(), float> rack[] = {{rocketLauncher, -40}, {assaultRifle, 30}, {shotgun, 100}};
    for (const auto& [make, y] : rack) {
        const WeaponShape w = make();
        // An offset of 100 centres a doubled slot, 280 wide, in the 480 picture. The edge of 3 is
        // in picture pixels and isn't doubled with the shapes.
        p.silhouette(placed(w.body, 100, y, 2), placed(w.parts, 100, y, 2), 3);
    }
    return p.picture();
}

// --- touch controls: a light ring with its sign in it, on 128 x 128 ------------------------------

constexpr engine::Color kTouchLight{0.95f, 0.95f, 0.95f, 1}, kTouchShade{0.05f, 0.05f, 0.06f, 0.45f};

Painter touchRing() {
    Painter p(128, 128);
    p.fill(circle(64, 64, 60), kTouchShade);
    p.fill(ring(64, 64, 58, 5), kTouchLight);
    return p;
}

// Signs are given in the picture's own 128 x 128 coordinates, centred on (64, 64), and painted in
// one opaque colour, so their strokes may overlap freely.
engine::SpritePicture touchSign(const Shapes& sign) {
    Painter p = touchRing();
    p.fill(sign, kTouchLight);
    return p.picture();
}

engine::SpritePicture stickBase() { return touchRing().picture(); }
engine::SpritePicture stickKnob() {
    Painter p(128, 128);
    p.fill(circle(64, 64, 60), kTouchLight);
    return p.picture();
}
engine::SpritePicture fireSign() {
    // The strokes cross the ring and stop short of the centre, leaving it open.
    return touchSign({ring(64, 64, 26, 6), line(64, 22, 64, 48, 6), line(64, 80, 64, 106, 6), line(22, 64, 48, 64, 6),
                      line(80, 64, 106, 64, 6)});
}
engine::SpritePicture aimSign() { return touchSign({ring(64, 64, 30, 5), circle(64, 64, 8)}); }
engine::SpritePicture reloadSign() {
    // At its lowest point the ring spans y = 90 to 98, so clipping at 90 cuts through the band
    // there.
    return touchSign({clip(ring(64, 64, 30, 8), rect(20, 20, 108, 90)), polygon({{88, 96}, {108, 96}, {98, 74}})});
}
engine::SpritePicture jumpSign() { return touchSign({line(40, 58, 64, 34, 9), line(64, 34, 88, 58, 9), line(64, 38, 64, 94, 9)}); }
engine::SpritePicture runSign() {
    return touchSign({line(36, 50, 56, 70, 8), line(56, 70, 36, 90, 8), line(64, 50, 84, 70, 8), line(84, 70, 64, 90, 8)});
}
// Moves the body's centre from (30, 39) to (64, 67). In a single colour only the outline remains,
// without the icon's grooves.
engine::SpritePicture throwSign() { return touchSign(placed(grenadeBody(), 34, 28, 1.0f)); }
engine::SpritePicture swapSign() {
    return touchSign({line(34, 50, 90, 50, 7), polygon({{88, 38}, {104, 50}, {88, 62}}), line(38, 80, 94, 80, 7),
                      polygon({{40, 68}, {24, 80}, {40, 92}})});
}
engine::SpritePicture pauseSign() { return touchSign({rect(44, 36, 58, 92, 3), rect(70, 36, 84, 92, 3)}); }

// Keyed by full sprite name, which is why the grenade carries its prefix here. The touch names
// have to match the sprite names given to the touch controls, or those find no picture.
const std::map<std::string, engine::SpritePicture (*)()>& others() {
    static const std::map<std::string, engine::SpritePicture (*)()> o{
        {"icon_grenade", grenade},           {"loading_spinner", spinner},     {"loading_done", done},
        {"KX_VideoMark", videoMark},         {"KX_Promo_Survivors", promoSurvivors},
        {"KX_Promo_Horde", promoHorde},      {"KX_Promo_Arsenal", promoArsenal},
        {"touch_stick", stickBase},          {"touch_knob", stickKnob},        {"touch_fire", fireSign},
        {"touch_aim", aimSign},              {"touch_reload", reloadSign},     {"touch_jump", jumpSign},
        {"touch_run", runSign},              {"touch_grenade", throwSign},     {"touch_swap", swapSign},
        {"touch_pause", pauseSign}};
    return o;
}

constexpr const char* kIconPrefix = "icon_";

}  // namespace

// The full name is tried first, then a weapon behind the prefix: "icon_Pistol" looks up "Pistol".
// An unknown name, or the bare prefix, gives a default SpritePicture, not an error.
engine::SpritePicture spritePicture(const std::string& name) {
    if (auto it = others().find(name); it != others().end()) return it->second();
    if (name.rfind(kIconPrefix, 0) == 0)
        if (auto it = weapons().find(name.substr(std::char_traits<char>::length(kIconPrefix))); it != weapons().end())
            return weaponIcon(it->second());
    return {};
}

// Gathered from the same two tables that spritePicture searches, so a new entry in either is
// listed and drawable without further work. Weapons come first, each group in the map's sorted
// order. The reference stays valid, as the list is static.
const std::vector<std::string>& shippedSprites() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [weapon, make] : weapons()) n.push_back(kIconPrefix + weapon);
        for (const auto& [name, make] : others()) n.push_back(name);
        return n;
    }();
    return names;
}

}  // namespace content
