/*
 * Checks a word filter that reads its list from the text resource "BadWord". Each test puts the
 * list into a fresh engine's resources, then queries BadWordTest through static calls; the first
 * query creates a manager object, which loads and splits the text. Later queries reuse that list,
 * so the resource has to be in place before the first one. The last test runs the same queries
 * against the registered game content.
 */
#include <gtest/gtest.h>

#include "bridge/bad_word_test.h"
#include "content/content.h"
#include "engine/core/engine.h"

namespace {

struct WordFilter : ::testing::Test {
    engine::Engine eng;
    // Has to run before the first query, since a list already built ignores later text.
    void source(std::string text) { engine::resources().addText("BadWord", std::move(text)); }
};

TEST_F(WordFilter, AnswersForWordsInAndOutOfTheListCaseSensitively) {
    // Two separators are mixed here, the ideographic comma and the ASCII comma, so three words
    // must come out.
    source("坏蛋、spam,笨蛋");
    struct Case {
        const char* text;
        bool have, is;
    } cases[] = {
        {"spam", true, true},          {"buy spam now", true, false}, {"spam!", true, false},
        {"SPAM", false, false},        {"你这个笨蛋", true, false},   {"坏蛋", true, true},
        {"hello", false, false},       {"", false, false},
    };
    // "buy spam now" contains a listed word without being one, so HaveBadWord is true and
    // IsBadWord false; "SPAM" fails both because case counts.
    for (const Case& c : cases) {
        EXPECT_EQ(BadWordTest::HaveBadWord(c.text), c.have) << c.text;
        EXPECT_EQ(BadWordTest::IsBadWord(c.text), c.is) << c.text;
        EXPECT_EQ(BadWordTest::IsNotBadWord(c.text), !c.is) << c.text;
    }
}

TEST_F(WordFilter, AListEndingInALineBreakOrSavedWithCrLfBlocksOnlyItsWords) {
    source("spam\r\nscam\r\n");
    EXPECT_FALSE(BadWordTest::HaveBadWord("hello"));
    EXPECT_FALSE(BadWordTest::IsBadWord(""));
    EXPECT_TRUE(BadWordTest::IsBadWord("spam"));
    EXPECT_TRUE(BadWordTest::IsBadWord("scam"));
    // The exact comparison rules out a stray "\r" and an empty last entry; an empty word would be
    // found inside every text.
    EXPECT_EQ(BadWordTest::instance()->BadWordList, (std::vector<std::string>{"spam", "scam"}));
}

TEST_F(WordFilter, TheFirstQueryCreatesTheManagerAndLoadsOnceLaterOnesReuseIt) {
    source("spam");
    engine::LogCapture log;
    // The answer is ignored; the call is made for the creation and loading it triggers.
    BadWordTest::HaveBadWord("x");
    ASSERT_NE(BadWordTest::instance(), nullptr);
    EXPECT_EQ(BadWordTest::instance()->gameObject().name, "BadWordTestManager");
    for (const char* line : {"敏感词检测器不存在，创建敏感词检测器", "敏感词检测器已就绪", "没有加载屏蔽词文件",
                             "屏蔽词文件加载成功", "没有加载屏蔽词列表", "屏蔽词列表加载成功"})
        EXPECT_EQ(log.count(line), 1) << line;
    // Clearing here makes the counts below cover the second query alone.
    log.clear();
    // A later change of the resource does not reach a list already built.
    source("other");
    EXPECT_TRUE(BadWordTest::IsBadWord("spam"));
    for (const char* line : {"敏感词检测器已创建", "已加载屏蔽词文件", "已加载屏蔽词列表"}) EXPECT_EQ(log.count(line), 1) << line;
    // It survives scene loads.
    engine::world().addScene(4, "GameScene", [](engine::World&, engine::Scene&) {});
    // The pointer is kept to prove that the same object, not a new one, answers after the load.
    BadWordTest* first = BadWordTest::instance();
    engine::world().load(4);
    eng.frame(0.02f);
    EXPECT_EQ(BadWordTest::instance(), first);
}

TEST_F(WordFilter, AMissingResourceBlocksNothingAndSaysSo) {
    engine::LogCapture log;
    EXPECT_FALSE(BadWordTest::HaveBadWord("anything"));
    EXPECT_TRUE(BadWordTest::IsNotBadWord("anything"));
    EXPECT_TRUE(log.contains("BadWord"));
    EXPECT_EQ(log.count("屏蔽词文件加载成功"), 0);
}

TEST_F(WordFilter, TheShippedListBlocksItsWordsAndLetsOrdinaryNamesThrough) {
    content::registerContent(eng);
    const std::string* text = engine::resources().text("BadWord");
    ASSERT_NE(text, nullptr);
    auto words = BadWordTest::Split(*text);
    ASSERT_FALSE(words.empty());
    // Taking the last word here and the first one below shows that both ends of the list survive
    // the split.
    EXPECT_TRUE(BadWordTest::IsBadWord(words.back()));
    EXPECT_TRUE(BadWordTest::HaveBadWord("玩家" + words.front()));
    EXPECT_FALSE(BadWordTest::HaveBadWord("幸存者007"));
}

}  // namespace
