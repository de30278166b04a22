// A panel that slides open and shut along one axis, its size driven by a
// designer-drawn curve over AnimaTime seconds of game time (so it stands
// still while the game is frozen). Two forms share the movement:
//
//   NativeTestManager  the channel test panel with a text, made from the
//                      template "KXTestCanvas" on first use, one registered
//                      instance kept across loads; opens only when closed,
//                      closes only when open.
//   PopOutController   any side panel with an arrow button; no text, any
//                      number; always replays the movement asked for and
//                      shows its state on the button's caption.
//
// Asking for the other movement while one runs stops it where it is, without
// clearing its flag, so ChangePanelState waits until that kind next completes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

/// Axis of a pop-out: Horizontal changes the width, Vertical the height.
enum class popDir : int32_t { Horizontal = 0, Vertical = 1 };

namespace bridge {

enum class PopOutKind { TestPanel, SidePanel };

template <PopOutKind K>
struct PopOutExtras;
template <>
struct PopOutExtras<PopOutKind::TestPanel> {
    engine::Ref<engine::Text> _infoText;
    std::string _defaultInfo;  // the text the panel had when made; shown when no text is given
};
template <>
struct PopOutExtras<PopOutKind::SidePanel> {
    engine::Ref<engine::Text> Btn_text;  // the arrow button's caption
    std::string _openStr = ">";
    std::string _closeStr = "<";
};

template <PopOutKind K>
class PopOutPanel : public engine::Behaviour, public PopOutExtras<K> {
public:
    float initSize = 5;     // size along the axis when closed
    float popSize = 87.5f;  // added when open
    float PanelWidth = 300;   // kept while popping out vertically
    float PanelHeight = 300;  // kept while popping out horizontally
    engine::Ref<engine::RectTransform> _rect;
    popDir _popOutDirection = popDir::Horizontal;
    bool _openPanel = false;
    engine::AnimationCurve OpenCurve;
    float AnimaTime = 1;
    bool PanelInOpenAnimal = false;
    bool PanelInCloseAnimal = false;

    /// The registered test panel, or null (test panel only).
    static PopOutPanel* instance();
    /// Opens the test panel with `info` (its default text without one),
    /// making it from "KXTestCanvas" first if there is none.
    static void ShowTestNative(std::optional<std::string_view> info = std::nullopt);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void OpenPanel(std::optional<std::string_view> info = std::nullopt);
    void ClosePanel();
    /// Closes an open panel and opens a closed one; nothing while a movement's flag is set.
    void ChangePanelState();
    bool PanelInAnimal() const { return PanelInOpenAnimal || PanelInCloseAnimal; }
    void SetSize(float value);
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "PopOutPanel"; }

private:
    engine::Sequence Animate(bool opening);
    void finish(bool opened);
};

extern template class PopOutPanel<PopOutKind::TestPanel>;
extern template class PopOutPanel<PopOutKind::SidePanel>;

}  // namespace bridge

using NativeTestManager = bridge::PopOutPanel<bridge::PopOutKind::TestPanel>;
using PopOutController = bridge::PopOutPanel<bridge::PopOutKind::SidePanel>;
