// A help overlay that freezes the game until the first key press, mouse
// click or tap. It shows in every scene that holds one until the player has
// died once in this program run, or when the "Help" preference is set.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HelpScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> helpScreen;  // the overlay
    int32_t helpSeen = 0;  // preference "Help"
    bool seen = false;     // dismissed, or seen in an earlier run

    void onStart() override;
    void tick() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "HelpScreen"; }

private:
    static bool anythingWentDown();
};
