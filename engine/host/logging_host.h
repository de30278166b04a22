// A host for the runner: it implements every method and prints each call as
// one line, `host: Method("arg1", "arg2")`, so a headless run shows which
// adverts and pages the game asked for. It also counts the calls by method,
// so a scenario can check which placements a run made.
#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/host.h"

namespace engine {

class LoggingHost : public Host {
public:
    using Sink = std::function<void(std::string_view line)>;
    /// Lines go to the engine log unless another sink is given.
    explicit LoggingHost(Sink sink = {});

    bool call(std::string_view method, std::span<const std::string> args) override;

    /// The line printed for a call.
    static std::string format(std::string_view method, std::span<const std::string> args);

    /// Calls of `method` so far.
    int count(std::string_view method) const;
    /// The latest call as printed, without the "host: " in front; empty before the first.
    const std::string& last() const { return last_; }

private:
    Sink sink_;
    std::map<std::string, int, std::less<>> counts_;
    std::string last_;
};

}  // namespace engine
