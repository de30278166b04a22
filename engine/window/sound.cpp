#include "engine/window/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine::window {
namespace {

constexpr int kChannels = 64;
constexpr float kSilentDb = -80;       // the bottom of the level sliders: off
constexpr float kLongestLoop = 16;     // seconds synthesised for a loop; it repeats after that
constexpr float kLongestSound = 30;
constexpr float kPeak = 0.8f;          // headroom so a few voices together do not clip at once

bool has(const std::string& name, std::initializer_list<const char*> words) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

/// A fixed-seed noise source per clip, so a clip sounds the same every run.
struct Noise {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

uint32_t nameHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

std::vector<float> synthesiseClip(const std::string& name, float length, bool loop) {
    const float seconds = std::clamp(length, 0.05f, loop ? kLongestLoop : kLongestSound);
    const size_t n = static_cast<size_t>(seconds * Sound::kRate);
    std::vector<float> out(n, 0.0f);
    Noise noise{nameHash(name) | 1u};
    const float pi2 = 2 * std::numbers::pi_v<float>;
    const float dt = 1.0f / Sound::kRate;
    if (has(name, {"shot", "fire", "shoot", "gun", "rifle", "pistol", "bang"})) {
        // A crack of noise that dies away fast, with a low thump under it.
        float low = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * dt;
            low += 0.08f * (noise.next() - low);
            const float env = std::exp(-t * 18.0f);
            out[i] = env * (0.7f * noise.next() + 2.5f * low) + std::exp(-t * 30.0f) * std::sin(pi2 * 70 * t);
        }
    } else if (has(name, {"explo", "blast", "boom", "grenade", "rocket", "barrel"})) {
        float low = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * dt;
            low += 0.02f * (noise.next() - low);
            out[i] = std::exp(-t * 3.0f) * (8.0f * low + 0.3f * noise.next());
        }
    } else if (has(name, {"reload", "click", "casing", "empty", "pickup", "ammo", "switch", "equip"})) {
        // Metal clicks spread over the clip.
        const int clicks = 3;
        for (int c = 0; c < clicks; ++c) {
            const size_t at = static_cast<size_t>((0.1f + 0.8f * static_cast<float>(c) / clicks) * static_cast<float>(n));
            for (size_t i = 0; i < static_cast<size_t>(0.03f * Sound::kRate) && at + i < n; ++i) {
                const float t = static_cast<float>(i) * dt;
                out[at + i] += std::exp(-t * 200.0f) * (noise.next() * 0.6f + std::sin(pi2 * 2200 * t) * 0.4f);
            }
        }
    } else if (has(name, {"groan", "roar", "zombie", "moan", "growl", "death", "die", "hurt", "scream", "bite"})) {
        // A buzzing growl sliding down in pitch, with a slow wobble.
        const float base = 70.0f + static_cast<float>(nameHash(name) % 60);
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * dt, u = t / seconds;
            const float f = base * (1.2f - 0.4f * u) * (1 + 0.05f * std::sin(pi2 * 5 * t));
            phase += f * dt;
            const float saw = 2 * (phase - std::floor(phase)) - 1;
            out[i] = std::sin(std::numbers::pi_v<float> * u) * (0.8f * saw + 0.2f * noise.next());
        }
    } else if (loop || has(name, {"music", "loop", "bgm", "intro", "menu", "theme"})) {
        // A slow minor arpeggio; a whole number of steps fills the loop so it repeats without a seam.
        const float notes[] = {220.0f, 261.63f, 329.63f, 392.0f, 329.63f, 261.63f};
        const int steps = std::max(1, static_cast<int>(seconds / 0.5f));
        const float step = seconds / static_cast<float>(steps);
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * dt;
            const int k = std::min(steps - 1, static_cast<int>(t / step));
            const float local = t - static_cast<float>(k) * step;
            const float f = notes[k % 6];
            const float env = std::min(1.0f, local * 40) * std::exp(-local * 3.0f);
            out[i] = env * (std::sin(pi2 * f * t) + 0.3f * std::sin(pi2 * f * 0.5f * t));
        }
    } else {
        const float f = 440.0f + static_cast<float>(nameHash(name) % 440);
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * dt;
            out[i] = std::sin(pi2 * f * t) * std::min(1.0f, t * 100) * std::exp(-t * 6.0f);
        }
    }
    // Every clip peaks at the same level, so groups and volumes alone set loudness.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : out) v *= kPeak / peak;
    return out;
}

