#include "modes/load_main_level.h"

#include "modes/loading_screen_manager.h"

void LoadMainLevel::onTriggerEnter(engine::Collider&) { LoadingScreenManager::LoadScene(4); }
