// The three play scenes as the game ships them, played through their own
// input: what a player sees when the pause menu opens and what the menu's
// buttons reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_control.h"
#include "engine/ui/touch_driver.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/ui_system.h"
#include "modes/damage.h"
#include "modes/play_manager.h"
#include "modes/play_menu.h"
#include "weapons/gun_inventory.h"
#include "weapons/arm_controller.h"

namespace {

constexpr float kFrame = 0.02f;

struct ShippedScene {
    int index;
    const char* name;
};

/// The names of every object the player can see under `root`, itself included.
void collectShown(const engine::GameObject& root, std::multiset<std::string>& out) {
    if (!root.activeInHierarchy()) return;
    out.insert(root.name);
    for (engine::Transform* c : root.transform().children()) collectShown(c->gameObject(), out);
}

std::set<std::string> shownUnder(const engine::GameObject& root) {
    std::multiset<std::string> all;
    collectShown(root, all);
    return {all.begin(), all.end()};
}

/// Every object under `root`, itself included, that is shown.
void collectShownObjects(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
    if (!root.activeInHierarchy()) return;
    out.push_back(&root);
    for (engine::Transform* c : root.transform().children()) collectShownObjects(c->gameObject(), out);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string describeRect(const engine::Rect& r) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f..%.0f, %.0f..%.0f)", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return b;
}

class ShippedPlayScene : public ::testing::TestWithParam<ShippedScene> {
protected:
    void SetUp() override {
        savedDeaths_ = Arcade::Damage::timesDied;
        Arcade::Damage::timesDied = 0;
        content::registerContent(eng);
        host.implementAll();
        ASSERT_TRUE(engine::world().load(GetParam().index));
        eng.run(3, kFrame);
        engine::Input::script().tap("key:Space");  // past the help overlay where there is one
        eng.run(2, kFrame);
    }
    void TearDown() override { Arcade::Damage::timesDied = savedDeaths_; }

    /// The manager whose menu the Cancel button opened.
    modes::PlayMenu* pausedMenu() const {
        for (auto* m : engine::world().findAll<modes::PlayMenu>())
            if (m->isPause) return m;
        return nullptr;
    }
    void cancel() {
        engine::Input::script().tap("touch.button:Cancel");
        eng.frame(kFrame);
    }

    /// The play screen, found shown or hidden.
    engine::GameObject& playScreen() const {
        for (engine::GameObject* o : engine::world().allObjects())
            if (o->tag == "GamePanel") return *o;
        throw std::runtime_error("no GamePanel");
    }
    void die() {
        if (auto* a = engine::world().findFirst<Arcade::Damage>()) a->CurrentHealth = 0;
        if (auto* c = engine::world().findFirst<Campaign::Damage>()) c->CurrentHealth = 0;
        eng.runFor(5, kFrame);  // the death, its slow motion and the restart button a moment later
    }
    bool hasRestartButton() const { return std::string(GetParam().name) != "Outpost"; }

    engine::Engine eng;
    engine::ScriptedHost& host = engine::installHost(std::make_unique<engine::ScriptedHost>());

private:
    int savedDeaths_ = 0;
};

TEST_P(ShippedPlayScene, AFreshlyOpenedMenuShowsOnlyItsButtonsAndTheOptionsListOnlyItsOwn) {
    cancel();
    modes::PlayMenu* m = pausedMenu();
    ASSERT_NE(m, nullptr) << GetParam().name;
    ASSERT_TRUE(m->Menu);
    const std::set<std::string> menuOnly{"Menu",     "ResumeButton", "RestartButton", "OptionsButton",
                                         "QuitButton", "BackButton",  "Text"};
    EXPECT_EQ(shownUnder(*m->Menu), menuOnly) << GetParam().name;

    m->Options();
    std::set<std::string> withOptions = menuOnly;
    withOptions.insert({"OptionsMenus", "GraphicsButton", "AudioButton", "MouseButton", "ClearScoreButton"});
    EXPECT_EQ(shownUnder(*m->Menu), withOptions) << GetParam().name;

    // Closing and opening again brings back the same plain menu.
    m->Options();
    cancel();
    cancel();
    ASSERT_EQ(pausedMenu(), m);
    EXPECT_EQ(shownUnder(*m->Menu), menuOnly) << GetParam().name;
}

