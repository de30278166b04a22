#include "content/content.h"

namespace content {

void registerZombieTemplates(engine::Engine&) {}

}  // namespace content
