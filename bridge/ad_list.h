// The advert-list asset: nine named lists of widget object names, one per
// kind of advert a press on the widget places. Loaded from the data resource
// "btnManager"; the button binding keeps its own copy, which the authoring
// chords edit while the game runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ADType : int32_t {
    OV都弹广告按钮 = 0,  // "ShowOPPO", then "ShowVIVO"
    OPPO广告的按钮 = 1,
    VIVO广告的按钮 = 2,
    测试原生的按钮 = 3,  // the native-advert test placement
    测试插屏的按钮 = 4,  // the interstitial test placement
    游戏操作的按钮 = 5,  // the on-play placement instead of the show-anywhere advert
    激励广告的按钮 = 6,  // rewarded-video buttons: no advert on press
    不接广告的按钮 = 7,  // no advert on press
    更新列表的按钮 = 8,  // re-scans the loaded scenes for widgets not yet hooked
};
inline constexpr int32_t kADTypeCount = 9;

/// The enumerator's own name ("游戏操作的按钮"), or "" for a value out of range.
std::string_view adTypeName(ADType t);

/// One list of widget object names.
class BtnList {
public:
    std::string name;  // the list's ADType name
    std::vector<std::string> 按钮列表;

    explicit BtnList(ADType type = ADType::OV都弹广告按钮);
    ADType adType() const { return m_adType; }
    bool Contains(std::string_view n) const;
    void Add(std::string n);
    /// Removes the first occurrence; false when there is none.
    bool Remove(std::string_view n);

private:
    ADType m_adType;
};

class ADList {
public:
    // Logging switches the designers keep with the asset; nothing reads them.
    bool 关闭Log = false;
    bool 打印按钮名字 = true;
    bool 接口Log = false;
    /// The nine lists in ADType order; lookups index it by ADType value.
    std::vector<BtnList> 按钮列表;

    ADList();
    /// The list of a type, or null when the asset has no element for it.
    const BtnList* list(ADType t) const;
    /// The list of a type, made (with the missing ones before it) if the asset had none.
    BtnList& edit(ADType t);
    /// True when the type's list holds `name`; a missing list holds nothing.
    bool Contains(ADType t, std::string_view name) const;
    /// The lists, by type, that hold `name`.
    std::vector<ADType> typesOf(std::string_view name) const;
};
