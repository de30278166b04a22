// A fixed list of clips that every clone of a template shares: copying it
// copies a pointer, so an effect made many times a second allocates nothing
// for its sounds. Read like a const vector; made once from a vector.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipList {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    ClipList() = default;
    ClipList(std::vector<Clip> clips)  // NOLINT: a list is made from its clips
        : clips_(clips.empty() ? nullptr : std::make_shared<const std::vector<Clip>>(std::move(clips))) {}

    const Clip* begin() const { return clips_ ? clips_->data() : nullptr; }
    const Clip* end() const { return begin() + size(); }
    const Clip* data() const { return begin(); }
    size_t size() const { return clips_ ? clips_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Clip& operator[](size_t i) const { return (*clips_)[i]; }

private:
    std::shared_ptr<const std::vector<Clip>> clips_;
};

}  // namespace engine