TEST_P(ShippedPlayScene, WhatEndsAFreezeBehindTheOpenMenuLeavesTheGameStopped) {
    cancel();
    ASSERT_NE(pausedMenu(), nullptr);
    engine::Input::script().tap("touch.key:E");  // the tutorial's continue
    engine::Input::script().tap("key:E");
    eng.run(5, kFrame);
    EXPECT_EQ(engine::time().timeScale, 0) << GetParam().name;
    cancel();
    EXPECT_EQ(pausedMenu(), nullptr);
    EXPECT_EQ(engine::time().timeScale, 1) << GetParam().name;
}

TEST_P(ShippedPlayScene, EachOpeningOfTheMenuPlacesThePauseAdvertAndHidesThePlayScreenUntilItCloses) {
    EXPECT_EQ(host.count("ShowPause"), 0) << "loading the scene opened no menu";
    for (int opening = 1; opening <= 2; ++opening) {
        cancel();
        ASSERT_NE(pausedMenu(), nullptr);
        EXPECT_EQ(host.count("ShowPause"), opening) << GetParam().name;
        EXPECT_FALSE(playScreen().activeSelf()) << GetParam().name;
        cancel();
        EXPECT_EQ(host.count("ShowPause"), opening) << "closing places nothing";
        EXPECT_TRUE(playScreen().activeSelf()) << GetParam().name;
    }
}

TEST_P(ShippedPlayScene, TheRestartButtonComesUpAfterADeathWithTheFinishAndDeathAdvertsOnce) {
    host.clearCalls();
    die();
    const int expected = hasRestartButton() ? 1 : 0;  // the Campaign's end panel has no restart button
    EXPECT_EQ(host.count("ShowADOnFinish"), expected) << GetParam().name;
    EXPECT_EQ(host.count("ShowDie"), expected) << GetParam().name;
    eng.runFor(3, kFrame);
    EXPECT_EQ(host.count("ShowDie"), expected) << "once per death, not once per frame";
}

// The menu hid nothing when it opened over the death screen, so closing it
// must not bring the play screen back over the death.
TEST_P(ShippedPlayScene, AMenuOpenedAfterADeathLeavesThePlayScreenHiddenWhenItCloses) {
    die();
    ASSERT_FALSE(playScreen().activeSelf());
    cancel();
    ASSERT_NE(pausedMenu(), nullptr) << GetParam().name;
    cancel();
    ASSERT_EQ(pausedMenu(), nullptr);
    EXPECT_FALSE(playScreen().activeSelf()) << GetParam().name;
}

TEST_P(ShippedPlayScene, TheLookAxesTurnTheViewOnceByTheMovementsSensitivities) {
    // The movement controller alone turns the view: a second look component
    // on the eye or the body would turn it again by its own amount.
    auto* fpc = engine::world().findFirst<engine::FirstPersonController>();
    ASSERT_NE(fpc, nullptr);
    engine::Camera* eye = engine::Camera::main();
    ASSERT_NE(eye, nullptr);
    const engine::Vec3 before = eye->transform().eulerAngles();
    engine::TouchInput::setAxis("Mouse X", 1);
    engine::TouchInput::setAxis("Mouse Y", 1);
    eng.frame(kFrame);
    engine::TouchInput::setAxis("Mouse X", 0);
    engine::TouchInput::setAxis("Mouse Y", 0);
    eng.frame(kFrame);
    const engine::Vec3 after = eye->transform().eulerAngles();
    auto turned = [](float from, float to) { return std::remainder(to - from, 360.0f); };
    EXPECT_NEAR(turned(before.y, after.y), fpc->XSensitivity, 0.01f) << "yaw, " << GetParam().name;
    EXPECT_NEAR(turned(before.x, after.x), -fpc->YSensitivity, 0.01f) << "pitch, " << GetParam().name;
}

