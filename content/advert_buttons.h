// Which advert a press on each widget of the shipped scenes places: the data
// of the advert-list asset "btnManager". Widgets are named by their object
// name, so every scene's button with one name shares its entry.
//
// A new button or toggle in any scene gets a line here (the content test
// lists the ones missing). An entry with no lists places the show-anywhere
// advert on every press, on purpose.
#pragma once
#include <vector>

#include "bridge/ad_list.h"

namespace content {

struct AdvertButton {
    const char* widget;         // object name of the button or toggle
    std::vector<ADType> lists;  // empty: the show-anywhere advert
};

/// Every widget of the shipped scenes and its lists.
const std::vector<AdvertButton>& advertButtons();
/// The asset built from the table.
ADList advertList();

}  // namespace content
