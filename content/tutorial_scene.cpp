#include "content/content.h"

namespace content {

void registerTutorialScene(engine::Engine&) {}

}  // namespace content
