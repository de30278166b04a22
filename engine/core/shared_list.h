// Fixed data that every copy shares: copying one copies a pointer. For what a
// template hands each of its clones (sound lists, template names, tags),
// which would otherwise be copied, allocation and all, every time a clone of
// it is made: a bullet's impact, a thrown grenade, a rocket.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A list, read like a const vector; made once from a vector.
template <class T>
class SharedList {
public:
    using value_type = T;
    SharedList() = default;
    SharedList(std::vector<T> items)  // NOLINT: a list is made from its items
        : items_(items.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    const T* data() const { return begin(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }

private:
    std::shared_ptr<const std::vector<T>> items_;
};

/// A string, read as a const std::string.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT: text is made from a string
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text ? text : "")) {}  // NOLINT
    SharedText(std::string_view text) : SharedText(std::string(text)) {}       // NOLINT

    const std::string& str() const { return text_ ? *text_ : none(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as the string it holds
    operator std::string_view() const { return str(); }    // NOLINT
    bool empty() const { return !text_; }
    friend bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};

}  // namespace engine
