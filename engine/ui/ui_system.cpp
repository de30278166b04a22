#include "engine/ui/ui_system.h"

// The registries are filled and emptied by the widgets' enable and disable
// callbacks (canvas.cpp, event_system.cpp, selectable.cpp).
