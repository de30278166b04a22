/*
 * Turns touches into simulated widget presses and writes what was hit on the test panel. tick
 * polls the two keys and the touches; report casts the rays and feeds each hit's object name to
 * ShowADManager::ClickEvent, the same entry that real buttons and toggles use.
 */
#include "bridge/touch_detection.h"

#include <string>

#include "bridge/bridge_singleton.h"
#include "bridge/pop_out_panel.h"
#include "bridge/show_ad_manager.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/render/camera.h"

TouchDetection* TouchDetection::instance() { return bridge::BridgeSingleton<TouchDetection>::Get(); }

void TouchDetection::onCreate() { bridge::BridgeSingleton<TouchDetection>::Claim(*this); }

void TouchDetection::tick() {
    if (engine::Input::getKeyDown(kListCamerasKey)) listCameras();
    if (engine::Input::getKeyDown(kClosePanelKey))
        if (NativeTestManager* panel = NativeTestManager::instance()) panel->ClosePanel();
    // Taking the Began phase alone makes a held or dragged finger count once.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) report(t.position);
}

void TouchDetection::report(engine::Vec2 screenPoint) {
    std::string hits;
    // Copied: a press may switch cameras on or off.
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    for (engine::Camera* cam : cameras) {
        const engine::Ray ray = cam->screenPointToRay({screenPoint.x, screenPoint.y, 0});
        for (const engine::RaycastHit& hit : engine::Physics::raycastAll(ray, kRayLength)) {
            if (!hit.collider) continue;
            // An object hit through two cameras is listed twice and classified as two presses.
            const std::string name = hit.collider->gameObject().name;
            hits += name + ";\n";
            ShowADManager::ClickEvent(name);
        }
    }
    // A touch that hits nothing still counts and still opens the panel, with an empty list under
    // the heading.
    ++n;
    NativeTestManager::ShowTestNative(std::to_string(n) + "你点击到了这些按钮：\n" + hits);
}

void TouchDetection::listCameras() {
    std::string names;
    int i = 0;
    for (engine::Camera* cam : engine::Camera::allCameras()) {
        const std::string name = cam->gameObject().name;
        engine::log("Camera " + std::to_string(++i) + " Name:" + name);
        names += name + ";";
    }
    // The panel's text is replaced, so this list takes the place of the last touch report.
    NativeTestManager::ShowTestNative("正在使用的摄像机们为：\n" + names);
}

void TouchDetection::describe(engine::Fields& f) { f.field("n", n); }
