#include "engine/ui/dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

constexpr float kItemHeight = 20;
constexpr float kListHeight = 150;

// True while `o` or a parent is being torn down; the list goes with it then.
bool dying(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

RectTransform& stretched(GameObject& o) {
    RectTransform& rt = RectTransform::of(o);
    rt.stretchToParent();
    return rt;
}

// One entry of the list: a full-width row with a toggle and its label.
GameObject& makeItem(World& world, Transform& content, const std::string& name, const std::string& label, int32_t row) {
    GameObject& item = world.create(name, &content);
    RectTransform& rt = RectTransform::of(item);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, kItemHeight};
    rt.anchoredPosition = {0, -kItemHeight * static_cast<float>(row)};
    item.add<Image>();
    item.add<Toggle>().setIsOnWithoutNotify(false);
    GameObject& text = world.create("Item Label", &item.transform());
    stretched(text);
    text.add<Text>().text = label;
    return item;
}

}  // namespace

void Dropdown::set(int32_t index, bool notify) {
    if (options.empty()) return;
    const int32_t next = std::clamp<int32_t>(index, 0, static_cast<int32_t>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    refreshShownValue();
    if (notify) onValueChanged.invoke(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // Options edited in place may have left the value behind; it follows them
    // without notifying, as clearOptions does.
    value_ = std::clamp<int32_t>(value_, 0, std::max<int32_t>(0, static_cast<int32_t>(options.size()) - 1));
    const bool valid = value_ >= 0 && value_ < static_cast<int32_t>(options.size());
    if (Text* t = captionText.get()) t->text = valid ? options[value_].text : std::string();
    if (Image* img = captionImage.get()) {
        img->sprite = valid ? options[value_].image : std::string();
        img->setEnabled(!img->sprite.empty());
    }
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable()) return;
    refreshShownValue();  // the list marks the chosen entry: options may have been edited since
    World& world = gameObject().world();
    GameObject& list = world.create("Dropdown List", &transform());
    RectTransform& lrt = RectTransform::of(list);
    lrt.anchorMin = {0, 0};
    lrt.anchorMax = {1, 0};
    lrt.pivot = {0.5f, 1};
    lrt.sizeDelta = {0, kListHeight};
    list.add<Image>();  // the list's background takes the hits between items
    list_ = list;

    GameObject& viewport = world.create("Viewport", &list.transform());
    stretched(viewport);
    GameObject& content = world.create("Content", &viewport.transform());
    RectTransform& crt = RectTransform::of(content);
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, kItemHeight * static_cast<float>(options.size())};

    // The first child is the inactive item template the entries are made from.
    makeItem(world, content.transform(), "Item", "Option", 0).setActive(false);

    Toggle* chosen = nullptr;
    const Ref<Dropdown> self(this);
    for (size_t i = 0; i < options.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        GameObject& item = makeItem(world, content.transform(), "Item " + std::to_string(i) + ": " + options[i].text,
                                    options[i].text, index);
        Toggle& toggle = *item.get<Toggle>();
        toggle.setIsOnWithoutNotify(index == value_);
        if (index == value_) chosen = &toggle;
        const Ref<Toggle> tref(toggle);
        toggle.onValueChanged.add([self, tref, index](bool on) {
            // Choosing the entry already chosen only closes the list.
            if (!on)
                if (Toggle* t = tref.get()) t->setIsOnWithoutNotify(true);
            if (Dropdown* d = self.get()) d->pick(index);
        });
    }
    if (chosen) chosen->select();
}

void Dropdown::hide() {
    GameObject* list = list_.get();
    list_.reset();
    if (!list) return;
    EventSystem* es = EventSystem::current();
    GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
    const bool focusInList = sel && sel->transform().isChildOf(list->transform());
    // Hidden at once so that nothing reaches it before the end-of-frame destruction.
    list->setActive(false);
    gameObject().world().destroy(*list);
    if (focusInList) es->setSelectedGameObject(&gameObject());
}

bool Dropdown::isExpanded() const { return list_.get() != nullptr; }
GameObject* Dropdown::list() const { return list_.get(); }

void Dropdown::pick(int32_t index) {
    setValue(index);
    hide();
}

void Dropdown::onPointerClick(const PointerEvent& e) {
    if (e.button != 0) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::onSubmit() { show(); }
void Dropdown::onCancel() { hide(); }

void Dropdown::onDisable() {
    Selectable::onDisable();
    if (list_ && !dying(gameObject())) hide();
}

void Dropdown::describe(Fields& f) {
    describeSelectable(f);
    f.field("value", value_);
}

}  // namespace engine
