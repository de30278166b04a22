// The command line: whatever words a shell hands over (one argument per line
// of the input), parsing gives options inside their ranges or one message
// that says why not, never a crash; and what parsed once parses the same way
// again from the arguments it kept (replays read their options back so).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (!in.empty()) {
        size_t nl = in.find('\n');
        args.emplace_back(in.substr(0, nl));
        in = nl == std::string_view::npos ? std::string_view() : in.substr(nl + 1);
    }
    std::string error;
    auto o = holdout::parseOptions(args, error);
    if (!o) {
        if (error.empty()) fail("a rejected command line gave no message");
        return 0;
    }
    if (!(o->seconds >= 0.001f && o->seconds <= 1e6f)) fail("--seconds outside its range");
    if (!(o->frameTime >= 0.001f && o->frameTime <= 0.25f)) fail("--frame-time outside its range");
    if (!(o->statusEvery >= 0.1f && o->statusEvery <= 1e6f)) fail("--status-every outside its range");
    if (!(o->traceEvery >= 0.0f && o->traceEvery <= 1e6f)) fail("--trace-every outside its range");
    if (o->scene.empty() || o->prefs.empty()) fail("an empty --scene or --prefs was taken");
    if (o->logLevel != "error" && o->logLevel != "warn" && o->logLevel != "info") fail("an unknown --log-level was taken");
    std::string again;
    auto twice = holdout::parseOptions(o->args, again);
    if (!twice || twice->seed != o->seed || twice->scene != o->scene || twice->given != o->given)
        fail("the kept arguments did not parse the same way again");
    return 0;
}
