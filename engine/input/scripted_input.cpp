/*
 * Queues input changes and replays them into the input system when they fall due. The public calls
 * each build a change and pass it to schedule(), which numbers it and files it under next frame,
 * frame number or time. Once per frame feed() collects what is due from all three queues, restores
 * the written order and hands each change to apply(). That makes the actual write and keeps the
 * list of held controls that a release of everything works from.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine {

void ScriptedInput::press(const InputControl& c, InputAt at) { schedule({Op::Press, c, 0, {}, 0, at}); }
void ScriptedInput::release(const InputControl& c, InputAt at) { schedule({Op::Release, c, 0, {}, 0, at}); }
void ScriptedInput::tap(const InputControl& c, InputAt at) { schedule({Op::Tap, c, 0, {}, 0, at}); }
void ScriptedInput::set(const InputControl& c, float value, InputAt at) { schedule({Op::Set, c, value, {}, 0, at}); }

// True means only that the address parsed and the press was queued; the control changes when
// feed() reaches it.
bool ScriptedInput::press(std::string_view control, InputAt at) {
    auto c = InputControl::parse(control);
    if (c) press(*c, at);
    return c.has_value();
}
bool ScriptedInput::release(std::string_view control, InputAt at) {
    auto c = InputControl::parse(control);
    if (c) release(*c, at);
    return c.has_value();
}
bool ScriptedInput::tap(std::string_view control, InputAt at) {
    auto c = InputControl::parse(control);
    if (c) tap(*c, at);
    return c.has_value();
}
bool ScriptedInput::set(std::string_view control, float value, InputAt at) {
    auto c = InputControl::parse(control);
    if (c) set(*c, value, at);
    return c.has_value();
}

void ScriptedInput::moveMouse(Vec3 position, InputAt at) { schedule({Op::Mouse, {}, 0, position, 0, at}); }
void ScriptedInput::beginTouch(int32_t id, Vec2 p, InputAt at) { schedule({Op::TouchBegin, {}, 0, {p.x, p.y, 0}, id, at}); }
void ScriptedInput::moveTouch(int32_t id, Vec2 p, InputAt at) { schedule({Op::TouchMove, {}, 0, {p.x, p.y, 0}, id, at}); }
void ScriptedInput::endTouch(int32_t id, InputAt at) { schedule({Op::TouchEnd, {}, 0, {}, id, at}); }
void ScriptedInput::setGamepadConnected(bool on, InputAt at) { schedule({Op::Connect, {}, on ? 1.0f : 0.0f, {}, 0, at}); }
void ScriptedInput::releaseAll(InputAt at) { schedule({Op::ReleaseAll, {}, 0, {}, 0, at}); }

// One counter numbers the changes of all three queues, so feed() can merge them back into written
// order.
void ScriptedInput::schedule(Change c) {
    c.order = order_++;
    switch (c.at.kind) {
        case InputAt::Kind::Next: next_.push_back(std::move(c)); break;
        case InputAt::Kind::Frame: {
            int64_t key = c.at.frameNumber;
            byFrame_.emplace(key, std::move(c));
            break;
        }
        case InputAt::Kind::Time: {
            double key = c.at.seconds;
            byTime_.emplace(key, std::move(c));
            break;
        }
    }
}

void ScriptedInput::feed(InputSystem& input, int64_t frame, double realTime) {
    // Everything due by this frame, in the order it was written.
    std::vector<Change> now;
    // Swapping empties the queue first, so a change scheduled while this batch is applied waits
    // for the next feed.
    now.swap(next_);
    // Frames already past also match: a change for frame 4 written during frame 7 goes out at the
    // next feed.
    while (!byFrame_.empty() && byFrame_.begin()->first <= frame) {
        now.push_back(std::move(byFrame_.begin()->second));
        byFrame_.erase(byFrame_.begin());
    }
    // The small tolerance keeps rounding from delaying a change by a frame.
    while (!byTime_.empty() && byTime_.begin()->first <= realTime + 1e-9) {
        now.push_back(std::move(byTime_.begin()->second));
        byTime_.erase(byTime_.begin());
    }
    // A press for frame 4 written before a next-frame release must still come first; unsorted, the
    // release would run first and leave the control held. Order numbers are unique, so an unstable
    // sort is enough.
    std::sort(now.begin(), now.end(), [](const Change& a, const Change& b) { return a.order < b.order; });
    for (const Change& c : now) apply(input, c);
}

void ScriptedInput::apply(InputSystem& input, const Change& c) {
    // Removes any earlier entry before adding, so a control pressed twice is listed once.
    auto remember = [&](bool held) {
        auto same = [&](const InputControl& h) {
            return h.layer == c.control.layer && h.kind == c.control.kind && h.name == c.control.name;
        };
        std::erase_if(held_, same);
        if (held) held_.push_back(c.control);
    };
    switch (c.op) {
        case Op::Press:
            input.press(c.control);
            remember(true);
            break;
        case Op::Release:
            input.release(c.control);
            remember(false);
            break;
        // Both writes land before the state is latched, so the frame sees down and up but not
        // held. If the control was already held, the press does nothing and only the up shows.
        case Op::Tap:
            input.press(c.control);
            input.release(c.control);
            remember(false);
            break;
        case Op::Set:
            input.setAxis(c.control, c.value);
            remember(c.value != 0);
            break;
        case Op::Mouse: input.setMousePosition(c.position); break;
        case Op::TouchBegin: input.beginTouch(c.finger, {c.position.x, c.position.y}); break;
        case Op::TouchMove: input.moveTouch(c.finger, {c.position.x, c.position.y}); break;
        case Op::TouchEnd: input.endTouch(c.finger); break;
        case Op::Connect: input.setGamepadConnected(c.value != 0); break;
        // Covers only controls in the held list; touches, the pointer and the gamepad connection
        // stay as they are.
        case Op::ReleaseAll:
            for (const InputControl& h : held_) h.isAnalog() ? input.setAxis(h, 0) : input.release(h);
            held_.clear();
            break;
    }
}

}  // namespace engine
