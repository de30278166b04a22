// Small helpers for scene references. A manager's references come from the
// scene; one that is not set is reported once when the manager starts, and
// every step that would use it is skipped instead of failing.
#pragma once
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace modes {

/// Shows or hides the referenced object; nothing when it is not set.
inline void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* p = o.get()) p->setActive(on);
}

/// Writes a label; nothing when it is not set.
inline void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

/// Writes `prefix` and `number` in decimal into a label, in the label's own
/// buffer: the score labels are rewritten every frame and must not allocate.
inline void setText(const engine::Ref<engine::Text>& label, std::string_view prefix, int32_t number) {
    engine::Text* t = label.get();
    if (!t) return;
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    t->text.assign(prefix).append(digits, end);
}

/// One log line per reference that is not set: "<owner>: scene reference <name> is not set; ...".
void reportMissing(std::string_view owner, std::initializer_list<std::pair<std::string_view, bool>> refs);

}  // namespace modes
