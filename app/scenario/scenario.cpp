/*
 * Turns the text of a scenario into a Scenario, or into an error that begins with the number of
 * the first bad line. A line loses its # comment, is split into words and is sent by its first
 * word to the timeline (at, every), the whens, the always checks or the defaults. The parsers
 * below that share one word list and take the index to start from, so one action grammar serves
 * at, every and when. Watch names and default values are tried out during parsing, but kept as
 * text. The timeline is sorted by time once the last line is read.
 */
#include "app/scenario/scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/options.h"
#include "app/watch.h"
#include "engine/core/log.h"
#include "engine/input/key_code.h"

namespace holdout {
namespace {

// `quoted` must outlive the split because a check treats 5 as a number and "5" as text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words split at blanks; a "quoted text" is one word and may hold blanks.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank, so lines ending in CR LF leave no stray character
        // on their last word.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A quote opens a quoted text only at the start of a word; further in, it is an ordinary
        // character. There is no escape, so a quoted text cannot hold a quote itself.
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quoted text is not closed";
                return false;
            }
            // An empty pair of quotes still gives a word, with empty text and `quoted` set.
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        out.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return true;
}

// The whole word must be used up, so "1.5x" fails. from_chars also reads "inf" and "nan", which
// isfinite then turns away.
bool number(const std::string& t, double& out) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc{} && r.ptr == t.data() + t.size() && std::isfinite(out);
}

// Takes 0, 1 or 2 only, the button numbers that controlsOf accepts after a mouse prefix.
bool wholeNumber(std::string_view t, int& out) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc{} && r.ptr == t.data() + t.size() && out >= 0 && out <= 2;
}

// INPUT -> the controls it presses. `axis` tells whether it names an axis.
bool controlsOf(const std::string& input, std::vector<engine::InputControl>& out, bool& axis, std::string& error) {
    using engine::InputControl;
    // Matches at the start of `input` only and refuses a bare prefix, so "key." with no name ends
    // in the error below.
    auto after = [&](std::string_view prefix, std::string& rest) {
        if (input.rfind(prefix, 0) != 0 || input.size() == prefix.size()) return false;
        rest = input.substr(prefix.size());
        return true;
    };
    std::string rest;
    int button = 0;
    axis = false;
    // Longer prefixes come before the shorter ones they contain: were "axis." tried first,
    // "axis.touch.X" would become a plain axis called "touch.X".
    if (after("axis.touch.", rest)) out.push_back(InputControl::touchAxis(rest)), axis = true;
    else if (after("axis.pad.", rest)) out.push_back(InputControl::padAxis(rest)), axis = true;
    else if (after("axis.", rest)) out.push_back(InputControl::axis(rest)), axis = true;
    else if (after("touch.mouse.", rest) && wholeNumber(rest, button)) out.push_back(InputControl::touchMouse(button));
    else if (after("touch.", rest)) {
        // A touch control is a button or a key by name; a player presses
        // whichever the screen shows, so both are pressed.
        out.push_back(InputControl::touchButton(rest));
        out.push_back(InputControl::touchKey(rest));
    } else if (after("mouse.", rest) && wholeNumber(rest, button)) out.push_back(InputControl::mouse(button));
    else if (after("key.", rest)) {
        // A key name is resolved here and a wrong one fails the parse; touch, pad and axis names
        // are passed on unchecked.
        auto k = engine::keyFromName(rest);
        if (!k) {
            error = engine::quoted(rest) + " is not a key name";
            return false;
        }
        out.push_back(InputControl::keyboard(*k));
    } else if (after("pad.", rest)) out.push_back(InputControl::padButton(rest));
    else {
        error = engine::quoted(input) +
                " is not an input: use touch.NAME, touch.mouse.N, key.NAME, mouse.N, pad.NAME, axis.touch.NAME, "
                "axis.pad.NAME or axis.NAME";
        return false;
    }
    return true;
}

