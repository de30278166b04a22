/*
 * Reads and writes values of the running game by name. Watch::parse turns a name into a kind and
 * the object, type and field it needs without looking at the game, so names can be checked before
 * a scene is loaded. read switches on the kind: some values come straight from the engine, others
 * from a component that component() finds and keeps and fieldOf reads through a kept pointer. set
 * goes the same way for the kinds that can be written, and resolves explains a name that finds
 * nothing. snapshot lists the described fields of the world's objects, and digest reduces such a
 * list to one number.
 */
#include "app/watch.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "app/fnv.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/host/logging_host.h"
#include "engine/core/sequence.h"
#include "modes/play_manager.h"
#include "modes/player_health.h"
#include "modes/tags.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOLDOUT_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The test is nested because a compiler without __has_feature
// could not parse it on the same line as the `defined`.
#define HOLDOUT_ASAN_HEAP 1
#endif
#endif
#ifdef HOLDOUT_ASAN_HEAP
// The sanitizer runtime's own count (GCC ships the runtime but not its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace holdout {
namespace {

constexpr size_t kMostNameBytes = 200;

std::string formatNumber(double v) {
    char b[32];
    // Nine significant digits are enough to tell any two 32-bit floats apart; the float nearest
    // 0.1 shows as 0.100000001.
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// A name asked for matches the game's spelling exactly, or adds the namespace
// of the mode that uses a class both modes share ("Arcade::HealthValue") or
// of an engine type ("engine::Text"), or leaves out the namespace of a class
// that lives in a mode's namespace ("Spawning" for Arcade::Spawning,
// "GameManager" for Campaign::GameManager).
bool typeMatches(std::string_view asked, std::string_view actual) {
    if (actual.empty()) return false;  // a component that describes nothing names no type
    if (asked == actual) return true;
    for (std::string_view prefix : {"Arcade::", "Campaign::", "engine::"})
        if (asked.substr(0, prefix.size()) == prefix && asked.substr(prefix.size()) == actual) return true;
    // This direction does not try `engine::`: a type that calls itself "engine::Text" is not found
    // as "Text".
    for (std::string_view mode : {"Arcade::", "Campaign::"})
        if (actual.substr(0, mode.size()) == mode && actual.substr(mode.size()) == asked) return true;
    return false;
}

// The fields refer to the component's own members: Watch::set writes through them and fieldOf
// keeps a pointer taken from them. They are good only as long as the component lives.
engine::Fields fieldsOf(engine::Component& c) {
    engine::Fields f;
    c.describe(f);
    return f;
}

// The first component, on any object of the loaded scenes (hidden ones too),
// that `accept` takes.
template <class Accept>
engine::Component* firstComponent(Accept accept) {
    // As the list is shared by all calls of one instantiation on a thread, `accept` must not start
    // the same search again: that would clear the list being walked.
    thread_local std::vector<engine::GameObject*> objects;  // kept: a watch that has not read yet looks each frame
    objects.clear();
    engine::world().appendAllObjects(objects);
    for (engine::GameObject* o : objects)
        for (const auto& c : o->components())
            if (accept(*o, *c)) return c.get();
    return nullptr;
}

// The runner's host, when it is the one that logs and counts its calls.
const engine::LoggingHost* loggingHost() {
    // The cast gives null for a host of another type, and callers take that as having no log.
    return dynamic_cast<const engine::LoggingHost*>(&engine::HostService::get().host());
}

// The active play scene's own manager and health, in whichever form it
// plays: the Arcade, tutorial and Campaign managers are all a PlayManager.
engine::Component* sceneManager() { return engine::world().findFirst<modes::PlayManager>(true); }
engine::Component* sceneHealth() { return engine::world().findFirst<modes::PlayerHealth>(true); }

// Bytes the program holds on the heap now. Under the address sanitizer freed
// blocks wait in its quarantine, so only its own count tells live from freed.
double heapBytes() {
#ifdef HOLDOUT_ASAN_HEAP
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    // The first figure covers blocks in use inside the allocator's arenas, the second the large
    // blocks that are mapped on their own. Without the second, big buffers would be missing from
    // the sum.
    return static_cast<double>(m.uordblks + m.hblkhd);
#endif
}

// Resident memory in bytes, as the system counts it.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second number in statm is the resident size in pages: 2560 pages of 4096 bytes make
        // 10485760 bytes. If the file cannot be opened or parsed the result is 0, not an absent
        // value.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

Value fieldValue(engine::Component* c, const std::string& field) {
    if (!c) return {};
    const engine::Fields f = fieldsOf(*c);
    // The number is tried first, so a field that can be had in both forms is compared as a number.
    if (auto n = f.number(field)) return Value::of(*n);
    if (auto t = f.get(field)) return Value::ofText(*t);
    return {};
}

}  // namespace

std::string Value::str() const {
    if (!present) return "-";
    return isText ? engine::quoted(text) : formatNumber(number);
}

// Unlike str, leaves an absent value empty and a text without quotes.
std::string Value::cell() const {
    if (!present) return "";
    return isText ? text : formatNumber(number);
}

// The order of the tests decides what a name means: built-in names, then the prefixes, then
// Type.field. `pref.Coins` is therefore a preference and never the field Coins of a type called
// pref. Success says only that the form is right; whether the game has such a value is for found
// and resolves to tell.
std::optional<Watch> Watch::parse(std::string_view name, std::string& error) {
    static const std::map<std::string_view, Kind> builtIns = {
        {"time", Kind::Time},       {"runtime", Kind::Runtime}, {"frame", Kind::Frame},
        {"scene", Kind::Scene},     {"timeScale", Kind::TimeScale}, {"zombies", Kind::Zombies},
        {"objects", Kind::Objects}, {"wave", Kind::Wave},       {"kills", Kind::Kills},
        {"health", Kind::Health},   {"xp", Kind::Xp},           {"components", Kind::Components},
        {"sequences", Kind::Sequences}, {"invokes", Kind::Invokes}, {"heap", Kind::Heap},
        {"rss", Kind::Rss}};
    // Names go into every message about their values: they are kept readable.
    if (name.size() > kMostNameBytes ||
        std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        // Letters beyond ASCII pass the test above: as unsigned their bytes are 0x80 and up,
        // whereas a signed char would make them negative and count them as control characters.
        error = engine::quoted(name) + " is not a watch: a name has at most " + std::to_string(kMostNameBytes) +
                " bytes and no control characters";
        return std::nullopt;
    }
    Watch w;
    w.name_ = std::string(name);
    if (auto it = builtIns.find(name); it != builtIns.end()) {
        w.kind_ = it->second;
        return w;
    }
    // A prefix and the name of what it reads: a preference key, an object, a template.
    struct Prefixed {
        std::string_view prefix;
        Kind kind;
        const char* after;
    };
    for (const Prefixed& p : {Prefixed{"pref.", Kind::Pref, "a preference key"},
                              Prefixed{"shown.", Kind::Shown, "an object name"},
                              Prefixed{"clones.", Kind::Clones, "a template name"},
                              Prefixed{"running.", Kind::Running, "an object name"}}) {
        if (!name.starts_with(p.prefix)) continue;
        if (name.size() == p.prefix.size()) {
            error = engine::quoted(p.prefix) + " needs " + p.after + " after it";
            return std::nullopt;
        }
        // For these kinds field_ holds the key, object or template name, and object_ and type_
        // stay empty.
        w.kind_ = p.kind;
        w.field_ = std::string(name.substr(p.prefix.size()));
        return w;
    }
    if (name.substr(0, 5) == "host.") {
        if (name.size() == 5) {
            error = "\"host.\" needs a host method (or \"last\") after it";
            return std::nullopt;
        }
        w.kind_ = name == "host.last" ? Kind::HostLast : Kind::HostCalls;
        w.field_ = std::string(name.substr(5));
        return w;
    }
    std::string_view rest = name;
    // The first slash ends the object's name, and the last dot after it starts the field:
    // "Player/Arcade::HealthValue.Max" gives the object Player, the type Arcade::HealthValue and
    // the field Max. An object's name may thus contain a dot but no slash.
    const size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        w.object_ = std::string(rest.substr(0, slash));
        rest = rest.substr(slash + 1);
    }
    const size_t dot = rest.rfind('.');
    // Type and field must both have text. A leading slash is refused because an empty object_
    // means any object, which is not what "/Type.field" asks for.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size() || slash == 0) {
        error = engine::quoted(name) +
                " is not a watch: use Type.field, Object/Type.field, or one of time, runtime, frame, scene, "
                "timeScale, zombies, objects, wave, kills, health, xp, components, sequences, invokes, heap, rss, "
                "pref.NAME, shown.NAME, clones.NAME, running.NAME, host.METHOD, host.last";
        return std::nullopt;
    }
    w.type_ = std::string(rest.substr(0, dot));
    w.field_ = std::string(rest.substr(dot + 1));
    return w;
}

