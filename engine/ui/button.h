// A push button. It fires onClick when a pointer is pressed and released on it,
// when it is submitted while selected, or when code calls click().
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Signal<> onClick;

    /// Runs the onClick listeners if the button is on an active object, enabled
    /// and interactable; returns whether it did.
    bool click();

    void onPointerClick(const PointerEvent& e) override;
    void onSubmit() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Button"; }
};

}  // namespace engine
