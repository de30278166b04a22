#include "content/content.h"

namespace content {

void registerWeaponTemplates(engine::Engine&) {}

}  // namespace content