engine::Component* Watch::component() {
    // The search runs only while found_ gives nothing, so a watch stays with its component even
    // when another match comes to stand earlier in the world.
    if (engine::Component* c = found_.get()) return c;
    engine::Component* c = nullptr;
    if (kind_ == Kind::Wave || kind_ == Kind::Kills || kind_ == Kind::Xp) c = sceneManager();
    else if (kind_ == Kind::Health) c = sceneHealth();
    else
        c = firstComponent([&](engine::GameObject& o, engine::Component& comp) {
            // The field is part of the match: a component of the right type without it is passed
            // over and the search goes on. It is tested last, since it needs a full description of
            // the component.
            return (object_.empty() || o.name == object_) && typeMatches(type_, comp.typeName()) &&
                   fieldsOf(comp).has(field_);
        });
    found_ = c;
    return c;
}

bool Watch::found() {
    if (kind_ == Kind::HostCalls || kind_ == Kind::HostLast) return loggingHost() != nullptr;
    // The other built-in kinds count as found even when they have nothing to read at the moment,
    // such as wave outside a play scene.
    return kind_ != Kind::Field || component() != nullptr;
}

bool Watch::resolves(std::string& error) {
    if (found()) return true;
    if (kind_ == Kind::HostCalls || kind_ == Kind::HostLast) {
        error = engine::quoted(name_) + ": this run's host keeps no log of its calls";
        return false;
    }
    // Say which part is wrong: the object, the type, or the field.
    bool objectSeen = object_.empty(), typeSeen = false;
    std::string fields;
    // This `accept` takes nothing, so the search visits every component, and the visits record how
    // far the name matched. The fields listed are those of the first component with a matching
    // type.
    firstComponent([&](engine::GameObject& o, engine::Component& c) {
        if (!object_.empty() && o.name != object_) return false;
        objectSeen = true;
        if (typeSeen || !typeMatches(type_, c.typeName())) return false;
        typeSeen = true;
        const engine::Fields described = fieldsOf(c);
        for (const auto& e : described.entries()) {
            if (!fields.empty()) fields += ", ";
            fields += e.name;
        }
        return false;
    });
    const std::string where = object_.empty() ? "" : " on \"" + object_ + "\"";
    if (!objectSeen) error = engine::quoted(name_) + ": no object named \"" + object_ + "\" in the loaded scenes";
    else if (!typeSeen)
        error = engine::quoted(name_) + ": no component of type " + type_ + where + " in the loaded scenes";
    else
        error = engine::quoted(name_) + ": " + type_ + " has no field \"" + field_ + "\" (it has: " +
                (fields.empty() ? "none" : fields) + ")";
    return false;
}