// A picture on the play screen never hides a number or a word, nor sits under
// one: a label may only lie on its own picture (a button's caption, a panel's text).
TEST_P(ShippedPlayScene, NoPictureOfThePlayScreenSharesItsPlaceWithALabel) {
    engine::GameObject& screen = playScreen();
    ASSERT_TRUE(screen.activeInHierarchy());
    // Every weapon slot, as once the whole belt is unlocked.
    if (engine::Transform* slots = screen.transform().find("WeaponSlots"))
        for (engine::Transform* slot : slots->children()) slot->gameObject().setActive(true);
    std::vector<engine::GameObject*> shown;
    collectShownObjects(screen, shown);
    std::vector<const engine::GameObject*> pictures, labels;
    for (const engine::GameObject* o : shown) {
        const float alpha = engine::CanvasGroup::alphaOf(*o);
        if (const auto* img = o->get<engine::Image>(); img && img->isActiveAndEnabled() && img->color.a * alpha > 0)
            pictures.push_back(o);
        if (const auto* t = o->get<engine::Text>(); t && t->isActiveAndEnabled() && !t->text.empty() && alpha > 0)
            labels.push_back(o);
    }
    ASSERT_GE(pictures.size(), 3u) << "the health bar, a weapon slot and the grenade at least";
    int clashes = 0;
    for (const engine::GameObject* p : pictures)
        for (const engine::GameObject* l : labels) {
            if (l == p || l->transform().isChildOf(p->transform())) continue;  // the picture's own label
            const engine::Rect pr = engine::RectTransform::screenRectOf(*p), lr = engine::RectTransform::screenRectOf(*l);
            if (!overlap(pr, lr)) continue;
            ++clashes;
            ADD_FAILURE() << GetParam().name << ": the picture " << p->name << " " << describeRect(pr)
                          << " shares its place with the label " << l->name << " \"" << l->get<engine::Text>()->text
                          << "\" " << describeRect(lr);
        }
    EXPECT_EQ(clashes, 0);
}

/// Under a set of touch controls (or one of them).
bool isTouchControl(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().get<engine::TouchPanel>() || t->gameObject().get<engine::TouchControl>()) return true;
    return false;
}

bool related(const engine::GameObject& a, const engine::GameObject& b) {
    return &a == &b || a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
}

