#include "content/content.h"

namespace content {

void registerLoadingScene(engine::Engine&) {}

}  // namespace content
