// A sound asset: a name and a length. Clips are shared, immutable data.
#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length < 0 ? 0 : length) {}

    static std::shared_ptr<const AudioClip> create(std::string name, float length) {
        return std::make_shared<const AudioClip>(std::move(name), length);
    }

    const std::string& name() const { return name_; }
    /// Seconds at pitch 1.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

}  // namespace engine