// On every shape of phone screen, with a notch on either side, each drawn
// touch control lies whole inside the safe area and covers no HUD label,
// bar, slot icon or lesson panel, nor another control.
TEST_P(ShippedPlayScene, TheTouchControlsKeepInsideTheSafeAreaAndOffTheHud) {
    engine::GameObject& screen = playScreen();
    ASSERT_TRUE(screen.activeInHierarchy());
    if (engine::Transform* slots = screen.transform().find("WeaponSlots"))
        for (engine::Transform* slot : slots->children()) slot->gameObject().setActive(true);
    // What play shows now and then: the pickup prompt (with the swap button), the refill notice, the lessons.
    for (const char* name : {"WeaponPick", "AmmoUpdated", "BasicMovement", "XPTutorial", "TimerTutorial",
                             "WeaponSlotsTutorial", "Objective", "ContinueKey"})
        if (engine::Transform* t = screen.transform().find(name)) t->gameObject().setActive(true);

    struct Screen {
        engine::Vec2 size;
        engine::SafeAreaInsets insets;
    };
    const Screen screens[] = {{{1920, 1080}, {}},
                              {{2340, 1080}, {.left = 100}},   // 19.5:9, notch on the left
                              {{2400, 1080}, {.right = 110}},  // 20:9, notch on the right
                              {{1600, 1200}, {.bottom = 40}}}; // 4:3 tablet with a gesture bar
    auto& ui = engine::UiSystem::get();
    for (const Screen& sc : screens) {
        ui.screenSize = sc.size;
        ui.safeArea = sc.insets;
        eng.frame(kFrame);
        const engine::Rect safe{sc.insets.left, sc.insets.bottom, sc.size.x - sc.insets.left - sc.insets.right,
                                sc.size.y - sc.insets.bottom - sc.insets.top};
        const std::string where = std::string(GetParam().name) + " on " + describeRect({0, 0, sc.size.x, sc.size.y});
        std::vector<engine::GameObject*> shown;
        collectShownObjects(screen, shown);
        std::vector<const engine::GameObject*> controls, hud;
        for (const engine::GameObject* o : shown) {
            const auto* img = o->get<engine::Image>();
            const auto* text = o->get<engine::Text>();
            const bool drawn = (img && img->isActiveAndEnabled() && img->color.a > 0) ||
                               (text && text->isActiveAndEnabled() && !text->text.empty());
            if (drawn) (isTouchControl(*o) ? controls : hud).push_back(o);
        }
        ASSERT_GE(controls.size(), 9u) << where << ": the stick and the buttons are drawn";
        for (const engine::GameObject* c : controls) {
            const engine::Rect cr = engine::RectTransform::screenRectOf(*c);
            EXPECT_TRUE(safe.contains({cr.xMin(), cr.yMin()}) && safe.contains({cr.xMax(), cr.yMax()}))
                << where << ": " << c->name << " " << describeRect(cr) << " leaves the safe area " << describeRect(safe);
            for (const engine::GameObject* h : hud)
                if (!related(*c, *h) && overlap(cr, engine::RectTransform::screenRectOf(*h)))
                    ADD_FAILURE() << where << ": " << c->name << " " << describeRect(cr) << " covers " << h->name << " "
                                  << describeRect(engine::RectTransform::screenRectOf(*h));
            for (const engine::GameObject* other : controls)
                if (other < c && !related(*c, *other) && overlap(cr, engine::RectTransform::screenRectOf(*other)))
                    ADD_FAILURE() << where << ": " << c->name << " lies on " << other->name;
        }
    }
}

// A finger on the pause button opens the menu, and the controls go with the
// play screen; a finger on a slot icon takes that slot's weapon in hand.
TEST_P(ShippedPlayScene, FingersPauseTheGameAndPickWeaponsFromTheSlotIcons) {
    engine::TouchDriver finger;
    engine::GameObject* pause = engine::world().find("PauseButton");
    ASSERT_NE(pause, nullptr);
    finger.tap(*pause);
    eng.run(3, kFrame);
    ASSERT_NE(pausedMenu(), nullptr) << GetParam().name;
    EXPECT_FALSE(pause->activeInHierarchy()) << "the controls hide while paused";
    cancel();
    ASSERT_EQ(pausedMenu(), nullptr);
    EXPECT_TRUE(pause->activeInHierarchy()) << "and come back with play";

    if (auto* pm = engine::world().findFirst<modes::PlayManager>()) pm->MaxXP = 200;  // a second slot in Arcade belts
    eng.run(3, kFrame);
    int32_t* slot = nullptr;
    if (auto* gi = engine::world().findFirst<Arcade::GunInventory>()) slot = &gi->CurrentWeaponIndex;
    if (auto* gi = engine::world().findFirst<Campaign::GunInventory>()) slot = &gi->CurrentWeaponIndex;
    ASSERT_NE(slot, nullptr);
    engine::GameObject* first = engine::world().find("Slot1");
    engine::GameObject* second = engine::world().find("Slot2");
    ASSERT_TRUE(first && second) << GetParam().name;
    eng.runFor(2, kFrame);  // the weapon in hand has come out
    finger.tap(*first);
    eng.runFor(2, kFrame);
    EXPECT_EQ(*slot, 0) << GetParam().name;
    finger.tap(*second);
    eng.runFor(2, kFrame);
    EXPECT_EQ(*slot, 1) << GetParam().name;
}

