// The button binding: every button and toggle of each newly loaded scene
// reports its presses here by its object's name, and the name is looked up
// in the advert-list asset ("btnManager") to choose the placements. A widget
// in none of the lists for game operations, rewarded videos and no adverts
// places the show-anywhere advert on every press.
//
// Each widget is hooked once for its whole life: one that survives scene
// loads is found again in every new scene and must still report a press
// once, not once per scene it has seen.
//
// A singleton on "KX_ADManager" (beside KXADManager), kept across loads.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ad_list.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Scene;
class Toggle;
}  // namespace engine

class ShowADManager : public engine::Behaviour {
public:
    /// The loaded copy of the advert-list asset (the chords edit this copy only).
    static ADList& _ADList();
    /// The live instance, or null.
    static ShowADManager* _instance();
    static ShowADManager* ShowADOnAnyWhereInstance() { return _instance(); }

    /// The scene whose widgets were hooked last, or null.
    const engine::Scene* _thisScene = nullptr;
    std::vector<engine::Ref<engine::Button>> _allButton;
    std::vector<engine::Ref<engine::Toggle>> _allToggle;

    /// The first instance loads the asset, keeps its object and hooks the
    /// scene; a copy destroys its object.
    void onCreate() override;
    void onDestroy() override;
    /// Zeroes the transform, names the object "KX_ADManager" and adds the
    /// advert manager if it is missing.
    void onReset() override;

    /// The placements for one press of the widget on the object `btn_name`.
    static void ClickEvent(std::string_view btn_name);
    /// Hooks widgets that appeared since the scene was hooked, one game second from now.
    static void RefreshBtnList();
    static void ShowClickTipe(std::string_view) {}
    static void doNothing() {}

    /// Widgets hooked so far (each once), for the runner and tests.
    size_t hookedCount() const { return hooked_.size(); }

private:
    void NewSceneCheck();
    void BuildListeners();
    void ReScan();
    /// Hooks a widget unless it already is; true if it was new.
    bool hook(engine::Button& b);
    bool hook(engine::Toggle& t);
    std::vector<engine::ObjectId> hooked_;
    int sceneLoadedId_ = 0;
};
