// Record and replay. A replay file holds the version, the command line, every
// input the bot, the scenario and the runner gave (frame by frame, before the
// frame it went into), and once a second of runtime a digest of every
// described field with the fields that changed since the last one:
//
//   holdout-replay 1
//   version holdout 0.1.0 (1a2b3c4)
//   arg --seed
//   arg 5
//   i 31 press touch.button:Run        input before frame 31
//   c 912 ReStart                      a button pressed before frame 912
//   a 300 set Player/Arcade::Damage.CurrentHealth 0   a scenario action
//   s 60 Timer/Text.text 00:01         a field as it stood after frame 60
//   g 60 Zombie#3/Arcade::ZombieDie.HP  a field gone since the last digest
//   d 60 9c1f0a22e3b4d5f6              the digest after frame 60
//
// Playing back gives the same input at the same frames and compares the
// digests; the first that differs names the frame and the fields.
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
    /// After frame `frame`: a digest (and the changed fields) when a second of runtime is due.
    void frameDone(int64_t frame, bool digestDue);

private:
    std::FILE* file_ = nullptr;
    int64_t frame_ = 0;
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
    /// After frame `frame`: true when no digest is due or it matches; otherwise
    /// `report` names the frame and the fields that differ.
    bool check(int64_t frame, std::string& report);
    int64_t lastFrame() const { return lastFrame_; }

private:
    struct Entry {
        char kind;
        std::string text;
    };
    std::string version_;
    std::vector<std::string> args_;
    std::multimap<int64_t, Entry> inputs_;   // i, c, a
    std::map<int64_t, uint64_t> digests_;
    std::multimap<int64_t, std::pair<std::string, std::string>> changes_;
    std::multimap<int64_t, std::string> gone_;  // fields that no longer exist at a digest
    std::map<std::string, std::string> state_;  // recorded fields as of the last checked digest
    int64_t lastFrame_ = 0;
};

}  // namespace holdout
