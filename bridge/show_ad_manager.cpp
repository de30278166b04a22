#include "bridge/show_ad_manager.h"

#include <algorithm>

#include "bridge/bridge_singleton.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/kx_kuo_zhan.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace {

struct LoadedList : engine::Service {
    ADList list;
    bool loaded = false;
};

constexpr float kSceneCheckRetry = 0.5f;  // game seconds between checks of a scene still loading
constexpr float kReScanDelay = 1.0f;

// Designers sort widgets into lists while the game runs: two keys held
// during a press add the widget's name to a list of the loaded copy.
struct Chord {
    engine::KeyCode a, b;
    ADType list;
};
constexpr Chord kChords[] = {
    {engine::KeyCode::A, engine::KeyCode::N, ADType::OV都弹广告按钮},
    {engine::KeyCode::A, engine::KeyCode::O, ADType::OPPO广告的按钮},
    {engine::KeyCode::A, engine::KeyCode::V, ADType::VIVO广告的按钮},
    {engine::KeyCode::T, engine::KeyCode::N, ADType::测试原生的按钮},
    {engine::KeyCode::T, engine::KeyCode::I, ADType::测试插屏的按钮},
    {engine::KeyCode::T, engine::KeyCode::P, ADType::游戏操作的按钮},
    {engine::KeyCode::T, engine::KeyCode::V, ADType::激励广告的按钮},
    {engine::KeyCode::H, engine::KeyCode::D, ADType::不接广告的按钮},
    {engine::KeyCode::T, engine::KeyCode::C, ADType::更新列表的按钮},
};

bool held(engine::KeyCode a, engine::KeyCode b) { return engine::Input::getKey(a) && engine::Input::getKey(b); }

void applyChords(ADList& l, std::string_view name) {
    for (const Chord& c : kChords)
        if (held(c.a, c.b) && !l.Contains(c.list, name)) l.edit(c.list).Add(std::string(name));
    if (held(engine::KeyCode::T, engine::KeyCode::D))
        for (BtnList& b : l.按钮列表)
            while (b.Remove(name)) {
            }
}

// The listener reads the name at press time: a waiting tip callback renames
// its target, and the press should be classified as the object is now called.
void report(const engine::Ref<engine::GameObject>& widget) {
    if (auto* o = widget.get()) ShowADManager::ClickEvent(o->name);
}

}  // namespace

ADList& ShowADManager::_ADList() {
    LoadedList& l = engine::Engine::current().service<LoadedList>();
    if (!l.loaded) {
        l.loaded = true;
        // Without the asset every widget is unlisted and places the show-anywhere advert.
        if (auto asset = engine::resources().data<ADList>("btnManager")) l.list = std::move(*asset);
    }
    return l.list;
}

ShowADManager* ShowADManager::_instance() { return bridge::BridgeSingleton<ShowADManager>::Get(); }

// --- lifecycle ----------------------------------------------------------------------------------

void ShowADManager::onCreate() {
    if (!bridge::BridgeSingleton<ShowADManager>::Claim(*this)) return;
    _ADList();
    engine::Ref<ShowADManager> self(this);
    sceneLoadedId_ = engine::world().onSceneLoaded([self](engine::Scene&, engine::LoadMode) {
        if (auto* m = self.get()) {
            // A load is always a new scene, even one built where the last one
            // lay in memory (a restart reloads the same index).
            m->_thisScene = nullptr;
            m->NewSceneCheck();
        }
    });
    NewSceneCheck();
}

void ShowADManager::onDestroy() {
    // Through its own object: while the world is torn down it is no longer the engine's.
    if (sceneLoadedId_) gameObject().world().removeSceneLoaded(sceneLoadedId_);
}

void ShowADManager::onReset() {
    KX_KuoZhan::Zero(transform());
    engine::log("按钮检测器已就绪");
    if (!gameObject().get<KXADManager>()) gameObject().add<KXADManager>();
    gameObject().name = "KX_ADManager";
}

// --- scene tracking -----------------------------------------------------------------------------

void ShowADManager::NewSceneCheck() {
    engine::log("检测场景加载是否完成");
    engine::Scene& active = engine::world().activeScene();
    if (_thisScene == &active) return;
    if (active.isLoaded()) BuildListeners();
    else invokeLater("NewSceneCheck", kSceneCheckRetry, [this] { NewSceneCheck(); });
}

void ShowADManager::BuildListeners() {
    _allButton.clear();
    _allToggle.clear();
    engine::Scene& active = engine::world().activeScene();
    _thisScene = &active;
    engine::log("新场景已加载，场景名字" + active.name());
    std::erase_if(hooked_, [](engine::ObjectId id) {
        engine::ObjectTable* t = engine::ObjectTable::current();
        return !t || !t->get(id);
    });
    for (engine::GameObject* o : engine::world().allObjects()) {
        if (auto* b = o->get<engine::Button>()) {
            _allButton.push_back(b);
            hook(*b);
        }
        if (auto* t = o->get<engine::Toggle>()) {
            _allToggle.push_back(t);
            hook(*t);
        }
    }
}

bool ShowADManager::hook(engine::Button& b) {
    if (std::find(hooked_.begin(), hooked_.end(), b.id()) != hooked_.end()) return false;
    hooked_.push_back(b.id());
    engine::Ref<engine::GameObject> widget(b.gameObject());
    b.onClick.add([widget] { report(widget); });
    return true;
}

bool ShowADManager::hook(engine::Toggle& t) {
    if (std::find(hooked_.begin(), hooked_.end(), t.id()) != hooked_.end()) return false;
    hooked_.push_back(t.id());
    engine::Ref<engine::GameObject> widget(t.gameObject());
    t.onValueChanged.add([widget](bool) { report(widget); });
    return true;
}

void ShowADManager::RefreshBtnList() {
    engine::log("更新列表");
    if (ShowADManager* m = _instance()) m->invokeLater("ReScan", kReScanDelay, [m] { m->ReScan(); });
}

void ShowADManager::ReScan() {
    for (engine::GameObject* o : engine::world().allObjects()) {
        if (auto* b = o->get<engine::Button>(); b && hook(*b)) _allButton.push_back(b);
        if (auto* t = o->get<engine::Toggle>(); t && hook(*t)) _allToggle.push_back(t);
    }
}

// --- press classification -----------------------------------------------------------------------

void ShowADManager::ClickEvent(std::string_view btn_name) {
    ADList& l = _ADList();
    applyChords(l, btn_name);
    // Each list fires on its own, in this order; a failed call stops nothing.
    if (l.Contains(ADType::OV都弹广告按钮, btn_name)) KXADManager::ShowOV();
    if (l.Contains(ADType::OPPO广告的按钮, btn_name)) KXADManager::ShowOPPO();
    if (l.Contains(ADType::VIVO广告的按钮, btn_name)) KXADManager::ShowVIVO();
    if (l.Contains(ADType::测试原生的按钮, btn_name)) KXADManager::ShowTestNative();
    if (l.Contains(ADType::测试插屏的按钮, btn_name)) KXADManager::ShowTestTable();
    if (l.Contains(ADType::更新列表的按钮, btn_name)) RefreshBtnList();
    if (l.Contains(ADType::游戏操作的按钮, btn_name)) KXADManager::ShowADOnPlay();
    else if (!l.Contains(ADType::激励广告的按钮, btn_name) && !l.Contains(ADType::不接广告的按钮, btn_name))
        KXADManager::ShowADOnAnyWhere();
}
