// Watches: the runner's reader of the game's state by name, through the
// field descriptions the components give (`describe(engine::Fields&)`).
//
//   Arcade::ManagerGame.Wavenum     the first such component in the loaded scenes
//   Timer/Text.text                 the component on the object named "Timer"
//   time runtime frame scene timeScale zombies objects pref.NAME
//   components sequences invokes heap rss clones.NAME   what a long run must keep bounded
//   wave kills health xp            the play scene's own manager (xp: its MaxXP level) and health
//   host.METHOD host.last           calls of a host method so far, and the latest call, as the
//                                   runner's logging host printed it ("ShowPause()")
//   shown.NAME                      whether an object of that name is shown (active in the scene)
//
// A type is the name a component gives itself beside its field description
// (`engine::Component::typeName`): the twins with their namespace (Arcade::,
// Campaign::), engine and helper types without one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace holdout {

/// A value read from the game: a number (bools are 0 and 1) or a text.
struct Value {
    bool present = false;  // false: nothing in the game answers the name now
    bool isText = false;
    double number = 0;
    std::string text;
    static Value of(double v) { return {true, false, v, {}}; }
    static Value ofText(std::string t) { return {true, true, 0, std::move(t)}; }
    /// "3", "0.5", "\"01:01\"", or "-" when absent.
    std::string str() const;
    /// The bare form for trace cells: numbers as numbers, texts unquoted, absent empty.
    std::string cell() const;
};

class Watch {
public:
    /// Reads the name's form; nothing (and `error`) when it is not one.
    static std::optional<Watch> parse(std::string_view name, std::string& error);

    const std::string& name() const { return name_; }
    /// Whether the loaded scenes have what the name reads; otherwise `error` says why.
    bool resolves(std::string& error);
    /// The same answer, without working out why not.
    bool found();
    Value read();
    /// Writes a field, the time scale or a preference from text; false (and `error`) when it cannot.
    bool set(std::string_view text, std::string& error);

private:
    enum class Kind : uint8_t {
        Field, Time, Runtime, Frame, Scene, TimeScale, Zombies, Objects, Pref, Wave, Kills, Health, Xp, HostCalls, HostLast,
        Shown, Components, Sequences, Invokes, Heap, Rss, Clones, Running
    };
    engine::Component* component();  // the component a field watch reads, found once and kept by handle
    /// A field of `c`: numbers straight from where it lives once it has been found there.
    Value fieldOf(engine::Component* c, const std::string& field);
    std::string name_;
    Kind kind_ = Kind::Field;
    // Field: [object/]type.field; Pref: the key; HostCalls: the method; Shown, Running: the object; Clones: the template
    std::string object_, type_, field_;
    engine::Ref<engine::Component> found_;
    engine::Ref<engine::Component> readFrom_;  // whose field `read_` points at
    std::optional<engine::Fields::Ptr> read_;
    std::vector<engine::GameObject*> tagged_;  // kept for counting zombies
};

/// Every described field of every component in the loaded scenes, as
/// ("Object/Type.field", value) in the world's order; objects that share a
/// name carry "#n" from the second on. What replays compare.
std::vector<std::pair<std::string, std::string>> snapshot();

/// A 64-bit digest of a snapshot.
uint64_t digest(const std::vector<std::pair<std::string, std::string>>& state);

}  // namespace holdout
