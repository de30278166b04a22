// The two rule sets a play scene can run under. Components that exist in both
// forms are class templates over one of these tags, with the differences
// written as `if constexpr (isArcade<Mode>)` at the points where they differ,
// and the two names as aliases in the namespaces Arcade and Campaign.
#pragma once
#include <type_traits>

namespace modes {

struct ArcadeMode {};    // the endless-wave scene and the tutorial
struct CampaignMode {};  // the story scenes

template <class Mode>
inline constexpr bool isArcade = std::is_same_v<Mode, ArcadeMode>;

}  // namespace modes
