// Animation: controllers as data, animators that run them, and the legacy
// single-clip player.
#pragma once
#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/legacy_animation.h"
