#pragma once
#include "engine/render/material.h"

namespace engine {

/// Scene lighting of the current engine: the skybox and the ambient light.
class RenderSettings {
public:
    static MaterialRef skybox();
    static void setSkybox(MaterialRef m);
    static Color ambientLight();
    static void setAmbientLight(Color c);
};

}  // namespace engine
