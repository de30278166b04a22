// An audio mixer asset with exposed float parameters ("Master", "SFX", ...),
// named when the mixer is created. Values are kept for a sound backend;
// headless nothing else reads them.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioMixer {
public:
    AudioMixer(std::string name, std::vector<std::pair<std::string, float>> exposed);

    /// A mixer whose exposed parameters all start at 0.
    static std::shared_ptr<AudioMixer> create(std::string name, std::initializer_list<std::string_view> exposed);

    const std::string& name() const { return name_; }
    /// False (and a log line, once per name) if no parameter is exposed by that name.
    bool setFloat(std::string_view parameter, float value);
    bool getFloat(std::string_view parameter, float& value) const;
    bool hasParameter(std::string_view parameter) const { return find(parameter) != nullptr; }
    const std::vector<std::pair<std::string, float>>& parameters() const { return params_; }

private:
    const std::pair<std::string, float>* find(std::string_view parameter) const;
    void complain(std::string_view parameter) const;
    std::string name_;
    std::vector<std::pair<std::string, float>> params_;
    mutable std::vector<std::string> complained_;
};

}  // namespace engine
