// Text for the UI: FreeType rasterises glyphs into one atlas texture,
// HarfBuzz shapes each line (Chinese, Latin and digits alike), and labels are
// broken into lines that fit their rectangle. The atlas keeps a white corner
// so the UI draws solid fills and glyphs with one texture.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::graphics {

/// One glyph placed on a line: pen position (pixels, y down from the baseline)
/// and where it lies in the atlas.
struct PlacedGlyph {
    float x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float lineHeight = 0, ascender = 0;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// Opens face `index` of the font collection at `path` (and the bold
    /// collection, when given, for bold labels). False, with a log line, when
    /// the font cannot be read: text then draws as nothing.
    bool open(const std::string& path, int index, const std::string& boldPath = {});
    bool ready() const { return regular_ != nullptr; }

    /// Shapes `text` at `pixelSize`; lines break at '\n' and, when `wrapWidth`
    /// is above 0, before a word (or any Chinese character) that would pass it.
    TextBlock layout(std::string_view text, int pixelSize, bool bold, float wrapWidth);

    GLuint atlas() const { return atlas_; }
    /// Atlas coordinates of the white corner used for solid fills.
    float whiteU() const { return 1.0f / kAtlasSize; }
    float whiteV() const { return 1.0f / kAtlasSize; }

    static constexpr int kAtlasSize = 2048;

private:
    struct Face;
    struct Slot {
        float u0, v0, u1, v1;
        int width, height, left, top;
    };
    const Slot* glyph(Face& face, int pixelSize, uint32_t glyphIndex);

    void* library_ = nullptr;  // FT_Library
    std::unique_ptr<Face> regular_, bold_;
    GLuint atlas_ = 0;
    int shelfX_ = 4, shelfY_ = 4, shelfHeight_ = 0;
    bool full_ = false;
    std::map<std::tuple<const Face*, int, uint32_t>, Slot> slots_;
    std::set<uint32_t> missing_;  // characters the font lacks, reported once each
};

}  // namespace engine::graphics
