// The actions a scenario gives by name, which a replay gives again from its
// recording: clicking an object, and the action lines "set" and "load".
#pragma once
#include <string>

namespace holdout {

/// Runs a scenario-style action line ("set WATCH VALUE", "load SCENE"); false (and `error`) on failure.
bool runAction(const std::string& line, std::string& error);
/// Presses a button, toggle or dropdown by object name as a finger would, at
/// its centre: false (and `error` says why) unless it is shown, interactable
/// and the topmost target there, as only then could a player press it.
bool clickObject(const std::string& objectName, std::string& error);
/// A recorded press, given again as it was recorded: by object, as the bot presses.
bool giveRecordedClick(const std::string& objectName, std::string& error);

}  // namespace holdout
