/*
 * Answers word queries by plain byte comparison against a list built on demand. Each query runs
 * Prepare, which finds or creates the instance, fetches the source text if none is set, splits it
 * if the list is empty, and returns the instance whose list is scanned. Once the list has entries
 * it is not rebuilt, so a later change to the source text has no effect.
 */
#include "bridge/bad_word_test.h"

#include <algorithm>

#include "bridge/bridge_singleton.h"
#include "bridge/kx_kuo_zhan.h"
#include "engine/core/engine.h"

BadWordTest* BadWordTest::instance() { return bridge::BridgeSingleton<BadWordTest>::Get(); }

void BadWordTest::onCreate() { bridge::BridgeSingleton<BadWordTest>::Claim(*this); }

void BadWordTest::onReset() {
    gameObject().name = "BadWordTestManager";
    KX_KuoZhan::Zero(transform());
    engine::log("敏感词检测器已就绪");
}

std::vector<std::string> BadWordTest::Split(std::string_view text) {
    static constexpr std::string_view kIdeographicComma = "\u3001";
    std::vector<std::string> words;
    std::string piece;
    // Ends the current piece. For "a,b\r\n、c" the calls yield "a", then "b" without its carriage
    // return, then nothing for the empty piece before "、", then "c".
    auto flush = [&] {
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        // An empty entry would be a substring of every text and block them all.
        if (!piece.empty()) words.push_back(piece);
        piece.clear();
    };
    for (size_t i = 0; i < text.size();) {
        // The separator takes several bytes, so it is compared as a whole and skipped by its full
        // size.
        if (text.compare(i, kIdeographicComma.size(), kIdeographicComma) == 0) {
            flush();
            i += kIdeographicComma.size();
        } else if (text[i] == ',' || text[i] == '\n') {
            flush();
            ++i;
        } else {
            piece += text[i++];
        }
    }
    // The last word usually has no separator after it and would be lost without this call.
    flush();
    return words;
}

BadWordTest& BadWordTest::Prepare() {
    BadWordTest* self = instance();
    if (!self) {
        engine::log("敏感词检测器不存在，创建敏感词检测器");
        self = &engine::world().create("GameObject").add<BadWordTest>();
        self->onReset();
    } else {
        engine::log("敏感词检测器已创建");
    }
    if (!self->badWordText) {
        engine::log("没有加载屏蔽词文件");
        if (const std::string* text = engine::resources().text("BadWord")) {
            self->badWordText = *text;
            engine::log("屏蔽词文件加载成功");
        } else {
            // Without a list nothing is blocked; the next query tries the resource again.
            engine::log("屏蔽词文件 BadWord 不存在，不屏蔽任何词");
        }
    } else {
        engine::log("已加载屏蔽词文件");
    }
    // Emptiness stands for "not built yet", so a source made only of separators is split again on
    // every query.
    if (!self->BadWordList.empty()) {
        engine::log("已加载屏蔽词列表");
    } else {
        engine::log("没有加载屏蔽词列表");
        if (self->badWordText) {
            self->BadWordList = Split(*self->badWordText);
            engine::log("屏蔽词列表加载成功");
        }
    }
    return *self;
}

void BadWordTest::CreateBadWordTestManager() { Prepare(); }

bool BadWordTest::HaveBadWord(std::string_view str) {
    const auto& list = Prepare().BadWordList;
    return std::any_of(list.begin(), list.end(), [&](const std::string& w) { return str.find(w) != str.npos; });
}

bool BadWordTest::IsBadWord(std::string_view str) {
    const auto& list = Prepare().BadWordList;
    return std::find(list.begin(), list.end(), str) != list.end();
}

bool BadWordTest::IsNotBadWord(std::string_view str) { return !IsBadWord(str); }
