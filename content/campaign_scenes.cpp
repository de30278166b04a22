#include "content/content.h"

namespace content {

void registerCampaignScenes(engine::Engine&) {}

}  // namespace content
