#include "content/content.h"

namespace content {

void registerGameScene(engine::Engine&) {}

}  // namespace content
