/*
 * Whatever collider enters, LoadScene receives the main scene's build index.
 */
#include "modes/load_main_level.h"

#include "modes/loading_screen_manager.h"
#include "modes/scene_table.h"

void LoadMainLevel::onTriggerEnter(engine::Collider&) { LoadingScreenManager::LoadScene(modes::scenes::GameScene.index); }
