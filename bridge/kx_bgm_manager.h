// The channel's own background music, apart from the game's mixer: one
// looping source that survives scene loads and plays on while the listener
// is paused. The on/off choice persists under "BGM_TYPE" (1 on, 0 off).
// Switching goes through the two events, so a settings widget need not know
// which manager is live.
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/signal.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class KX_BgmManager : public engine::Behaviour {
public:
    static constexpr std::string_view BGM_TYPE = "BGM_TYPE";
    static constexpr std::string_view BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
    static constexpr int32_t kDefaultOn = 1;
    static constexpr int32_t kDefaultVolumeStep = 6;

    /// The live instance, or null.
    static KX_BgmManager* instance();
    /// Music on / off: every live manager's play / stop action.
    static engine::Signal<>& BGM_ON();
    static engine::Signal<>& BGM_OFF();

    engine::Ref<engine::AudioSource> _aud;
    /// Replaces the source's clip at start when set.
    std::shared_ptr<const engine::AudioClip> _backGroundMusic;

    /// Takes its source and, if it is the first, subscribes to the events and
    /// survives scene loads; a copy destroys its object before it can start,
    /// so a scene that carries one does not restart the music.
    void onCreate() override;
    /// Plays or pauses by the stored choice.
    void onStart() override;
    void onDestroy() override;
    /// Names the object "KX_BGM Manager" and sets up a looping source that ignores the listener pause.
    void onReset() override;

    /// Logs "BGM 开启", stores 1 and starts (or resumes) the music.
    void Play();
    /// Logs "BGM 关闭", stores 0 and pauses the music where it is.
    void Stop();

private:
    int32_t onId_ = 0, offId_ = 0;
};
