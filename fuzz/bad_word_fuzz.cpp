// The "BadWord" text resource: whatever text ships as the blocked-word list,
// the checker reads it without a crash, no word it keeps is empty or still
// holds a separator (an empty one would block every text), and every word it
// keeps is blocked, alone and inside the list it came from.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/bad_word_test.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

[[noreturn]] void fail(const char* why, const std::string& word) {
    std::fprintf(stderr, "%s: '%s'\n", why, word.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The checker keeps its list for the run: each input is a run of its own.
    engine::Engine eng;
    engine::LogCapture quiet;
    engine::resources().addText("BadWord", text);
    BadWordTest::CreateBadWordTestManager();
    const BadWordTest* self = BadWordTest::instance();
    if (!self) fail("no checker after creating it", "");
    for (const std::string& w : self->BadWordList) {
        if (w.empty()) fail("an empty blocked word", w);
        if (w.find(',') != w.npos || w.find('\n') != w.npos || w.find("\u3001") != w.npos)
            fail("a blocked word holds a separator", w);
        if (!BadWordTest::IsBadWord(w) || !BadWordTest::HaveBadWord(w)) fail("a listed word is not blocked", w);
    }
    if (!self->BadWordList.empty() && !BadWordTest::HaveBadWord(text)) fail("the list itself is not blocked", text);
    if (self->BadWordList.empty() && BadWordTest::HaveBadWord(text)) fail("an empty list blocked a text", text);
    return 0;
}
