/*
 * Gives each Object an id in the current table when it is built and withdraws it when it is
 * destroyed, reusing freed slots through a list threaded through nextFree.
 */
#include "engine/core/object.h"

#include "engine/core/block_pool.h"

namespace engine {

namespace {
uint32_t nextTableSerial() {
    // Tables are made on the main thread only (one per engine); 0 stays for the null id.
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

ObjectTable::ObjectTable() : serial_(nextTableSerial()) { slots_.emplace_back(); }  // slot 0 is never used

ObjectId ObjectTable::add(Object* o) {
    uint32_t index;
    if (freeHead_) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = o;
    return {index, slots_[index].generation, serial_};
}

void ObjectTable::remove(ObjectId id) {
    // A null, stale or foreign id stops here, so no slot joins the free list twice.
    if (get(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    // Outdates old ids: after slot 3 goes from generation 1 to 2, id {3, 1} finds nothing.
    ++s.generation;
    s.nextFree = freeHead_;
    freeHead_ = id.index;
}

void* Object::operator new(std::size_t size) { return block_pool::take(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { block_pool::give(p, size); }

Object::Object() {
    if (ObjectTable* t = ObjectTable::current()) id_ = t->add(this);
}

Object::~Object() {
    if (ObjectTable* t = ObjectTable::current()) t->remove(id_);
}

}  // namespace engine