// The check must be the last thing in `t`: for "always W < 5", `from` is 1 and the size must be 4.
// A caller with more words after the check has to pass a copy that ends with it.
bool parseCheck(const std::vector<Token>& t, size_t from, Check& c, std::string& error) {
    if (t.size() != from + 3) {
        error = "a check is WATCH OP VALUE";
        return false;
    }
    if (t[from].quoted) {
        error = "a watch name is not quoted";
        return false;
    }
    // Parsed only to learn whether the name is good; the result is dropped and the text is kept.
    if (!Watch::parse(t[from].text, error)) return false;
    c.watch = t[from].text;
    static const std::pair<const char*, Check::Op> ops[] = {{"==", Check::Op::Eq}, {"!=", Check::Op::Ne},
                                                            {"<", Check::Op::Lt},  {"<=", Check::Op::Le},
                                                            {">", Check::Op::Gt},  {">=", Check::Op::Ge}};
    const auto op = std::find_if(std::begin(ops), std::end(ops), [&](auto& o) { return t[from + 1].text == o.first; });
    if (op == std::end(ops) || t[from + 1].quoted) {
        error = engine::quoted(t[from + 1].text) + " is not one of == != < <= > >=";
        return false;
    }
    c.op = op->second;
    const Token& v = t[from + 2];
    // The form of the value picks the kind of comparison: a quoted one sets `textValue`, while
    // bare true and false become the numbers 1 and 0.
    if (v.quoted) {
        c.textValue = true;
        c.text = v.text;
    } else if (v.text == "true" || v.text == "false") {
        c.number = v.text == "true" ? 1 : 0;
    } else if (!number(v.text, c.number)) {
        error = engine::quoted(v.text) + " is not a number, true, false or a \"quoted text\"";
        return false;
    }
    // Rebuilt from the words, so it has single blanks however the line was spaced.
    c.source = c.watch + " " + t[from + 1].text + " " + (v.quoted ? engine::quoted(v.text) : v.text);
    return true;
}

