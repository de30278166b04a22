// Input: the engine's own input (Input), the touch-controls layer
// (TouchInput), gamepad one (Gamepad), the cursor, and the sources that feed
// them (ScriptedInput, InputSource).
#pragma once
#include "engine/input/cursor.h"
#include "engine/input/engine_input.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_control.h"
#include "engine/input/input_source.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch_input.h"
