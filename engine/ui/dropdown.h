// A choice among a list of options. `value` is the chosen index, always within
// the options; onValueChanged reports the new index once per change. Opening
// the dropdown (a press, submit, or show()) builds its list under the
// dropdown's own object:
//     "Dropdown List" / "Viewport" / "Content" / "Item" (the inactive item
//     template), then one item per option, each a Toggle with an
//     "Item Label" Text child
// Choosing an item sets the value and closes the list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class GameObject;
class Image;
class Text;

struct DropdownOption {
    std::string text;
    std::string image;  // sprite name, may be empty
};

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
public:
    std::vector<DropdownOption> options;  // call refreshShownValue() after editing directly
    Ref<Text> captionText;    // shows the chosen option's text
    Ref<Image> captionImage;  // shows the chosen option's image
    Signal<int32_t> onValueChanged;

    int32_t value() const { return value_; }
    /// Clamped to the options; ignored while there are none.
    void setValue(int32_t index) { set(index, true); }
    void setValueWithoutNotify(int32_t index) { set(index, false); }

    void addOptions(const std::vector<std::string>& texts);
    /// Removes every option; the value goes back to 0 without notifying.
    void clearOptions();
    /// Writes the chosen option into the caption, first pulling the value
    /// back within options edited in place (without notifying).
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const;
    /// The open list object, or null.
    GameObject* list() const;

    void onPointerClick(const PointerEvent& e) override;
    void onSubmit() override;
    void onCancel() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Dropdown"; }

private:
    void set(int32_t index, bool notify);
    void pick(int32_t index);
    int32_t value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