// `finger N down|move|tap X Y` or `finger N up` from the words t[v] on.
bool parseFinger(const std::vector<Token>& t, size_t v, Action& a, std::string& error) {
    a.kind = Action::Kind::Finger;
    double id = 0;
    // The size test comes first because t[v + 1] and t[v + 2] are read after it. The floor
    // comparison refuses 1.5, and the limit of 1e9 keeps the cast to int32_t in range; negative
    // ids pass.
    if (t.size() < v + 3 || !number(t[v + 1].text, id) || id != std::floor(id) || std::fabs(id) > 1e9) {
        error = "finger takes a whole-number id, then down, move, tap X Y or up";
        return false;
    }
    a.finger = static_cast<int32_t>(id);
    const std::string& how = t[v + 2].text;
    static const std::pair<const char*, Action::FingerMove> moves[] = {{"down", Action::FingerMove::Down},
                                                                       {"move", Action::FingerMove::Move},
                                                                       {"up", Action::FingerMove::Up},
                                                                       {"tap", Action::FingerMove::Tap}};
    const auto m = std::find_if(std::begin(moves), std::end(moves), [&](auto& e) { return how == e.first; });
    if (m == std::end(moves)) {
        error = "\"" + how + "\" is not one of down, move, up, tap";
        return false;
    }
    a.fingerMove = m->second;
    if (a.fingerMove == Action::FingerMove::Up) {
        if (t.size() == v + 3) return true;
        error = "finger N up takes nothing more";
        return false;
    }
    double x = 0, y = 0;
    // In "at 2 finger 1 down 960 540" the verb is at v = 2 and there are 7 words, which is v + 5.
    // The point is not tested against the screen's bounds.
    if (t.size() != v + 5 || !number(t[v + 3].text, x) || !number(t[v + 4].text, y)) {
        error = "finger N " + how + " takes X Y, a point of the 1920 x 1080 screen from its lower-left corner";
        return false;
    }
    a.point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// One action from the words t[v] on (its verb first); `a.line` is set already.
bool parseAction(const std::vector<Token>& t, size_t v, Action& a, std::string& error) {
    const std::string& verb = t[v].text;
    // Holds when exactly one word follows the verb; otherwise it fills `error`, so callers can
    // just return false.
    auto one = [&](const char* what) {
        if (t.size() == v + 2) return true;
        error = verb + " takes " + what;
        return false;
    };
    if (verb == "press" || verb == "release" || verb == "tap") {
        a.kind = verb == "press" ? Action::Kind::Press : verb == "release" ? Action::Kind::Release : Action::Kind::Tap;
        if (t.size() < v + 2) {
            error = verb + " needs an input";
            return false;
        }
        bool axis = false;
        if (!controlsOf(t[v + 1].text, a.controls, axis, error)) return false;
        // Only the press of an axis carries a value: "at 1 press axis.X -0.5" has v = 2 and 5
        // words. The release of an axis falls through to the one-input test at the end.
        if (axis && a.kind == Action::Kind::Press) {
            double value = 0;
            if (t.size() != v + 3 || !number(t[v + 2].text, value)) {
                error = "press " + t[v + 1].text + " needs the axis value after it";
                return false;
            }
            a.value = static_cast<float>(value);
            return true;
        }
        if (axis && a.kind == Action::Kind::Tap) {
            error = "an axis is held with press and let go with release, not tapped";
            return false;
        }
        return one("one input");
    }
    if (verb == "click" || verb == "load") {
        a.kind = verb == "click" ? Action::Kind::Click : Action::Kind::Load;
        if (!one(verb == "click" ? "one object name" : "one scene index or name")) return false;
        // Kept as written; whether such an object or scene exists is not tested during parsing.
        a.target = t[v + 1].text;
        return true;
    }
    if (verb == "finger") return parseFinger(t, v, a, error);
    if (verb == "set") {
        a.kind = Action::Kind::Set;
        if (t.size() != v + 3) {
            error = "set takes WATCH VALUE";
            return false;
        }
        if (!Watch::parse(t[v + 1].text, error)) return false;
        a.target = t[v + 1].text;
        // The value is a single word, so one with blanks must be quoted, and the quotes are gone
        // by now. It is not tried against the watch here.
        a.text = t[v + 2].text;
        return true;
    }
    if (verb == "expect") {
        a.kind = Action::Kind::Expect;
        // The check carries its own line number, copied from the action, which is why `a.line`
        // must be set before this call.
        a.check.line = a.line;
        return parseCheck(t, v + 1, a.check, error);
    }
    error = engine::quoted(verb) + " is not an action: use press, release, tap, click, finger, set, load or expect";
    return false;
}

// A time in seconds at t[i].
bool timeAt(const std::vector<Token>& t, size_t i, double& out, std::string& error) {
    // A missing word fails the size test before it is read, and the error then shows an empty
    // text.
    if (i < t.size() && number(t[i].text, out) && out >= 0) return true;
    error = engine::quoted(i < t.size() ? t[i].text : std::string()) + " is not a time in seconds";
    return false;
}

// A repeat gives no more actions than this, so that a slip of the pen cannot fill the memory.
constexpr double kMostRepeats = 100000;

// `t` must hold at least one word. `s` is changed only after the whole line has parsed, so a
// failing line adds nothing to it.
bool parseLine(const std::vector<Token>& t, int line, Scenario& s, std::string& error) {
    const std::string& word = t[0].text;
    if (word == "at") {
        Action a;
        a.line = line;
        if (t.size() < 3) {
            error = "at needs a time and an action";
            return false;
        }
        if (!timeAt(t, 1, a.at, error) || !parseAction(t, 2, a, error)) return false;
        s.timeline.push_back(std::move(a));
        return true;
    }
    if (word == "every") {
        // every S from T to T2 ACTION: the action at T, T + S, ... up to T2.
        double step = 0, from = 0, to = 0;
        // Seven words are the least that hold an action: in "every 0.5 from 1 to 3 ACTION" the
        // verb is t[6].
        if (t.size() < 7 || t[2].text != "from" || t[4].text != "to") {
            error = "every takes SECONDS from TIME to TIME and an action";
            return false;
        }
        if (!timeAt(t, 1, step, error) || !timeAt(t, 3, from, error) || !timeAt(t, 5, to, error)) return false;
        // Refusing a zero step also guards the divisions below. A span with equal ends is allowed
        // and gives one action.
        if (step <= 0 || to < from) {
            error = "every needs a step above 0 and a span that does not end before it begins";
            return false;
        }
        // Compared as a double, before the cast to a whole number, so a huge quotient cannot
        // overflow. The limit itself is refused because the action at `from` adds one to the
        // count.
        if ((to - from) / step >= kMostRepeats) {
            error = "every would repeat its action more than " + std::to_string(static_cast<int>(kMostRepeats)) +
                    " times";
            return false;
        }
        Action a;
        a.line = line;
        if (!parseAction(t, 6, a, error)) return false;
        // Counted, not summed, so that the last time is not lost to rounding.
        const auto times = static_cast<int64_t>(std::floor((to - from) / step + 1e-9)) + 1;
        for (int64_t k = 0; k < times; ++k) {
            a.at = from + static_cast<double>(k) * step;
            // Copied, not moved, because the next round uses `a` again with a new time.
            s.timeline.push_back(a);
        }
        return true;
    }
    if (word == "when") {
        // when WATCH OP VALUE ACTION: the action once, in the frame after the check first holds.
        Action a;
        a.line = line;
        if (t.size() < 5) {
            error = "when takes a check (WATCH OP VALUE) and an action";
            return false;
        }
        // The three words of the check are copied out because parseCheck accepts nothing after the
        // value, and here the action follows.
        const std::vector<Token> condition(t.begin() + 1, t.begin() + 4);
        if (!parseCheck(condition, 0, a.condition, error) || !parseAction(t, 4, a, error)) return false;
        a.condition.line = line;
        s.whens.push_back(std::move(a));
        return true;
    }
    if (word == "always") {
        Check c;
        c.line = line;
        if (!parseCheck(t, 1, c, error)) return false;
        s.always.push_back(std::move(c));
        return true;
    }
    if (isDefaultName(word)) {
        if (t.size() != 2) {
            error = word + " takes one value";
            return false;
        }
        // The value is applied to throwaway options just to find out whether it is valid; what is
        // stored is the name, the text and the line.
        RunOptions trial;
        if (!applyDefault(trial, word, t[1].text, error)) return false;
        s.defaults.push_back({word, t[1].text, line});
        return true;
    }
    error = engine::quoted(word) +
            " is not a statement: use seed, scene, seconds, bot, prefs, graphics-memory, frame-time, at, every, "
            "when or always";
    return false;
}

}  // namespace

