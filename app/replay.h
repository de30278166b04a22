// Record and replay. A replay file holds the version, the command line, every
// input the bot, the scenario and the runner gave (frame by frame, before the
// frame it went into), a digest of the game's state after every frame, once
// a second of runtime the described fields that changed since the last time
// with their own digest, and at its end the frame count and the last digest:
//
//   holdout-replay 2
//   version holdout 0.1.0 (1a2b3c4)
//   arg --seed
//   arg 5
//   i 31 press touch.button:Run        input before frame 31
//   c 912 ReStart                      a button pressed before frame 912
//   a 300 set Player/Arcade::Damage.CurrentHealth 0   a scenario action
//   f 60 3e0d5a1c77f2b419              the state after frame 60 (every frame)
//   s 60 Timer/Text.text 00:01         a field as it stood after frame 60
//   g 60 Zombie#3/Arcade::ZombieDie.HP  a field gone since the last digest
//   d 60 9c1f0a22e3b4d5f6              the digest of the fields after frame 60
//   e 3600 51b7c2a90d3e6f18            the end: 3600 frames, the last state
//
// Playing back gives the same input at the same frames and compares the
// state after each; the first frame that differs is reported, with the
// fields that differ at the next frame that recorded them. A file without
// its end, or whose end does not match its records, is damaged (cut short).
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class Recorder {
public:
    /// Opens `path` and writes the header; false (and `error`) if it cannot.
    bool open(const std::string& path, const std::vector<std::string>& args, std::string& error);
    ~Recorder();
    bool active() const { return file_ != nullptr; }

    /// From here until endInputs(), every input write is recorded for frame `frame`.
    void beginInputs(int64_t frame);
    void endInputs();
    /// A button press by object name, for the frame being prepared.
    void click(const std::string& objectName);
    /// A scenario action (set, load), for the frame being prepared.
    void action(const std::string& line);
    /// After frame `frame`: its state's digest, and the changed fields when `fieldsDue`.
    void frameDone(int64_t frame, bool fieldsDue);
    /// The end record after the last frame; a recording without it reads as cut short.
    void finish();

private:
    std::FILE* file_ = nullptr;
    int64_t frame_ = 0;
    int64_t framesDone_ = 0;
    uint64_t lastState_ = 0;
    std::map<std::string, std::string> last_;  // the fields at the last digest
};

class Replay {
public:
    /// Reads a replay; nothing (and `error`) for a file that is not one.
    static std::optional<Replay> load(const std::string& path, std::string& error);

    const std::string& version() const { return version_; }
    /// The recorded command line, only the options that shape the game.
    const std::vector<std::string>& args() const { return args_; }

    /// Gives the recorded input of frame `frame`; call before it.
    void giveInputs(int64_t frame);
    /// After frame `frame`: false once a difference is to be reported, with
    /// `report` naming the first frame that differed and the fields that differ.
    bool check(int64_t frame, std::string& report);
    /// After the last frame played: false, and `report`, for a difference not
    /// reported yet or a frame count other than the recording's.
    bool finish(int64_t framesPlayed, std::string& report);
    int64_t lastFrame() const { return lastFrame_; }

private:
    struct Entry {
        char kind;
        std::string text;
    };
    std::string version_;
    std::vector<std::string> args_;
    std::multimap<int64_t, Entry> inputs_;   // i, c, a
    std::map<int64_t, uint64_t> digests_;   // of the fields, once a second
    std::map<int64_t, uint64_t> states_;    // of the whole state, every frame
    int64_t frames_ = 0;                    // the end record's frame count
    int64_t firstDiffering_ = 0;            // the first frame whose state differed; 0: none yet
    std::multimap<int64_t, std::pair<std::string, std::string>> changes_;
    std::multimap<int64_t, std::string> gone_;  // fields that no longer exist at a digest
    std::map<std::string, std::string> state_;  // recorded fields as of the last checked digest
    int64_t lastFrame_ = 0;
};

}  // namespace holdout
