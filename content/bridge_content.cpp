#include "content/content.h"

namespace content {

void registerBridgeContent(engine::Engine&) {}

}  // namespace content
