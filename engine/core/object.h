// Objects and handles. Every scene object and component is an Object with a
// generational id; an engine::Ref<T> keeps that id, never a raw pointer, and
// reads as null once the target has been destroyed (at the end of the frame
// of the destroy call).
#pragma once
#include <cstdint>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null id
    uint32_t generation = 0;
    uint32_t table = 0;  // the table that issued it: slots and generations restart in every engine
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object;

/// Slot table mapping ids to live objects. One per engine; an id issued by
/// another table (a finished engine's, or an outer one's) finds nothing here.
class ObjectTable {
public:
    ObjectTable();
    ObjectId add(Object* o);
    void remove(ObjectId id);
    Object* get(ObjectId id) const {
        if (id.table != serial_ || id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    static ObjectTable* current() { return current_; }
    static void setCurrent(ObjectTable* t) { current_ = t; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    std::vector<Slot> slots_;
    uint32_t freeHead_ = 0;
    uint32_t serial_;
    static inline ObjectTable* current_ = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    // Scene objects and components are made and dropped all the time (shell
    // casings, hit effects): their storage comes from the block pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

/// Handle to an object; null when empty or when the target no longer exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? p->id() : ObjectId{}) {}
    Ref(T& p) : id_(p.id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const {
        ObjectTable* t = ObjectTable::current();
        return t ? static_cast<T*>(t->get(id_)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
