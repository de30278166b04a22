// A text label on a canvas.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Inherits raycastTarget = true, so a label takes pointer hits inside its rectangle until that
// flag is cleared.
class Text : public Graphic {
public:
    // Replaces the white default from Graphic with opaque dark grey, 50/255 or about 0.196 per
    // channel. It is assigned in the body because color is a base class member, which this
    // constructor's initializer list cannot name.
    Text() { color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1); }

    std::string text;
    std::string font;  // font name; empty is the default font
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    bool supportRichText = true;

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Text"; }
};

}  // namespace engine
