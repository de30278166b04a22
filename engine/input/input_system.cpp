/*
 * Collects input writes as pending state and turns them into one steady snapshot per frame.
 * frameBegin has the scripted source, then the device source, write through press, release,
 * setAxis and the touch calls; latch then publishes the result that the readers return. A write
 * made after the latch therefore shows in the next frame. Writes that reach onWrite go out as text
 * lines, and applyWrite turns such a line back into the same call, which is what lets input be
 * recorded and replayed. Engine, touch and gamepad controls live in separate containers, so equal
 * names do not collide.
 */
#include "engine/input/input_system.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Lookups hand out references, so the answer for an unknown control must be an object that
// outlives the call.
const InputSystem::Digital kReleased{};

// Touch keys are stored and looked up under the key's own name when they
// name a key, so "1", "alpha1" and "Alpha1" are one control.
std::string_view touchKeyName(std::string_view name) {
    // A name that is no key is kept as it is, so touch keys may carry names the keyboard lacks.
    // Writers and readers must both come through here, or they would use different map entries.
    auto k = keyFromName(name);
    return k ? keyName(*k) : name;
}

// Nine significant digits give every float back exactly, so a replayed axis
// is the recorded one to the bit.
std::string formatValue(float v) {
    // The longest result, such as -1.17549435e-38, fits easily. 0.1f is written as 0.100000001,
    // which parses back to the same float.
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

std::string touchLine(const char* what, int32_t finger, Vec2 p) {
    return std::string(what) + " " + std::to_string(finger) + " " + formatValue(p.x) + " " + formatValue(p.y);
}

}  // namespace