namespace {

/// The timed sequences running on an object's behaviours and what each waits
/// for, "Type: Name: waiting ..." joined by " | " (without the type for a
/// behaviour that names none); empty for none or no object.
std::string runningOn(const engine::GameObject* o) {
    std::string out;
    if (!o) return out;
    const engine::Scheduler& scheduler = engine::Engine::current().scheduler();
    for (const auto& c : o->components()) {
        const auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
        if (!b) continue;
        for (const std::string& line : scheduler.describe(*b)) {
            if (!out.empty()) out += " | ";
            if (!c->typeName().empty()) out.append(c->typeName()).append(": ");
            out += line;
        }
    }
    return out;
}

}  // namespace

Value Watch::fieldOf(engine::Component* c, const std::string& field) {
    if (!c) return {};
    // The pointer in read_ leads into one component and must be taken anew when c is another one.
    // It is kept without the field's name, so a watch must ask for the same field each time, as
    // each kind in read does.
    if (readFrom_.get() != c) {
        readFrom_ = c;
        read_ = fieldsOf(*c).pointer(field);
    }
    if (read_) {
        if (auto* p = std::get_if<int32_t*>(&*read_)) return Value::of(**p);
        if (auto* p = std::get_if<float*>(&*read_)) return Value::of(**p);
        if (auto* p = std::get_if<bool*>(&*read_)) return Value::of(**p ? 1 : 0);
    }
    return fieldValue(c, field);  // texts, as the description formats them
}

