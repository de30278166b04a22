// A host for tests: it records every call, implements only the methods it is
// told to (each with its argument count), can be made to fail a method, and
// can answer a call by posting messages, the way a real host answers a
// rewarded video or a settings query.
#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host.h"

namespace engine {

class ScriptedHost : public Host {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool succeeded = false;
        bool operator==(const Call&) const = default;
    };
    /// What the host does when an implemented method is called.
    using Reaction = std::function<void(ScriptedHost&, const Call&)>;

    /// Any number of arguments.
    static constexpr int kAnyArity = -1;

    bool call(std::string_view method, std::span<const std::string> args) override;

    /// Implements `method` for calls with exactly `arity` arguments (or any).
    ScriptedHost& implement(std::string method, int arity = kAnyArity, Reaction reaction = {});
    /// Implements every method, with any number of arguments.
    ScriptedHost& implementAll() {
        implementsAll_ = true;
        return *this;
    }
    /// Makes an implemented method fail from now on, as a host exception would.
    ScriptedHost& fail(std::string method);
    ScriptedHost& unfail(const std::string& method);

    /// Every call made, in order, including failed ones.
    const std::vector<Call>& calls() const { return calls_; }
    /// Method names of the calls made, in order.
    std::vector<std::string> methods() const;
    /// Method names of the calls that succeeded, in order.
    std::vector<std::string> shown() const;
    int count(std::string_view method) const;
    void clearCalls() { calls_.clear(); }

private:
    struct Method {
        int arity = kAnyArity;
        Reaction reaction;
    };
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, bool, std::less<>> failing_;
    std::vector<Call> calls_;
    bool implementsAll_ = false;
};

}  // namespace engine
