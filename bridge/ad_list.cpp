/*
 * An ADType's number doubles as an index here, into the name table and into the vector of lists,
 * so the order of both carries the meaning. Reads go through list() and treat an absent list as
 * holding nothing; edit() is the path that grows the vector.
 */
#include "bridge/ad_list.h"

#include <algorithm>

namespace {
constexpr std::array<std::string_view, kADTypeCount> kNames{
    "OV都弹广告按钮", "OPPO广告的按钮", "VIVO广告的按钮", "测试原生的按钮", "测试插屏的按钮",
    "游戏操作的按钮", "激励广告的按钮", "不接广告的按钮", "更新列表的按钮",
};
}  // namespace

std::string_view adTypeName(ADType t) {
    const auto i = static_cast<int32_t>(t);
    return i >= 0 && i < kADTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

BtnList::BtnList(ADType type) : name(adTypeName(type)), m_adType(type) {}

bool BtnList::Contains(std::string_view n) const {
    return std::find(按钮列表.begin(), 按钮列表.end(), n) != 按钮列表.end();
}

void BtnList::Add(std::string n) { 按钮列表.push_back(std::move(n)); }

bool BtnList::Remove(std::string_view n) {
    auto it = std::find(按钮列表.begin(), 按钮列表.end(), n);
    if (it == 按钮列表.end()) return false;
    按钮列表.erase(it);
    return true;
}

ADList::ADList() {
    for (int32_t i = 0; i < kADTypeCount; ++i) 按钮列表.emplace_back(static_cast<ADType>(i));
}

const BtnList* ADList::list(ADType t) const {
    // A negative type turns into a huge unsigned index, so this one size check rejects it too.
    const auto i = static_cast<size_t>(t);
    return i < 按钮列表.size() ? &按钮列表[i] : nullptr;
}

// With seven lists present, asking for type 8 first appends types 7 and 8. The reference points
// into the vector, so a later call that grows it can leave this one dangling.
BtnList& ADList::edit(ADType t) {
    while (按钮列表.size() <= static_cast<size_t>(t)) 按钮列表.emplace_back(static_cast<ADType>(按钮列表.size()));
    return 按钮列表[static_cast<size_t>(t)];
}

bool ADList::Contains(ADType t, std::string_view name) const {
    const BtnList* l = list(t);
    return l && l->Contains(name);
}

std::vector<ADType> ADList::typesOf(std::string_view name) const {
    std::vector<ADType> out;
    for (int32_t i = 0; i < kADTypeCount; ++i)
        if (Contains(static_cast<ADType>(i), name)) out.push_back(static_cast<ADType>(i));
    return out;
}