Value Watch::read() {
    engine::World& w = engine::world();
    switch (kind_) {
        case Kind::Field: return fieldOf(component(), field_);
        case Kind::Time: return Value::of(engine::time().timePrecise());
        case Kind::Runtime: return Value::of(engine::time().realtimePrecise());
        case Kind::Frame: return Value::of(static_cast<double>(engine::time().frameCount()));
        case Kind::Scene: return Value::ofText(w.activeScene().name());
        case Kind::TimeScale: return Value::of(engine::time().timeScale);
        case Kind::Zombies:
            // The list is a member so that its storage serves the next read; without the clear,
            // the count would grow with every read.
            tagged_.clear();
            w.appendAllWithTag(modes::tags::Zombie, tagged_);
            w.appendAllWithTag(modes::tags::ZombieBoss, tagged_);
            return Value::of(static_cast<double>(tagged_.size()));
        case Kind::Objects: return Value::of(static_cast<double>(w.objectCount()));
        case Kind::Pref: return Value::of(engine::prefs().getInt(field_));
        case Kind::Shown: return Value::of(w.find(field_) ? 1 : 0);
        // A manager without a wave field reads as 0, but with no manager the value stays absent,
        // so that an always-check on wave skips the frame instead of judging a made-up 0.
        case Kind::Wave: {
            engine::Component* m = component();
            Value v = fieldOf(m, "Wavenum");
            return v.present || !m ? v : Value::of(0);  // the tutorial has no waves
        }
        case Kind::Kills: return fieldOf(component(), "KillCount");
        case Kind::Health: return fieldOf(component(), "CurrentHealth");
        case Kind::Xp: return fieldOf(component(), "MaxXP");
        case Kind::HostCalls:
            if (const engine::LoggingHost* h = loggingHost()) return Value::of(h->count(field_));
            return {};
        case Kind::HostLast:
            if (const engine::LoggingHost* h = loggingHost()) return Value::ofText(h->last());
            return {};
        case Kind::Components: {
            size_t n = 0;
            for (engine::GameObject* o : w.allObjects()) n += o->components().size();
            return Value::of(static_cast<double>(n));
        }
        case Kind::Sequences: return Value::of(static_cast<double>(engine::Engine::current().scheduler().size()));
        case Kind::Invokes: return Value::of(static_cast<double>(engine::Engine::current().scheduler().invokeCount()));
        case Kind::Heap: return Value::of(heapBytes());
        case Kind::Rss: return Value::of(residentBytes());
        case Kind::Clones: return Value::of(static_cast<double>(w.cloneCount(field_)));
        case Kind::Running: return Value::ofText(runningOn(w.find(field_)));
    }
    return {};
}

