/*
 * Turns text into positioned glyph quads and keeps the glyph images in one single-channel texture.
 * layout() shapes one paragraph at a time with HarfBuzz, walks the result with a pen, wraps where
 * a width is given and asks glyph() for the atlas place of what it puts down. glyph() rasterises
 * with FreeType on first use and answers from slots_ afterwards. Shaping and rasterising share the
 * face's current pixel size, so it has to be set before either. open() must have succeeded before
 * layout() yields lines, and a GL context must be current from construction to destruction.
 */
#include "engine/graphics/text_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace engine::graphics {

// Ties a FreeType face to the HarfBuzz font built on it. The HarfBuzz font holds its own reference
// to the face, so the face is freed once both have been released.
struct TextEngine::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int size = 0;
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    // HarfBuzz keeps scale data taken from the face, so it has to be told after a size change;
    // otherwise advances would belong to the old size. Asking for the current size costs nothing.
    void setSize(int px) {
        if (px == size) return;
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px));
        hb_ft_font_changed(hb);
        size = px;
    }
};

namespace {

// Decodes one UTF-8 sequence at `i` (advancing it); bad bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    // The caller must pass `i` inside the string, as this byte is read unchecked.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte gives the number of bytes to follow; -1 marks a continuation byte (0x80 to
    // 0xBF) standing where a lead byte belongs.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
    // the next byte adds 0x29, so 3 << 6 | 0x29 gives U+00E9.
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

/// Chinese, Japanese and Korean characters may break a line anywhere.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

TextEngine::TextEngine() {
    FT_Library lib = nullptr;
    // On failure library_ stays null, which makes open() return false and layout() return empty
    // blocks.
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // whiteU() and whiteV() point at 1/2048, the border between the first two texels, so linear
    // filtering blends only white ones. Glyph shelves start at 4 and leave this corner alone.
    std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) clear[static_cast<size_t>(y) * kAtlasSize + x] = 255;  // the white corner
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextEngine::~TextEngine() {
    // The faces have to close before the library they came from; left to member destruction they
    // would go after it.
    regular_.reset();
    bold_.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    glDeleteTextures(1, &atlas_);
}

bool TextEngine::open(const std::string& path, int index, const std::string& boldPath) {
    auto load = [&](const std::string& p) -> std::unique_ptr<Face> {
        if (!library_ || p.empty()) return nullptr;
        FT_Face ft = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(library_), p.c_str(), index, &ft) != 0) return nullptr;
        auto f = std::make_unique<Face>();
        f->ft = ft;
        f->hb = hb_ft_font_create_referenced(ft);
        f->setSize(16);
        return f;
    };
    regular_ = load(path);
    if (!regular_) {
        log("graphics: cannot read the font \"" + path + "\" (face " + std::to_string(index) + "); labels stay blank");
        return false;
    }
    // A bold face that fails to load is no error: layout() then uses the regular one.
    bold_ = load(boldPath);
    return true;
}

