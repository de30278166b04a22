/*
 * Hands out fonts to the open list's entries by position, once per click or submit.
 */
#include "shell/drop_down_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

void DropDownHandler::ChangeFonts() {
    engine::Transform* content = transform().find("Dropdown List/Viewport/Content");
    if (!content) return;  // the list is not open
    // The first child is the list's item template; the entries follow it.
    for (size_t i = 1; i < content->childCount(); ++i) {
        engine::Text* label = content->child(i)->gameObject().getInChildren<engine::Text>(true);
        if (!label) continue;
        // With 3 fonts and 5 entries, entries 1 to 3 get fonts[0] to fonts[2], and at i = 4 the
        // test 3 >= 3 ends the loop.
        if (i - 1 >= fonts.size()) {
            // Each click runs this again, so the flag keeps the message to one per handler.
            if (!shortListReported_) {
                shortListReported_ = true;
                engine::log("DropDownHandler: \"" + gameObject().name + "\" has " + std::to_string(fonts.size()) +
                            " fonts for " + std::to_string(content->childCount() - 1) +
                            " entries; the rest keep their font");
            }
            break;
        }
        label->font = fonts[i - 1];
    }
}
