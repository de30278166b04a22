// A bare OpenGL ES 3.0 context on an offscreen EGL surface, with no window:
// what a phone's GL surface gives the game, made here through Mesa. Made
// current on the calling thread for its life.
#pragma once
#include <string>

namespace graphics_test {

class GlesContext {
public:
    GlesContext(int width, int height);
    ~GlesContext();
    GlesContext(const GlesContext&) = delete;
    GlesContext& operator=(const GlesContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    /// Why the context could not be made.
    const std::string& error() const { return error_; }

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace graphics_test
