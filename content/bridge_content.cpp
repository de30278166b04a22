// The scene-independent objects of the channel and advert bridge, as
// templates the first scene places, and the bridge's resources. The host
// addresses these objects by name, so the names are part of the template,
// not of the scene.
#include "bridge/ad_manager.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/kx_bgm_manager.h"
#include "bridge/kx_canvas_controller.h"
#include "bridge/kx_music_setting.h"
#include "bridge/kx_pause_panel_manager.h"
#include "bridge/kx_reward_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/email_manager.h"
#include "bridge/play_video_icon.h"
#include "bridge/policy_manager.h"
#include "bridge/pop_out_panel.h"
#include "bridge/show_ad_manager.h"
#include "bridge/tip_timer.h"
#include "bridge/touch_detection.h"
#include "content/advert_buttons.h"
#include "content/content.h"
#include "content/play_scene_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modes/scene_table.h"

namespace content {

namespace {

using engine::Vec2;

// --- tuning -----------------------------------------------------------------------------------

// The channel's background music: one long looping piece.
constexpr float kThemeLength = 148.0f;
constexpr float kThemeVolume = 0.8f;  // the source's authored volume, until a music widget sets one

// The health reminder runs in channel builds, on its default period.
constexpr bool kTimedReminder = true;
const std::vector<std::string> kPromoPictures{"KX_Promo_Survivors", "KX_Promo_Horde", "KX_Promo_Arsenal"};

// The home screen's side panel of service elements slides out over half a second.
constexpr float kSidePanelClosed = 60, kSidePanelOpen = 420, kSideAnimaTime = 0.5f;
// The test panel slides open to a readable width.
constexpr float kTestPanelClosed = 5, kTestPanelOpen = 720, kTestAnimaTime = 0.4f;
constexpr Vec2 kTestPanelSize{725, 640};

// Blocked words for names and messages: one list, separated by "、", "," or
// line breaks, the way the channel supplies it.
constexpr const char* kBadWords =
    "傻逼、操你妈、草泥马、妈的、你妈、贱人、滚蛋、去死、婊子、杂种、王八蛋、狗日的\n"
    "fuck,shit,bitch,asshole,bastard,cunt,dick\n"
    "赌博、博彩、代练、外挂、刷钻、加微信、加群";

void registerBridgeResources(engine::Engine& e) {
    e.resources().addText("BadWord", kBadWords);
    e.resources().addData("btnManager", advertList());
}

engine::GameObject& darkPanel(engine::World& w, const char* name, engine::Transform& parent, Vec2 pos, Vec2 size) {
    auto& p = kit::widget(w, name, parent, pos, size);
    p.add<engine::Image>().color = engine::Color(0.04f, 0.04f, 0.06f, 0.92f);
    return p;
}

// Pins the children of a panel that opens from its left edge to that edge, so
// they stay put while the panel's width changes (the panel clips them). A
// child that anchors itself elsewhere (the e-mail line, in the top corner) keeps it.
void pinChildrenLeft(engine::Transform& panel) {
    for (engine::Transform* child : panel.children()) {
        auto& r = engine::RectTransform::of(child->gameObject());
        if (r.anchorMin == Vec2{0.5f, 0.5f} && r.anchorMax == Vec2{0.5f, 0.5f}) r.anchorMin = r.anchorMax = {0, 0.5f};
    }
}

// --- the channel home screen ----------------------------------------------------------------------

// A side panel that slides out from the left edge with the service
// elements and the music switch.
void buildServicePanel(engine::World& w, engine::Transform& home) {
    auto& side = darkPanel(w, "KX_ServicePanel", home, {-960 + kSidePanelClosed / 2, 0}, {kSidePanelClosed, 900});
    auto& pop = side.add<PopOutController>();
    pop.popSize = kSidePanelOpen - kSidePanelClosed;
    pop.PanelHeight = 900;
    pop.AnimaTime = kSideAnimaTime;
    pop.OpenCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::RectTransform::of(side).pivot = {0, 0.5f};
    side.add<engine::RectMask>();  // closed, the panel shows only its arrow
    auto& s = side.transform();
    engine::Ref<PopOutController> popRef(pop);
    auto& arrow = kit::button(w, "KX_PopOutButton", s, {kSidePanelClosed / 2, 0}, "<",
                              {[popRef] {
                                  if (auto* p = popRef.get()) p->ChangePanelState();
                              }},
                              {50, 120});
    pop.Btn_text = arrow.gameObject().getInChildren<engine::Text>();

    auto& policy = kit::button(w, "Policy", s, {210, 300}, "", {}, {300, 70}).gameObject();
    policy.add<PolicyManager>().onReset();
    auto& more = kit::button(w, "MoreGame", s, {210, 200}, "", {}, {300, 70}).gameObject();
    more.add<MoreGameManager>().onReset();
    auto& mail = kit::widget(w, "Email", s, {210, 100}, {300, 40});
    kit::label(w, "Text", mail.transform(), {0, 0}, {300, 40}, "", 20);
    mail.add<EmailManager>().onReset();

    auto& music = kit::widget(w, "KX_MusicSetting", s, {210, -100}, {320, 200});
    auto& setting = music.add<KX_MusicSetting>();
    auto& toggleObject = kit::widget(w, "KX_BGMToggle", music.transform(), {0, 60}, {300, 60});
    toggleObject.add<engine::Image>();
    kit::label(w, "Label", toggleObject.transform(), {0, 0}, {300, 60}, "背景音乐", kit::kMenuFont);
    setting._BGMController = &toggleObject.add<engine::Toggle>();
    auto& sliderObject = kit::widget(w, "KX_VolumeSlider", music.transform(), {0, -10}, {300, 40});
    sliderObject.add<engine::Image>();
    auto& slider = sliderObject.add<engine::Slider>();
    slider.setWholeNumbers(true);
    setting._volumeSlider = &slider;
    setting._volumeValue = &kit::label(w, "KX_VolumeText", music.transform(), {0, -70}, {300, 50}, "", 28);
    pinChildrenLeft(s);
}

void buildHomePanel(engine::World& w, engine::Transform& root, KX_CanvasController& c) {
    auto& home = darkPanel(w, "HomePanel", root, {0, 0}, kit::kScreen);
    c.HomePanel = &home;
    auto& h = home.transform();
    kit::label(w, "Title", h, {0, 260}, {1200, 140}, "坚守：丧尸围城", kit::kBannerFont);
    c.StartButton = &kit::button(w, "StartButton", h, {0, -40}, "开始游戏", {});
    auto& video = kit::button(w, "KX_VideoButton", h, {0, -160}, "看视频领补给",
                              {[] {
                                  KXADManager::ShowVideo([] {
                                      if (auto* tips = KX_PausePanelManager::instance())
                                          tips->ShowTip("补给已到账，祝你坚守到底！");
                                  });
                              }});
    // The video mark sits on the button's corner, hidden until the channel shows it.
    auto& holder = kit::widget(w, "VideoIcon", video.transform(), {150, 30}, {48, 48});
    kit::widget(w, "Icon", holder.transform(), {0, 0}, {48, 48}).add<engine::Image>().sprite = "KX_VideoMark";
    holder.add<PlayVideoIcon>().onReset();
    buildServicePanel(w, h);
}

void buildLoadingAndPause(engine::World& w, engine::Transform& root, KX_CanvasController& c) {
    auto& loading = darkPanel(w, "LoadingPanel", root, {0, 0}, kit::kScreen);
    c.LoadingPanel = &loading;
    kit::label(w, "LoadingText", loading.transform(), {0, 80}, {800, 80}, "正在加载…", kit::kPanelFont);
    auto& bar = kit::widget(w, "LoadingSlider", loading.transform(), {0, -40}, {900, 30});
    bar.add<engine::Image>();
    c.LoadingSlider = &bar.add<engine::Slider>();

    auto& pause = darkPanel(w, "PausePanel", root, {0, 0}, kit::kScreen);
    c.PausePanel = &pause;
    pause.get<engine::Image>()->sprite = kPromoPictures.front();
    c._infoText = &kit::label(w, "Info", pause.transform(), {0, 120}, {1000, 120}, "", kit::kBannerFont);
    // What closes the panel after "进入游戏" is the scene's: its one button closes every bridge panel.
    kit::button(w, "KX_EnterGameButton", pause.transform(), {0, -160}, "确定",
                {[] { KX_CanvasController::ALL_KX_Panel_Close().invoke(); }});
}

// The stand-alone reminder, with its own panel and counting confirm button.
void buildTipTimer(engine::World& w, engine::Transform& root) {
    auto& timerObject = w.create("KX_TipTimer", &root);
    auto& panel = darkPanel(w, "TipPanel", timerObject.transform(), {0, 0}, {800, 500});
    kit::label(w, "TipText", panel.transform(), {0, 60}, {700, 200}, "健康游戏提醒：请合理安排游戏时间。",
                kit::kPanelFont);
    auto& confirm = kit::button(w, "KX_TipConfirmButton", panel.transform(), {0, -160}, "确认", {}, {225, 75});
    timerObject.add<TipTimer>().Confirm_btn = &confirm;
}

void buildHomeCanvas(engine::GameObject& root) {
    engine::World& w = root.world();
    kit::makeCanvas(root, 0);
    auto& c = root.add<KX_CanvasController>();
    c.onReset();
    c.GameSceneIndex = modes::scenes::StartScreen.index;
    buildHomePanel(w, root.transform(), c);
    buildLoadingAndPause(w, root.transform(), c);
    buildTipTimer(w, root.transform());
}

// --- the channel test panel -------------------------------------------------------------------------

void buildTestCanvas(engine::GameObject& root) {
    engine::World& w = root.world();
    kit::makeCanvas(root, 32766);  // just below the bridge's own panels
    auto& panel = darkPanel(w, "TestPanel", root.transform(), {-960, 0}, kTestPanelSize);
    auto& rect = engine::RectTransform::of(panel);
    rect.pivot = {0, 0.5f};
    panel.add<engine::RectMask>();  // its text and buttons show as the panel slides open
    auto& m = root.add<NativeTestManager>();
    m._rect = &rect;
    m.initSize = kTestPanelClosed;
    m.popSize = kTestPanelOpen - kTestPanelClosed;
    m.PanelHeight = kTestPanelSize.y;
    m.AnimaTime = kTestAnimaTime;
    m.OpenCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    auto& p = panel.transform();
    m._infoText = &kit::label(w, "TestInfo", p, {360, 120}, {680, 360}, "原生广告测试面板", 26);
    engine::Ref<NativeTestManager> ref(m);
    kit::button(w, "TestNativeButton", p, {200, -200}, "测试原生", {}, {260, 70});
    kit::button(w, "TestChaPingButton", p, {500, -200}, "测试插屏", {}, {260, 70});
    kit::button(w, "KX_TestCloseButton", p, {360, -280}, "关闭",
                {[ref] {
                    if (auto* t = ref.get()) t->ClosePanel();
                }},
                {260, 60});
    pinChildrenLeft(p);
}

}  // namespace

void registerBridgeContent(engine::Engine& e) {
    engine::World& w = e.world();
    registerBridgeResources(e);
    // The advert manager with the button binding beside it (added by its reset).
    w.addTemplate("KX_ADManager", [](engine::GameObject& root) {
        root.name = "KX_ADManager";
        root.add<KXADManager>().onReset();
        root.get<ShowADManager>()->onReset();
    });
    // Receives the host's rewarded-video reports.
    w.addTemplate("KX_RewardManager", [](engine::GameObject& root) { root.add<KXRewardManager>().onReset(); });
    // The screens' advert manager, for scenes that place it rather than create it on demand.
    w.addTemplate("ADManager", [](engine::GameObject& root) {
        root.name = "ADManager";
        root.add<ADManager>();
    });
    // The channel's background music.
    w.addTemplate("KX_BGM Manager", [](engine::GameObject& root) {
        auto& bgm = root.add<KX_BgmManager>();
        bgm.onReset();
        bgm._aud->volume = kThemeVolume;
        bgm._backGroundMusic = engine::AudioClip::create("KX_Theme", kThemeLength);
    });
    // The health reminder and the pause panel, built by the manager's reset.
    w.addTemplate("KX_PausePanelManager", [](engine::GameObject& root) {
        engine::RectTransform::of(root).sizeDelta = {1280, 720};
        auto& m = root.add<KX_PausePanelManager>();
        m.定时提示 = kTimedReminder;
        m.宣传图 = kPromoPictures;
        m.onReset();
    });
    w.addTemplate("KX_Canvas", buildHomeCanvas);
    w.addTemplate("KXTestCanvas", buildTestCanvas);
    // The touch diagnostic, for test builds only: it opens the test panel on every touch.
    w.addTemplate("KX_TouchDetection", [](engine::GameObject& root) { root.add<TouchDetection>(); });
}

}  // namespace content
