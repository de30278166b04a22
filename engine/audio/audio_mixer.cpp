/*
 * Keeps a mixer's parameters as name and value pairs in a flat list, searched from the front.
 * Reads and writes both go through find, and a miss goes to complain. The names are fixed at
 * construction; afterwards setFloat changes values only.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioMixer::AudioMixer(std::string name, std::vector<std::pair<std::string, float>> exposed)
    : name_(std::move(name)), params_(std::move(exposed)) {}

std::shared_ptr<AudioMixer> AudioMixer::create(std::string name, std::initializer_list<std::string_view> exposed) {
    std::vector<std::pair<std::string, float>> params;
    for (std::string_view p : exposed) params.emplace_back(std::string(p), 0.0f);
    return std::make_shared<AudioMixer>(std::move(name), std::move(params));
}

const std::pair<std::string, float>* AudioMixer::find(std::string_view parameter) const {
    for (const auto& p : params_)
        if (p.first == parameter) return &p;
    return nullptr;
}

void AudioMixer::complain(std::string_view parameter) const {
    // complained_ is mutable so that the const getFloat can also remember which names it has
    // reported.
    if (std::find(complained_.begin(), complained_.end(), parameter) != complained_.end()) return;
    complained_.emplace_back(parameter);
    log("AudioMixer '" + name_ + "': no exposed parameter \"" + std::string(parameter) + "\"");
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    auto* p = const_cast<std::pair<std::string, float>*>(find(parameter));
    if (!p) {
        complain(parameter);
        return false;
    }
    p->second = value;
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
    const auto* p = find(parameter);
    if (!p) {
        complain(parameter);
        // value is left untouched here, so a default the caller put in it survives a miss.
        return false;
    }
    value = p->second;
    return true;
}

}  // namespace engine