const TextEngine::Slot* TextEngine::glyph(Face& face, int pixelSize, uint32_t glyphIndex) {
    // Glyph indices only mean something within one face, and each pixel size has its own image, so
    // both are part of the key.
    const auto key = std::make_tuple(static_cast<const Face*>(&face), pixelSize, glyphIndex);
    if (auto it = slots_.find(key); it != slots_.end()) return &it->second;
    face.setSize(pixelSize);
    if (FT_Load_Glyph(face.ft, glyphIndex, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bm = face.ft->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Glyphs fill shelves from left to right. With shelfX_ at 2020, a glyph 30 wide gives 2051, so
    // a new shelf starts at x 4, one pixel below the tallest glyph of the old one.
    if (shelfX_ + w + 1 >= kAtlasSize) {
        shelfX_ = 4;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 >= kAtlasSize) {
        if (!full_) log("graphics: the glyph atlas is full; new characters are left out");
        full_ = true;
        return nullptr;
    }
    // Glyphs such as the space have no pixels; they still get a slot, so they are not loaded
    // again.
    if (w > 0 && h > 0) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row length counts pixels, which at one byte each equals the bitmap's pitch. It is set
        // back to 0 below because it is shared GL state that would skew later uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bm.pitch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bm.buffer);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    const float a = kAtlasSize;
    Slot s{shelfX_ / a, shelfY_ / a, (shelfX_ + w) / a, (shelfY_ + h) / a, w, h,
           face.ft->glyph->bitmap_left, face.ft->glyph->bitmap_top};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    // Map nodes stay put when others are added, so the returned pointer remains good.
    return &slots_.emplace(key, s).first->second;
}

TextBlock TextEngine::layout(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
    TextBlock block;
    Face* face = bold && bold_ ? bold_.get() : regular_.get();
    if (!face || pixelSize <= 0) return block;
    pixelSize = std::min(pixelSize, 512);
    face->setSize(pixelSize);
    // FreeType metrics come in 64ths of a pixel: 1216 means 19 pixels.
    block.lineHeight = static_cast<float>(face->ft->size->metrics.height) / 64.0f;
    block.ascender = static_cast<float>(face->ft->size->metrics.ascender) / 64.0f;

    size_t start = 0;
    // The `<=` lets empty text give one empty line, and "a\n" give two.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view para = text.substr(start, end - start);

        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf8(buf, para.data(), static_cast<int>(para.size()), 0, static_cast<int>(para.size()));
        hb_buffer_guess_segment_properties(buf);
        face->setSize(pixelSize);
        hb_shape(face->hb, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);

        TextLine line;
        float pen = 0;
        size_t lastBreak = 0;  // glyphs on the line before the last break chance
        float penAtBreak = 0;
        for (unsigned i = 0; i < n; ++i) {
            // The cluster is a byte offset into the paragraph. `at` is a copy, so decoding from it
            // does not disturb the loop.
            size_t at = info[i].cluster;
            const uint32_t cp = at < para.size() ? nextCodepoint(para, at) : 0;
            const float advance = static_cast<float>(pos[i].x_advance) / 64.0f;
            if (cp == ' ') {
                lastBreak = line.glyphs.size();
                penAtBreak = pen;
            } else if (breaksAnywhere(cp)) {
                lastBreak = line.glyphs.size();
                penAtBreak = pen;
            }
            // A glyph wider than the whole width still goes on an empty line, so wrapping cannot
            // stall. With width 100 and Chinese characters 30 wide, the fourth finds the pen at
            // 90: three stay, the line is 90 wide and the pen returns to 0.
            if (wrapWidth > 0 && pen + advance > wrapWidth && !line.glyphs.empty()) {
                // Move what follows the break chance onto a new line.
                const size_t keep = lastBreak > 0 ? lastBreak : line.glyphs.size();
                // With no break chance on the line, it is cut right before this glyph, even inside
                // a word.
                const float shift = lastBreak > 0 ? penAtBreak : pen;
                TextLine next;
                for (size_t k = keep; k < line.glyphs.size(); ++k) {
                    PlacedGlyph g = line.glyphs[k];
                    g.x -= shift;
                    next.glyphs.push_back(g);
                }
                line.glyphs.resize(keep);
                line.width = shift;
                block.lines.push_back(std::move(line));
                line = std::move(next);
                pen -= shift;
                if (cp == ' ') {  // a space at the break is dropped
                    lastBreak = 0;
                    penAtBreak = 0;
                    continue;
                }
                lastBreak = breaksAnywhere(cp) ? line.glyphs.size() : 0;
                penAtBreak = lastBreak ? pen : 0;
            }
            if (info[i].codepoint == 0 && cp > ' ' && missing_.insert(cp).second) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", cp);
                log(std::string("graphics: the font has no glyph for ") + hex + "; it shows as a box");
            }
            if (const Slot* s = glyph(*face, pixelSize, info[i].codepoint); s && s->width > 0) {
                PlacedGlyph g;
                g.x = pen + static_cast<float>(pos[i].x_offset) / 64.0f + static_cast<float>(s->left);
                // HarfBuzz offsets and the bitmap's top count upwards while y here runs down,
                // hence the minus signs: a top of 12 with no offset gives -12.
                g.y = -static_cast<float>(pos[i].y_offset) / 64.0f - static_cast<float>(s->top);
                g.width = static_cast<float>(s->width);
                g.height = static_cast<float>(s->height);
                g.u0 = s->u0, g.v0 = s->v0, g.u1 = s->u1, g.v1 = s->v1;
                line.glyphs.push_back(g);
            }
            // The pen moves even when no quad was added, so spaces and glyphs left out keep their
            // room.
            pen += advance;
        }
        line.width = pen;
        block.lines.push_back(std::move(line));
        hb_buffer_destroy(buf);
        start = end + 1;
    }
    return block;
}

}  // namespace engine::graphics
