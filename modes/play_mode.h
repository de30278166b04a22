// The two rule sets a play scene can run under. Components that exist in both
// forms are class templates over one of these tags, with the differences
// written as `if constexpr (isArcade<Mode>)` at the points where they differ,
// and the two names as aliases in the namespaces Arcade and Campaign.
//
// Fields that only one form has live in a base struct specialised per mode
// (DamageModeFields, UIManagerTargets). A name both specialisations have is
// brought into the class with a `using` declaration, and so is every member
// of a templated base (ZombieDie over ZombieHealth), so the code reads them as
// plain members. A name only one form has is written `this->name`, inside
// the `if constexpr` branch of that form: the other form has nothing to name.
#pragma once
#include <string_view>
#include <type_traits>

namespace modes {

struct ArcadeMode {};    // the endless-wave scene and the tutorial
struct CampaignMode {};  // the story scenes

template <class Mode>
inline constexpr bool isArcade = std::is_same_v<Mode, ArcadeMode>;

/// A twin's type name in the form `Mode` picks, each written out as the
/// alias in its namespace reads ("Arcade::Damage", "Campaign::Damage").
template <class Mode>
constexpr std::string_view twinName(std::string_view arcade, std::string_view campaign) {
    return isArcade<Mode> ? arcade : campaign;
}

}  // namespace modes
