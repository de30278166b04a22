// First-run initialiser of the boot scene: seeds the graphics settings from
// the device's graphics memory once per installation, then opens the start
// screen.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

class CheckSystem : public engine::Behaviour {
public:
    int32_t GPURAM = 0;    // graphics memory in MB, read on creation
    int32_t firstRun = 0;  // "FirstRunDone" as read on creation

    void onCreate() override;
    void onStart() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "CheckSystem"; }

    struct GraphicsTier {
        int32_t resolution, pp, texture, fullscreen, antiAliasing;
    };
    /// The graphics settings written for a device with `megabytes` of graphics memory.
    static GraphicsTier tierFor(int32_t megabytes);
};
