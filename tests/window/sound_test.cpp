// The window's sound through SDL's disk driver, which writes the final mix to
// a file: a shot played at full "SFX" and again with the group at -6 dB comes
// out at the synthesised peak and at half of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/window/sound.h"

namespace {

// Stereo 16-bit samples, left channel only; the mix plays both alike.
std::vector<int16_t> readMix(const std::string& path) {
    std::vector<int16_t> raw;
    std::ifstream g(path, std::ios::binary);
    int16_t frame[2];
    while (g.read(reinterpret_cast<char*>(frame), sizeof frame)) raw.push_back(frame[0]);
    return raw;
}

/// The peaks of the loud stretches of `mix`, in order; stretches are apart by at least `gap` quiet samples.
std::vector<int> burstPeaks(const std::vector<int16_t>& mix, int threshold, size_t gap) {
    std::vector<int> peaks;
    size_t quiet = gap;
    for (int16_t s : mix) {
        const int a = std::abs(static_cast<int>(s));
        if (a > threshold) {
            if (quiet >= gap) peaks.push_back(0);
            peaks.back() = std::max(peaks.back(), a);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return peaks;
}

TEST(WindowSound, AShotAtFullSfxAndAtMinusSixDecibelsComesOutAtItsPeakAndAtHalfOfIt) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("holdout-window-sound-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    engine::Engine eng;
    auto mixer = engine::AudioMixer::create("MainMixer", {"Master", "BGM", "SFX", "Ambient"});
    engine::AudioSystem::get().mixer = mixer;
    auto& gun = engine::world().create("Rifle").add<engine::AudioSource>();
    gun.clip = engine::AudioClip::create("rifle_shot", 0.25f);
    eng.frame(1.0f / 60);

    std::vector<int> peaks;
    {
        engine::window::Sound sound;
        ASSERT_TRUE(sound.open());
        auto shoot = [&](float sfxDb) {
            mixer->setFloat("SFX", sfxDb);
            mixer->setFloat("BGM", -40);  // another group's level leaves the shot alone
            gun.playOneShot(gun.clip);
            eng.frame(1.0f / 60);
            sound.update();
            for (int i = 0; i < 200 && sound.playingVoices() > 0; ++i) {
                SDL_Delay(10);
                eng.frame(1.0f / 60);
                sound.update();
            }
            SDL_Delay(150);  // quiet between the shots
        };
        shoot(0);
        shoot(-6);
        shoot(-80);  // the bottom of the slider is silence
    }
    const std::vector<int16_t> mix = readMix(file.string());
    std::filesystem::remove(file);
    ASSERT_FALSE(mix.empty());
    peaks = burstPeaks(mix, 200, engine::window::Sound::kRate / 20);
    ASSERT_EQ(peaks.size(), 2u) << "two shots heard, the third silent";
    EXPECT_NEAR(peaks[0] / 32767.0, 0.8, 0.02) << "a clip peaks at the synthesised level at full SFX";
    EXPECT_NEAR(static_cast<double>(peaks[1]) / peaks[0], 0.5, 0.02) << "-6 dB halves the amplitude";
}

TEST(WindowSound, GroupGainAddsTheGroupToMasterInDecibels) {
    engine::Engine eng;
    auto mixer = engine::AudioMixer::create("MainMixer", {"Master", "BGM", "SFX", "Ambient"});
    engine::AudioSystem::get().mixer = mixer;
    struct Case {
        float master, sfx, gain;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0, -6, 0.501f}, Case{-6, -6, 0.251f}, Case{-80, 0, 0}, Case{0, -100, 0}}) {
        mixer->setFloat("Master", c.master);
        mixer->setFloat("SFX", c.sfx);
        EXPECT_NEAR(engine::window::Sound::groupGain("SFX"), c.gain, 0.002) << c.master << " / " << c.sfx;
    }
    EXPECT_EQ(engine::window::Sound::groupGain(""), 1) << "a source outside the mixer keeps its own level";
    engine::AudioSystem::get().mixer = nullptr;
    EXPECT_EQ(engine::window::Sound::groupGain("SFX"), 1) << "without a mixer every group is at full level";
}

}  // namespace
