// A fixed list of clips that every clone of a template shares (see
// engine/core/shared_list.h): an effect made many times a second allocates
// nothing for its sounds.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/shared_list.h"

namespace engine {

using ClipList = SharedList<std::shared_ptr<const AudioClip>>;

}  // namespace engine