// Engine inputs must be defined before they are read, or the reader logs them as unknown. The
// analog names get no keys, so they stay at 0 until something writes to them.
InputSystem::InputSystem() {
    using K = KeyCode;
    defineVirtual("Horizontal", {K::D, K::RightArrow}, {K::A, K::LeftArrow});
    defineVirtual("Vertical", {K::W, K::UpArrow}, {K::S, K::DownArrow});
    for (const char* analog : {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "LeftTrigger", "RightTrigger", "DX", "DY"})
        defineVirtual(analog);
    defineVirtual("Fire1", {K::Mouse0, K::LeftControl});
    defineVirtual("Fire2", {K::Mouse1, K::LeftAlt});
    defineVirtual("Fire3", {K::Mouse2});
    defineVirtual("Jump", {K::Space});
    defineVirtual("Submit", {K::Return, K::KeypadEnter});
    defineVirtual("Cancel", {K::Escape});
    defineVirtual("FlashLight", {K::F});
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::get() {
    // The answer depends on which engine is current at the time of the call. Without one, all
    // callers share a single fallback object, and the log line appears once per process rather
    // than once per read.
    if (Engine::exists()) return Engine::current().service<InputSystem>();
    static InputSystem fallback;
    static bool told = false;
    if (!told) {
        told = true;
        log("input: read with no engine running; everything reads as released");
    }
    return fallback;
}

// Reads one line in the form the writers pass to onWrite. False means the text could not be
// parsed; a line that parses but names an impossible target is logged by the writer and still
// gives true. The change goes through the normal writers, so onWrite hears of it again if it is
// set.
bool InputSystem::applyWrite(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string op;
    in >> op;
    if (op == "press" || op == "release" || op == "axis") {
        std::string address;
        in >> std::ws;
        // The address takes the whole rest of the line because names may contain spaces. The blank
        // after the operation has been skipped first, or it would become part of the address.
        std::getline(in, address);
        float value = 0;
        if (op == "axis") {
            // The value is the last word; the address before it may hold spaces ("axis:Mouse X").
            const size_t cut = address.rfind(' ');
            // For "axis axis:Mouse X 0.5" the rest is "axis:Mouse X 0.5"; cutting at the last
            // space leaves the number "0.5" and the address "axis:Mouse X".
            if (cut == std::string::npos) return false;
            const std::string number = address.substr(cut + 1);
            char* end = nullptr;
            value = std::strtof(number.c_str(), &end);
            // strtof stops at the first character it cannot use, so the end must be checked to
            // refuse "0.5x". It does accept "inf" and "nan"; setAxis turns those away.
            if (number.empty() || end != number.c_str() + number.size()) return false;
            address.resize(cut);
        }
        auto c = InputControl::parse(address);
        if (!c) return false;
        if (op == "press") press(*c);
        else if (op == "release") release(*c);
        else setAxis(*c, value);
        return true;
    }
    // Every other operation starts with a finger id. An unknown operation also gets this far and
    // is refused here or at the final else.
    int32_t finger = 0;
    if (!(in >> finger)) return false;
    if (op == "touch-end") {
        endTouch(finger);
        return true;
    }
    Vec2 p;
    if (!(in >> p.x >> p.y)) return false;
    if (op == "touch-begin") beginTouch(finger, p);
    else if (op == "touch-move") moveTouch(finger, p);
    else return false;
    return true;
}

// Takes ownership and destroys the previous device source, if there was one. Null leaves the
// scripted source alone.
void InputSystem::setDevice(std::unique_ptr<InputSource> device) { device_ = std::move(device); }

// --- writing ---------------------------------------------------------------------

void InputSystem::press(const InputControl& c) {
    // Reported before the target is checked, so a refused press is passed on too and a replay
    // meets the same refusal.
    if (onWrite) onWrite("press " + c.str());
    switch (c.layer) {
        case InputLayer::Engine:
            if (c.kind == InputKind::Key || c.kind == InputKind::MouseButton) {
                // Mouse buttons become key codes and share the key table, which is why bindings
                // such as Mouse0 for Fire1 need no separate handling.
                auto k = c.kind == InputKind::Key ? std::optional<KeyCode>(c.key) : mouseKey(c.index);
                if (!k || *k == KeyCode::None || static_cast<size_t>(*k) >= keys_.size()) {
                    log("input: cannot press " + c.str() + " (no such key or mouse button)");
                    return;
                }
                Digital& d = keys_[static_cast<size_t>(*k)];
                // Tested before d.press(), so that pressing a key already pending as held does not
                // list it a second time for the frame.
                if (!d.pendingHeld) pendingKeysDown_.push_back(*k);
                d.press();
                return;
            }
            // The entry must exist before the unchecked find below. An input defined this way has
            // no keys and responds to direct writes alone.
            if (!hasVirtual(c.name)) {
                log("input: defining engine input '" + c.name + "' on first use by " + c.str());
                defineVirtual(c.name);
            }
            virtuals_.find(c.name)->second.direct.press();
            return;
        case InputLayer::Touch:
            // Touch and gamepad controls need no definition: the first write creates the entry.
            // Pressing an axis means pushing it fully to 1.
            if (c.kind == InputKind::Button) touchButtons_[c.name].press();
            else if (c.kind == InputKind::Key) touchKeys_[std::string(touchKeyName(c.name))].press();
            else if (c.kind == InputKind::MouseButton && c.index >= 0 && c.index < 3) touchMouse_[c.index].press();
            else if (c.kind == InputKind::Axis) touchAxes_[c.name].pending = 1;
            else log("input: cannot press " + c.str());
            return;
        case InputLayer::Gamepad:
            if (c.kind == InputKind::Button) padButtons_[c.name].press();
            else if (c.kind == InputKind::Axis) padAxes_[c.name].pending = 1;
            else log("input: cannot press " + c.str());
            return;
    }
}

void InputSystem::release(const InputControl& c) {
    if (onWrite) onWrite("release " + c.str());
    switch (c.layer) {
        case InputLayer::Engine:
            if (c.kind == InputKind::Key || c.kind == InputKind::MouseButton) {
                auto k = c.kind == InputKind::Key ? std::optional<KeyCode>(c.key) : mouseKey(c.index);
                if (!k || *k == KeyCode::None || static_cast<size_t>(*k) >= keys_.size()) {
                    log("input: cannot release " + c.str() + " (no such key or mouse button)");
                    return;
                }
                keys_[static_cast<size_t>(*k)].release();
                return;
            }
            // Releasing an undefined input does nothing and, unlike a press, does not define it.
            if (auto it = virtuals_.find(c.name); it != virtuals_.end()) {
                it->second.direct.release();
                // An axis may have been moved by setAxis instead of press, so both states are
                // cleared. After setAxis to 0.7, a release brings it to 0 at the next latch unless
                // a bound key is held.
                if (c.kind == InputKind::Axis) it->second.value.pending = 0;
            }
            return;
        case InputLayer::Touch:
            if (c.kind == InputKind::Button) touchButtons_[c.name].release();
            else if (c.kind == InputKind::Key) touchKeys_[std::string(touchKeyName(c.name))].release();
            else if (c.kind == InputKind::MouseButton && c.index >= 0 && c.index < 3) touchMouse_[c.index].release();
            else if (c.kind == InputKind::Axis) touchAxes_[c.name].pending = 0;
            return;
        case InputLayer::Gamepad:
            if (c.kind == InputKind::Button) padButtons_[c.name].release();
            else if (c.kind == InputKind::Axis) padAxes_[c.name].pending = 0;
            return;
    }
}

void InputSystem::setAxis(const InputControl& c, float value) {
    // Checked before onWrite, so unlike a refused press this write leaves no line in a recording.
    if (!std::isfinite(value)) {
        log("input: ignoring a non-finite value for " + c.str());
        return;
    }
    // On a control that is no axis, any nonzero value counts as a press, even -0.2. press and
    // release do their own reporting, so handling this before onWrite keeps it to one line per
    // write.
    if (c.kind != InputKind::Axis) {
        value != 0 ? press(c) : release(c);
        return;
    }
    if (onWrite) onWrite("axis " + c.str() + " " + formatValue(value));
    switch (c.layer) {
        case InputLayer::Engine:
            if (!hasVirtual(c.name)) {
                log("input: defining engine input '" + c.name + "' on first use by " + c.str());
                defineVirtual(c.name);
            }
            virtuals_.find(c.name)->second.value.pending = value;
            return;
        case InputLayer::Touch: touchAxes_[c.name].pending = value; return;
        case InputLayer::Gamepad: padAxes_[c.name].pending = value; return;
    }
}

void InputSystem::beginTouch(int32_t fingerId, Vec2 position) {
    if (onWrite) onWrite(touchLine("touch-begin", fingerId, position));
    // Ended tracks are passed over, so a finger id can be used again at once. If finger 0 ends and
    // begins anew between two frames, the next frame lists both: the old track as Ended, the new
    // one as Began.
    for (TouchTrack& t : tracks_)
        if (t.id == fingerId && !t.ended) {
            log("input: touch " + std::to_string(fingerId) + " began twice; moving it instead");
            t.position = position;
            return;
        }
    tracks_.push_back({fingerId, position, position, true, false});
}

void InputSystem::moveTouch(int32_t fingerId, Vec2 position) {
    if (onWrite) onWrite(touchLine("touch-move", fingerId, position));
    for (TouchTrack& t : tracks_)
        if (t.id == fingerId && !t.ended) {
            // Only the newest position is kept; several moves within a frame merge into one delta
            // at the latch.
            t.position = position;
            return;
        }
    log("input: touch " + std::to_string(fingerId) + " moved without having begun");
}

void InputSystem::endTouch(int32_t fingerId) {
    if (onWrite) onWrite("touch-end " + std::to_string(fingerId));
    for (TouchTrack& t : tracks_)
        if (t.id == fingerId && !t.ended) {
            // The track is marked, not removed, because latchTouches still has to report the Ended
            // phase.
            t.ended = true;
            return;
        }
    log("input: touch " + std::to_string(fingerId) + " ended without having begun");
}

void InputSystem::setMotorSpeeds(float left, float right) {
    // One bad value rejects both speeds. Accepted speeds take effect at once, without waiting for
    // a latch, and are not reported to onWrite.
    if (!std::isfinite(left) || !std::isfinite(right)) {
        log("input: ignoring non-finite gamepad motor speeds");
        return;
    }
    leftMotor_ = left;
    rightMotor_ = right;
}

// --- engine input bindings -------------------------------------------------------

void InputSystem::defineVirtual(std::string name, std::vector<KeyCode> positive, std::vector<KeyCode> negative) {
    // A binding read back from settings may hold any number; only real keys stay bound.
    auto known = [&](std::vector<KeyCode>& keys) {
        // latchVirtuals indexes keys_ with these codes unchecked, so this filter is what keeps it
        // in range. The lambda reads name by reference, so both lists must be filtered before name
        // is moved from below.
        std::erase_if(keys, [&](KeyCode k) {
            if (k != KeyCode::None && static_cast<size_t>(k) < keys_.size()) return false;
            log("input: key code " + std::to_string(static_cast<int>(k)) + " bound to \"" + name +
                "\" is no key; left out");
            return true;
        });
    };
    known(positive);
    known(negative);
    // Defining an existing name again replaces its keys but keeps its pending value and held
    // state.
    Virtual& v = virtuals_[std::move(name)];
    v.positive = std::move(positive);
    v.negative = std::move(negative);
}

bool InputSystem::hasVirtual(std::string_view name) const { return virtuals_.find(name) != virtuals_.end(); }

// --- reading -----------------------------------------------------------------------

const InputSystem::Digital& InputSystem::find(const DigitalMap& m, std::string_view name) {
    // Reading does not insert, so asking for unknown names leaves the map as it was.
    auto it = m.find(name);
    return it == m.end() ? kReleased : it->second;
}

const InputSystem::Digital& InputSystem::keyState(KeyCode k) const {
    auto i = static_cast<size_t>(k);
    if (k == KeyCode::None || i >= keys_.size()) return kReleased;
    return keys_[i];
}

void InputSystem::logOnce(std::string_view key, std::string_view line) const {
    // Readers may ask every frame, so a message is logged once for each key. The key, not the text
    // of the line, decides what counts as a repeat.
    if (reported_.contains(key)) return;
    reported_.emplace(std::string(key), true);
    log(line);
}

const InputSystem::Digital& InputSystem::touchKeyState(std::string_view name) const {
    return find(touchKeys_, touchKeyName(name));
}

const InputSystem::Digital& InputSystem::touchMouseState(int b) const {
    if (b >= 0 && b < 3) return touchMouse_[b];
    logOnce("touch.mouse:" + std::to_string(b),
            "input: the touch controls have mouse buttons 0, 1 and 2, not " + std::to_string(b));
    return kReleased;
}

const InputSystem::Virtual* InputSystem::virtualFor(std::string_view name, const char* what) const {
    auto it = virtuals_.find(name);
    if (it != virtuals_.end()) return &it->second;
    // The key leaves out the kind, so a name read both as an axis and as a button is reported
    // once, with the wording of the first read.
    logOnce("virtual:" + std::string(name),
            "input: no engine " + std::string(what) + " named '" + std::string(name) + "'; it reads as 0");
    return nullptr;
}

float InputSystem::axis(std::string_view name) const {
    const Virtual* v = virtualFor(name, "axis");
    if (!v) return 0;
    // A nonzero written value wins over keys: with 0.3 written and D held, "Horizontal" reads 0.3.
    // Otherwise each side adds at most 1, so D with RightArrow gives 1 and D with A gives 0.
    if (v->value.value != 0) return v->value.value;
    float keys = 0;
    for (KeyCode k : v->positive)
        if (key(k)) {
            keys += 1;
            break;
        }
    for (KeyCode k : v->negative)
        if (key(k)) {
            keys -= 1;
            break;
        }
    // A direct press counts when the keys give nothing or cancel out, and reads as a full 1.
    if (keys == 0 && v->direct.held) keys = 1;
    return keys;
}

bool InputSystem::button(std::string_view name) const {
    // Buttons and axes share one table, so any defined axis can also be read as a button.
    const Virtual* v = virtualFor(name, "button");
    return v && v->held;
}
bool InputSystem::buttonDown(std::string_view name) const {
    const Virtual* v = virtualFor(name, "button");
    return v && wentDown(*v);
}
bool InputSystem::buttonUp(std::string_view name) const {
    const Virtual* v = virtualFor(name, "button");
    return v && wentUp(*v);
}

float InputSystem::touchAxis(std::string_view name) const {
    auto it = touchAxes_.find(name);
    // An unknown touch axis reads 0 without a log line, since these entries appear only once
    // something writes them.
    return it == touchAxes_.end() ? 0 : it->second.value;
}

float InputSystem::padAxis(std::string_view name) const {
    auto it = padAxes_.find(name);
    return it == padAxes_.end() ? 0 : it->second.value;
}

// --- the input phase -----------------------------------------------------------------

void InputSystem::frameBegin() {
    int64_t frame = 0;
    double now = 0;
    if (Engine::exists()) {
        // The frame about to start is numbered one above the current count. Both sources get the
        // same frame number and time.
        frame = Engine::current().clock().frameCount() + 1;
        now = Engine::current().clock().realtimePrecise();
    }
    // The device is fed second, so its value wins when both write the same axis. The latch must
    // come last, or this frame's writes would show one frame late.
    script_.feed(*this, frame, now);
    if (device_) device_->feed(*this, frame, now);
    latch();
}

int64_t InputSystem::runningStep() {
    if (!Engine::exists()) return 0;
    const Clock& c = Engine::current().clock();
    // Outside a fixed step this gives 0, while latch stamps edges with the fixed step count plus
    // one.
    return c.inFixedStep() ? c.fixedStepCount() : 0;
}

void InputSystem::latch() {
    // The edges latched now belong to the next fixed step, whichever frame runs it.
    const int64_t nextStep = Engine::exists() ? Engine::current().clock().fixedStepCount() + 1 : 1;
    anyKey_ = false;
    for (Digital& d : keys_) {
        d.latch(nextStep);
        anyKey_ |= d.held;
    }
    // Publishes this frame's presses and reuses the old list's storage for the next frame. Without
    // the clear, old presses would come back.
    keysDown_.swap(pendingKeysDown_);
    pendingKeysDown_.clear();
    mouse_ = pendingMouse_;
    // Must follow the key loop, because named inputs are worked out from the keys' freshly latched
    // states.
    latchVirtuals(nextStep);
    latchTouches();

    for (auto* m : {&touchButtons_, &touchKeys_, &padButtons_})
        for (auto& [name, d] : *m) d.latch(nextStep);
    for (Digital& d : touchMouse_) d.latch(nextStep);
    // The pending value is kept after copying, so an axis holds its last value until written
    // again. A source that writes movement per frame has to write 0 when movement stops.
    for (auto* m : {&touchAxes_, &padAxes_})
        for (auto& [name, a] : *m) a.value = a.pending;
    padConnected_ = pendingPadConnected_;
}

// A named engine button is held while it is pressed directly, while one of its
// positive keys is held, or while its axis value is past the halfway mark (a
// trigger pulled). Its edges come from that combined state.
void InputSystem::latchVirtuals(int64_t nextStep) {
    for (auto& [name, v] : virtuals_) {
        v.direct.latch(nextStep);
        v.value.value = v.value.pending;
        // Taken before v.held is overwritten below; both edges compare the old state with the new
        // one.
        bool wasHeld = v.held;
        // Exactly 0.5 is not enough, while -0.8 is, since the sign is ignored. Negative keys play
        // no part here: holding A moves the "Horizontal" axis to -1 but does not hold it as a
        // button.
        bool held = v.direct.held || std::fabs(v.value.value) > 0.5f;
        bool anyDown = v.direct.down, anyUp = v.direct.up;
        for (KeyCode k : v.positive) {
            const Digital& d = keys_[static_cast<size_t>(k)];
            held |= d.held;
            anyDown |= d.down;
            anyUp |= d.up;
        }
        v.held = held;
        // A second bound key pressed while the first is held gives no new edge. A tap that arrives
        // with down and up set but nothing held gives both edges in this frame, so it is not lost.
        v.down = !wasHeld && (held || anyDown);
        v.up = !held && (wasHeld || (v.down && anyUp));
        if (v.down) v.downStep = nextStep;
        if (v.up) v.upStep = nextStep;
    }
}

void InputSystem::latchTouches() {
    touches_.clear();
    for (TouchTrack& t : tracks_) {
        Touch out;
        out.fingerId = t.id;
        out.position = t.position;
        // Measured from the position at the previous latch, not from the last move: from (10,10)
        // through (12,10) to (15,10) gives (5,0).
        out.deltaPosition = t.position - t.last;
        // Began is tested first, so a touch does not skip its opening phase even if it has already
        // ended.
        if (t.began) out.phase = TouchPhase::Began;
        else if (t.ended) out.phase = TouchPhase::Ended;
        else out.phase = out.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        t.last = t.position;
        touches_.push_back(out);
        // A touch that began and ended between two frames shows as begun in
        // this frame and as ended in the next.
        if (t.began) t.began = false;
        else if (t.ended) t.gone = true;
    }
    // Removal waits until the loop is done, since erasing inside it would upset the iteration. The
    // Ended entry is already in touches_, so readers see it for this one frame.
    std::erase_if(tracks_, [](const TouchTrack& t) { return t.gone; });
}

}  // namespace engine