Sound::~Sound() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    if (open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log(std::string("window: no sound device (") + SDL_GetError() + "); the game plays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

float Sound::groupGain(const std::string& group) {
    const auto& mixer = AudioSystem::get().mixer;
    if (!mixer || group.empty()) return 1;
    float db = 0, master = 0;
    mixer->getFloat(group, db);
    if (group != "Master") mixer->getFloat("Master", master);
    const float total = db + master;
    if (!std::isfinite(total) || total <= kSilentDb) return 0;
    return std::pow(10.0f, std::min(total, 20.0f) / 20.0f);
}

Mix_Chunk* Sound::chunk(const AudioClip& clip, bool loop) {
    const std::string key = clip.name() + (loop ? "#loop" : "") + "@" + std::to_string(clip.length());
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    const std::vector<float> mono = synthesiseClip(clip.name(), clip.length(), loop);
    auto* pcm = static_cast<int16_t*>(SDL_malloc(mono.size() * 2 * sizeof(int16_t)));
    for (size_t i = 0; i < mono.size(); ++i)
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f);
    Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm), static_cast<Uint32>(mono.size() * 2 * sizeof(int16_t)));
    if (c) c->allocated = 1;  // the mixer frees the samples with the chunk
    else SDL_free(pcm);
    chunks_[key] = c;
    return c;
}

int Sound::play(Mix_Chunk* c, bool loop, int volume) {
    if (!c) return -1;
    // The level is set on a free channel before it starts, so no sample plays louder.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0) return -1;
    Mix_Volume(ch, volume);
    return Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

int Sound::playingVoices() const { return open_ ? Mix_Playing(-1) : 0; }

void Sound::update() {
    if (!open_) return;
    AudioSystem& audio = AudioSystem::get();
    const float listener = std::clamp(audio.listenerVolume, 0.0f, 1.0f);
    // Voices that ran out free their channels first, so a channel taken
    // again below is never mistaken for the voice that left it.
    for (auto& [src, t] : tracked_) {
        t.seen = false;
        if (t.mainChannel >= 0 && !Mix_Playing(t.mainChannel)) t.mainChannel = -1;
        std::erase_if(t.oneShotChannels, [](const auto& c) { return !Mix_Playing(c.first); });
    }
    auto volume = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); };
    for (const AudioSource* s : audio.activeSources()) {
        Tracked& t = tracked_[s];
        t.seen = true;
        const float gain = s->mute ? 0 : groupGain(s->outputGroup) * listener * std::clamp(s->volume, 0.0f, 1.0f);
        const bool held = audio.listenerPaused && !s->ignoreListenerPause;
        // The main clip: a new start restarts the voice; a stop ends it; a pause holds it.
        if (s->mainStarts() != t.mainStarts) {
            t.mainStarts = s->mainStarts();
            if (t.mainChannel >= 0) Mix_HaltChannel(t.mainChannel);
            t.mainChannel = s->clip ? play(chunk(*s->clip, s->loop), s->loop, volume(gain)) : -1;
        }
        if (t.mainChannel >= 0) {
            if (!s->mainPlaying() && !s->isPaused()) {
                Mix_HaltChannel(t.mainChannel);
                t.mainChannel = -1;
            } else {
                if (s->isPaused() || held) Mix_Pause(t.mainChannel);
                else Mix_Resume(t.mainChannel);
                Mix_Volume(t.mainChannel, volume(gain));
            }
        }
        // One-shots: each new start is the newest voice of the source.
        const uint32_t fresh = s->oneShotStarts() - t.oneShotStarts;
        t.oneShotStarts = s->oneShotStarts();
        const size_t count = s->oneShotCount();
        for (size_t k = count - std::min<size_t>(fresh, count); k < count; ++k) {
            const int ch = play(chunk(*s->oneShotClip(k), false), false, volume(gain * s->oneShotVolume(k)));
            if (ch >= 0) t.oneShotChannels.push_back({ch, s->oneShotVolume(k)});
        }
        for (auto& [ch, scale] : t.oneShotChannels) {
            if (s->isPaused() || held) Mix_Pause(ch);
            else Mix_Resume(ch);
            Mix_Volume(ch, volume(gain * scale));
        }
    }
    // Sources that went quiet (stopped, disabled, destroyed) take their voices with them.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.mainChannel >= 0) Mix_HaltChannel(it->second.mainChannel);
        for (auto& [ch, scale] : it->second.oneShotChannels) Mix_HaltChannel(ch);
        it = tracked_.erase(it);
    }
}

}  // namespace engine::window
