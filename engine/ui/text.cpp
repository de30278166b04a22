/*
 * Lists a label's content, font and layout fields by name, after those its Graphic base describes.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::describe(Fields& f) {
    describeGraphic(f);
    f.field("text", text).field("font", font).field("fontSize", fontSize);
    f.field("lineSpacing", lineSpacing);
    f.field("resizeTextForBestFit", resizeTextForBestFit).field("supportRichText", supportRichText);
}

}  // namespace engine
