// The window's sound: SDL2_mixer voices that follow the engine's audio
// sources. Each source plays through its mixer group, at the group's level
// plus "Master" (decibels, from the audio service's mixer), times its own
// volume and the listener's. The project ships no sound files, so each clip
// is synthesised once from its name and length: shots and blasts are noise
// bursts, reloads clicks, groans and roars low growls, music a looping chord
// pattern, anything else a short tone.
//
// Without a sound device open() logs one line and every call does nothing:
// the game plays on, silent.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace engine::window {

class Sound {
public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Opens the default audio device; false (one log line) when there is none.
    bool open();
    bool isOpen() const { return open_; }
    /// Mirrors the current engine's sources into voices; once per frame, after the audio service ran.
    void update();
    /// Linear gain of a group: its level plus "Master", in decibels, from the audio service's mixer.
    static float groupGain(const std::string& group);
    /// Voices sounding now.
    int playingVoices() const;

    static constexpr int kRate = 44100;

private:
    struct Tracked {
        uint32_t mainStarts = 0, oneShotStarts = 0;
        int mainChannel = -1;
        std::vector<std::pair<int, float>> oneShotChannels;  // channel, volume scale
        bool seen = false;
    };
    Mix_Chunk* chunk(const AudioClip& clip, bool loop);
    int play(Mix_Chunk* c, bool loop, int volume);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, Tracked> tracked_;
};

/// The samples a clip is synthesised into: mono, kRate per second, -1..1.
std::vector<float> synthesiseClip(const std::string& name, float length, bool loop);

}  // namespace engine::window