// The free camera's caption is up exactly while the camera flies over the
// body, clear of the death screen's other labels and buttons.
TEST_P(ShippedPlayScene, TheFreeCamerasCaptionShowsOnlyAfterADeathAndClearOfTheDeathScreen) {
    auto captions = [] {
        std::vector<const engine::Text*> out;
        for (engine::Text* t : engine::world().findAll<engine::Text>())
            if (t->gameObject().name == "DeathCamText" && t->isActiveAndEnabled() && !t->text.empty()) out.push_back(t);
        return out;
    };
    EXPECT_TRUE(captions().empty()) << GetParam().name << ": no caption while the player lives";
    die();
    const auto shownCaptions = captions();
    ASSERT_EQ(shownCaptions.size(), 1u) << GetParam().name;
    const engine::GameObject& caption = shownCaptions[0]->gameObject();
    const engine::Rect cr = engine::RectTransform::screenRectOf(caption);
    for (const engine::GameObject* o : engine::world().allObjects()) {
        if (o == &caption || !o->activeInHierarchy() || caption.transform().isChildOf(o->transform())) continue;
        const auto* t = o->get<engine::Text>();
        const bool drawn = (t && t->isActiveAndEnabled() && !t->text.empty()) || o->get<engine::Button>();
        if (drawn && overlap(cr, engine::RectTransform::screenRectOf(*o)))
            ADD_FAILURE() << GetParam().name << ": the caption shares its place with " << o->name;
    }
}

/// The names of the weapons in the player's hands.
template <class Controller>
void collectDrawn(std::set<std::string>& out) {
    for (Controller* c : engine::world().findAll<Controller>())
        if (c->gameObject().activeInHierarchy()) out.insert(c->gameObject().name);
}
std::set<std::string> drawnWeapons() {
    std::set<std::string> out;
    collectDrawn<ArmControllerScript>(out);
    collectDrawn<Campaign::ArmControllerScript>(out);
    return out;
}

TEST_P(ShippedPlayScene, TheBeltSwitchesNothingWhileTheMenuIsOpen) {
    if (auto* pm = engine::world().findFirst<modes::PlayManager>()) pm->MaxXP = 200;  // a second slot in Arcade belts
    eng.run(3, kFrame);
    engine::Input::script().tap("touch.key:Alpha1");
    eng.run(3, kFrame);
    const std::set<std::string> inHand = drawnWeapons();
    ASSERT_EQ(inHand.size(), 1u) << GetParam().name;
    cancel();
    ASSERT_NE(pausedMenu(), nullptr) << GetParam().name;
    for (const char* ask : {"touch.key:Alpha2", "touch.key:Alpha3", "touch.key:Alpha4"}) {
        engine::Input::script().tap(ask);
        eng.run(3, kFrame);
        EXPECT_EQ(drawnWeapons(), inHand) << GetParam().name << ", " << ask;
    }
    for (const char* wheel : {"axis:Mouse ScrollWheel", "touch.axis:Mouse ScrollWheel"}) {
        engine::Input::script().set(wheel, -1);
        eng.run(2, kFrame);
        engine::Input::script().set(wheel, 0);
        EXPECT_EQ(drawnWeapons(), inHand) << GetParam().name << ", " << wheel;
    }
    cancel();
    ASSERT_EQ(pausedMenu(), nullptr);
    engine::Input::script().tap("touch.key:Alpha2");
    eng.run(3, kFrame);
    EXPECT_NE(drawnWeapons(), inHand) << GetParam().name << ": the same key switches once the menu is closed";
}

INSTANTIATE_TEST_SUITE_P(EveryPlayScene, ShippedPlayScene,
                         ::testing::Values(ShippedScene{3, "Tutorial"}, ShippedScene{4, "GameScene"},
                                           ShippedScene{5, "Outpost"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
