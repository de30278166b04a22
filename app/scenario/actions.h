// The actions a scenario gives by name, which a replay gives again from its
// recording: clicking an object, and the action lines "set" and "load".
#pragma once
#include <string>

namespace holdout {

/// Runs a scenario-style action line ("set WATCH VALUE", "load SCENE"); false (and `error`) on failure.
bool runAction(const std::string& line, std::string& error);
/// Presses a button, toggle or dropdown by object name as a pointer would; false if there is none.
bool clickObject(const std::string& objectName, std::string& error);

}  // namespace holdout
