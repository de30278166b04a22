// Values quoted in messages: whatever bytes a file or command line holds,
// the message shows them whole, escaped and of a readable length.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

TEST(Quoted, EscapesWhatWouldReachTheTerminalRawAndCutsLongValuesGivingTheirSize) {
    using namespace std::string_literals;
    struct Case {
        std::string text, shown;
    };
    for (const Case& c : {Case{"Timer/Text.text", R"("Timer/Text.text")"},
                          Case{"say \"hi\"\\", R"("say \"hi\"\\")"},
                          Case{"a\0b"s, R"("a\x00b")"},  // a NUL no longer ends the message
                          Case{"\x1b[2Jgone\r\n", R"("\x1b[2Jgone\x0d\n")"},
                          Case{"进入游戏", R"("进入游戏")"},  // the game's own labels stay readable
                          Case{"\xff\xc0\xaf\xed\xa0\x80\xc2\x85", R"("\xff\xc0\xaf\xed\xa0\x80\xc2\x85")"},
                          Case{"\xe8\xbf", R"("\xe8\xbf")"}}) {  // cut short inside a character
        EXPECT_EQ(engine::quoted(c.text), c.shown);
    }
    const std::string huge(100 * 1024 * 1024, 'x');
    const std::string shown = engine::quoted(huge);
    EXPECT_EQ(shown, "\"" + std::string(80, 'x') + "\"... (104857600 bytes)");
    EXPECT_EQ(engine::quoted("进入游戏", 2), "\"进入\"... (12 bytes)");
}

}  // namespace
