#include "content/content.h"

namespace content {

void registerStartScreen(engine::Engine&) {}

}  // namespace content