bool Watch::set(std::string_view text, std::string& error) {
    if (kind_ == Kind::TimeScale || kind_ == Kind::Pref) {
        double v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used up: "1.5x" parses as 1.5 but leaves the x, and is refused.
        if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) {
            error = engine::quoted(text) + " is not a number";
            return false;
        }
        if (kind_ == Kind::TimeScale) {
            // 1e39 is a good double but lies beyond the largest float, about 3.4e38, so it is
            // refused before the cast below.
            if (v < 0 || v > std::numeric_limits<float>::max()) {
                error = engine::quoted(text) + " is not a time scale (0 or more)";
                return false;
            }
            engine::time().timeScale = static_cast<float>(v);
            return true;
        }
        // Preferences hold 32-bit whole numbers; anything else would be stored as another value.
        if (v != std::trunc(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            error = engine::quoted(text) +
                    " is not a whole number from -2147483648 to 2147483647, which a preference holds";
            return false;
        }
        // The cast keeps the value: 2.5 differs from its truncated form and 3000000000 exceeds the
        // limit, so both were turned away above.
        engine::prefs().setInt(field_, static_cast<int32_t>(v));
        return true;
    }
    // The play scene's own values are fields of its manager and health.
    std::string field = field_;
    // These field names must stay the same as those in read, or a value would be set in one field
    // and read from another.
    switch (kind_) {
        case Kind::Field: break;
        case Kind::Wave: field = "Wavenum"; break;
        case Kind::Kills: field = "KillCount"; break;
        case Kind::Health: field = "CurrentHealth"; break;
        case Kind::Xp: field = "MaxXP"; break;
        default: error = name_ + " can be read, not set"; return false;
    }
    engine::Component* c = component();
    // The built-in kinds need their own message here, because resolves takes them as found and
    // would return true although nothing was set.
    if (!c && kind_ != Kind::Field) {
        error = name_ + ": the loaded scenes have no play scene to set it in";
        return false;
    }
    // Only Type.field watches get here. component() has just found nothing for them, so resolves
    // fails as well and fills in the error.
    if (!c) return resolves(error);
    engine::Fields f = fieldsOf(*c);
    // Writes into the component itself, so a pointer that fieldOf has kept sees the new value.
    if (!f.set(field, text)) {
        error = name_ + " does not take " + engine::quoted(text);
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> snapshot() {
    std::vector<std::pair<std::string, std::string>> out;
    std::map<std::string, int> seen;
    for (engine::GameObject* o : engine::world().allObjects()) {
        // n counts the earlier objects of this name: three called Zombie become Zombie, Zombie#2
        // and Zombie#3. The numbers follow the world's order of objects, so the same object can
        // bear another number in a later snapshot.
        const int n = seen[o->name]++;
        const std::string object = n == 0 ? o->name : o->name + "#" + std::to_string(n + 1);
        for (const auto& c : o->components()) {
            const engine::Fields f = fieldsOf(*c);
            if (f.entries().empty()) continue;
            const std::string prefix = object + "/" + std::string(c->typeName()) + ".";
            // The names come from f's own entries, which is why the result of get is used without
            // a test.
            for (const auto& e : f.entries()) out.emplace_back(prefix + e.name, *f.get(e.name));
        }
    }
    return out;
}

uint64_t digest(const std::vector<std::pair<std::string, std::string>>& state) {
    Fnv h;
    auto mix = [&](const std::string& s) {
        // The end byte keeps the borders between texts in the hash: without it the pair "ab", "c"
        // would give the same digest as "a", "bc". 0xff does not occur in UTF-8 text.
        constexpr unsigned char kEnd = 0xff;
        h.bytes(s.data(), s.size());
        h.bytes(&kEnd, 1);
    };
    // The hash runs on from pair to pair, so the order of the list matters as well as its content.
    for (const auto& [k, v] : state) {
        mix(k);
        mix(v);
    }
    return h.h;
}

}  // namespace holdout
