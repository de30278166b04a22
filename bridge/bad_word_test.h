// The blocked-word service any text input can ask: does a text contain a
// blocked word, is it one, or is it none. A self-creating singleton on
// "BadWordTestManager" that survives scene loads; the list comes from the
// text resource "BadWord" on first use and is kept for the rest of the run.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

class BadWordTest : public engine::Behaviour {
public:
    /// The blocked-word source; loaded from "BadWord" when not set.
    std::optional<std::string> badWordText;
    /// The blocked words, in file order; empty until first built.
    std::vector<std::string> BadWordList;

    /// The live instance, or null.
    static BadWordTest* instance();

    /// The first instance keeps its object across loads; later copies destroy their object.
    void onCreate() override;
    /// Names the object "BadWordTestManager", zeroes its transform and logs "敏感词检测器已就绪".
    void onReset() override;

    /// True when `str` contains any blocked word (case-sensitive).
    static bool HaveBadWord(std::string_view str);
    /// True when `str` is exactly a blocked word.
    static bool IsBadWord(std::string_view str);
    static bool IsNotBadWord(std::string_view str);
    /// Creates the instance and loads the list without asking anything.
    static void CreateBadWordTestManager();

    /// Splits a source at "、", "," and line feeds. Empty pieces carry no word
    /// and are left out, and a carriage return ending a piece is the line
    /// break of a file saved with CR LF, not part of the word.
    static std::vector<std::string> Split(std::string_view text);

private:
    /// The three preparation steps every query runs; returns the ready instance.
    static BadWordTest& Prepare();
};