bool Scenario::usesFingers() const {
    auto finger = [](const Action& a) { return a.kind == Action::Kind::Finger; };
    return std::any_of(timeline.begin(), timeline.end(), finger) || std::any_of(whens.begin(), whens.end(), finger);
}

// Lists a watch once for each use, with the line that uses it, so names can repeat: a "set" under
// every appears once per repeat. The condition of a when is listed in addition to the watch of its
// action.
std::vector<std::pair<std::string, int>> Scenario::watchNames() const {
    std::vector<std::pair<std::string, int>> out;
    for (const Action& a : timeline) {
        if (a.kind == Action::Kind::Set) out.emplace_back(a.target, a.line);
        if (a.kind == Action::Kind::Expect) out.emplace_back(a.check.watch, a.line);
    }
    for (const Action& a : whens) {
        out.emplace_back(a.condition.watch, a.line);
        if (a.kind == Action::Kind::Set) out.emplace_back(a.target, a.line);
        if (a.kind == Action::Kind::Expect) out.emplace_back(a.check.watch, a.line);
    }
    for (const Check& c : always) out.emplace_back(c.watch, c.line);
    return out;
}

std::optional<Scenario> parseScenario(std::string_view text, std::string& error) {
    Scenario s;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number matches the line in the text.
        ++number;
        // A # starts a comment, except inside a quoted text.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::vector<Token> tokens;
        std::string why;
        // A line left with no words is skipped, which keeps parseLine from reading t[0] of an
        // empty list.
        if (!tokenize(line, tokens, why) || (!tokens.empty() && !parseLine(tokens, number, s, why))) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
    }
    // Stable, so actions with equal times keep the order they were written in: lines at 2, 1 and 2
    // come out as the second, the first, then the third.
    std::stable_sort(s.timeline.begin(), s.timeline.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
    return s;
}

}  // namespace holdout
