// The advert manager of the game screens (start screen, game managers, panel
// components): a lazily created singleton whose placements log the host
// method name, call it, and log a confirmation whether or not the host had
// it (a failed call is otherwise silent).
#pragma once
#include <string_view>

#include "engine/core/component.h"

class ADManager : public engine::Behaviour {
public:
    /// The instance, created on the first request on an object that survives scene loads.
    static ADManager& Instance();
    /// The live instance, or null (never creates one).
    static ADManager* instance();

    /// A placed manager keeps its object across loads and logs
    /// "不可删除单例广告类生成完毕"; a copy placed while one is live removes itself.
    void onStart() override;

    void ShowAD(std::string_view str);
    void ShowAD(std::string_view str, std::string_view arg);
    void ShowYS();
    void ShowCtrl();
    void ShowPause();
    void ShowStartGame();
    void ShowDie();
    void ShowVictory();
    void Exit();
    /// Calls the host method `name` without arguments; `str` and `str1` are accepted and unused.
    void ShowVideo(std::string_view name, std::string_view str, std::string_view str1);
    /// Calls the host method `name` with `arg`; `str` and `str1` are accepted and unused.
    void ShowVideo(std::string_view name, std::string_view str, std::string_view str1, std::string_view arg);
};
