// The scene-independent objects of the channel and advert bridge, as
// templates the first scene places, and the bridge's resources. The host
// addresses these objects by name, so the names are part of the template,
// not of the scene.
#include "bridge/ad_manager.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/kx_bgm_manager.h"
#include "bridge/kx_reward_manager.h"
#include "content/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace content {

namespace {

// The channel's background music: one long looping piece.
constexpr float kThemeLength = 148.0f;
constexpr float kThemeVolume = 0.8f;  // the source's authored volume, until a music widget sets one

// Blocked words for names and messages: one list, separated by "、", "," or
// line breaks, the way the channel supplies it.
constexpr const char* kBadWords =
    "傻逼、操你妈、草泥马、妈的、你妈、贱人、滚蛋、去死、婊子、杂种、王八蛋、狗日的\n"
    "fuck,shit,bitch,asshole,bastard,cunt,dick\n"
    "赌博、博彩、代练、外挂、刷钻、加微信、加群";

void registerBridgeResources(engine::Engine& e) { e.resources().addText("BadWord", kBadWords); }

}  // namespace

void registerBridgeContent(engine::Engine& e) {
    engine::World& w = e.world();
    registerBridgeResources(e);
    // The advert manager with the button binding beside it (added by its reset).
    w.addTemplate("KX_ADManager", [](engine::GameObject& root) {
        root.name = "KX_ADManager";
        root.add<KXADManager>().onReset();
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
}

}  // namespace content
