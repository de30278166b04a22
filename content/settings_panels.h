// The widgets of the three settings panels, shared by the title screen and
// every play scene's pause menu: the graphics dropdowns, the four volume
// sliders, the look sliders with their values, the invert-Y choice and the
// key-binding table. Each panel ends with a save button (store, then close)
// and a back button (close only). The managers sit on one root object that is
// active when the scene starts, so the stored settings apply at once, whether
// or not a panel is ever opened.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

class AudioManager;
class GraphicsManager;
class KeyBinder;
class MouseManager;

namespace content::kit {

struct SettingsTexts {
    std::string save = "保存", back = "返回";
    std::string resolution = "分辨率", textures = "纹理质量", antiAliasing = "抗锯齿", postProcessing = "后期处理";
    std::vector<std::string> textureOptions{"完整", "一半", "四分之一", "八分之一"};
    std::vector<std::string> antiAliasingOptions{"8x", "4x", "2x", "关闭"};
    std::vector<std::string> postProcessingOptions{"最高", "高", "中", "低"};
    std::string master = "主音量", music = "音乐", effects = "音效", ambient = "环境音";
    std::string lookX = "水平灵敏度", lookY = "垂直灵敏度", invertY = "垂直视角";
    std::vector<std::string> invertYOptions{"反转", "正常"};  // index 0 inverts the vertical look
    std::string keys = "按键";
    std::vector<std::string> actionLabels{"前进", "后退", "左移", "右移", "使用", "手电筒", "跳跃", "奔跑"};
};

/// What the panels' close buttons run (the menu's toggle for each panel).
struct SettingsClose {
    std::function<void()> graphics, audio, mouse;
};

struct Settings {
    GraphicsManager* graphics = nullptr;
    AudioManager* audio = nullptr;
    MouseManager* mouse = nullptr;
    KeyBinder* keys = nullptr;
    // The focus targets of the three panels.
    engine::GameObject *resolutionDropdown = nullptr, *masterSlider = nullptr, *mouseXSlider = nullptr;
};

/// Fills the three (empty) panels and adds their managers on a root object "Settings".
Settings buildSettings(engine::World& w, engine::GameObject& graphicsPanel, engine::GameObject& audioPanel,
                       engine::GameObject& mousePanel, const SettingsTexts& texts, const SettingsClose& close);

}  // namespace content::kit
