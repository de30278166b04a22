// A modes header that reads one folder it may and one it may not.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "modes/other.h"
#include "zombies/kinds.h"
