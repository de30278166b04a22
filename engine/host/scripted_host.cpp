/*
 * Answers calls from a table of configured methods and keeps a record of each one. `implement`,
 * `fail` and `unfail` set up the answers, `call` decides the result, records it and then runs the
 * reaction, and the query methods scan that record.
 */
#include "engine/host/scripted_host.h"

#include <algorithm>

namespace engine {

bool ScriptedHost::call(std::string_view method, std::span<const std::string> args) {
    Call c{std::string(method), std::vector<std::string>(args.begin(), args.end()), false};
    auto it = methods_.find(method);
    bool known = implementsAll_ || it != methods_.end();
    // A method without an entry passes, but an entry's arity still binds under `implementAll`:
    // arity 2 called with 3 arguments fails.
    bool arityOk = it == methods_.end() || it->second.arity == kAnyArity ||
                   static_cast<size_t>(it->second.arity) == args.size();
    c.succeeded = known && arityOk && !failing_.contains(method);
    // Recorded before the reaction runs, so calls made by the reaction come later in the list.
    calls_.push_back(c);
    // The reaction may post messages or even reconfigure the host, so it gets
    // its own copy of the call and of the handler.
    if (c.succeeded && it != methods_.end() && it->second.reaction) {
        Reaction r = it->second.reaction;
        r(*this, c);
    }
    return c.succeeded;
}

ScriptedHost& ScriptedHost::implement(std::string method, int arity, Reaction reaction) {
    methods_[std::move(method)] = Method{arity, std::move(reaction)};
    return *this;
}

ScriptedHost& ScriptedHost::fail(std::string method) {
    // Only the key's presence counts. Marks live apart from `methods_`, so implementing a method
    // again does not clear its failure.
    failing_[std::move(method)] = true;
    return *this;
}

ScriptedHost& ScriptedHost::unfail(const std::string& method) {
    failing_.erase(method);
    return *this;
}

std::vector<std::string> ScriptedHost::methods() const {
    std::vector<std::string> out;
    for (auto& c : calls_) out.push_back(c.method);
    return out;
}

std::vector<std::string> ScriptedHost::shown() const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.succeeded) out.push_back(c.method);
    return out;
}

int ScriptedHost::count(std::string_view method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](auto& c) { return c.method == method; }));
}

}  // namespace engine
