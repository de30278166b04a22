#include "content/content.h"

namespace content {

void registerBootScene(engine::Engine&) {}

}  // namespace content
