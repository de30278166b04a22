/*
 * Builds the inspector's Dear ImGui windows: one with the tree of scenes and objects, one with the
 * selected object's components. An open inspector walks the live scenes again at each draw, so it
 * keeps little between frames: the selection, the set of characters met so far, and whether the
 * font lags behind that set. Drawing text adds to the set, and the next draw rebuilds the font
 * before its frame starts, so a new character appears one frame late.
 */
#include "engine/window/inspector.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/graphics/gl_program.h"

namespace engine::window {
namespace {

constexpr const char* kInspectorFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kInspectorFontFace = 2;
constexpr float kInspectorFontSize = 16;

// The name a component gives itself, as watches spell it; the compiler's for one that gives none.
std::string typeName(const Component& c) {
    if (!c.typeName().empty()) return std::string(c.typeName());
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && d ? d.get() : mangled;
    // The prefix is eight characters long, so engine::Light shows as Light, while names outside
    // that namespace stay whole.
    if (n.rfind("engine::", 0) == 0) n = n.substr(8);
    return n;
}

}  // namespace

Inspector::Inspector(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no layout file next to the game
    ImGui::StyleColorsDark();
    // The OpenGL backend starts only if the SDL one did. The shader version line has to suit the
    // context, GLES or desktop.
    ready_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL3_Init(
                                 graphics::onGles() ? "#version 300 es" : "#version 330 core");
    if (!ready_) log("window: the inspector cannot start");
    for (uint32_t c = 0x20; c < 0x7F; ++c) codepoints_.insert(c);
}

Inspector::~Inspector() {
    if (ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

bool Inspector::filterEvent(const SDL_Event& e, void* self) {
    auto* in = static_cast<Inspector*>(self);
    if (!in || !in->ready_ || !in->open_) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        // An F1 press is not claimed even while a text field has the keyboard, so the key can
        // still close the inspector.
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard && !(e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1);
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        default: return false;
    }
}

void Inspector::noteText(const std::string& s) {
    // Decode just enough UTF-8 to learn which characters the font must hold.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length. A stray continuation byte counts as one byte, so the
        // loop still moves on.
        const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits. For E4 B8 AD the length is 3 and the mask
        // 0x0F, so cp goes 0x4, 0x138, 0x4E2D.
        uint32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // Control characters below 0x20 and anything past 0xFFFF are left out, and only a
        // character not met before makes the font stale.
        if (cp >= 0x20 && cp <= 0xFFFF && codepoints_.insert(cp).second) fontStale_ = true;
    }
}

// Has to run between frames, since ImGui locks the atlas from NewFrame until the frame ends.
void Inspector::rebuildFont() {
    fontStale_ = false;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    if (!std::filesystem::exists(kInspectorFont)) {
        io.Fonts->AddFontDefault();
    } else {
        // Only the characters on show: the whole CJK range would make an enormous atlas.
        ImFontGlyphRangesBuilder b;
        for (uint32_t c : codepoints_) b.AddChar(static_cast<ImWchar>(c));
        // The atlas keeps only a pointer to the ranges and reads them when it is built, after this
        // block has ended, so they must outlive it.
        static ImVector<ImWchar> ranges;
        ranges.clear();
        b.BuildRanges(&ranges);
        ImFontConfig cfg;
        cfg.FontNo = kInspectorFontFace;
        io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
        io.Fonts->AddFontFromFileTTF(kInspectorFont, kInspectorFontSize, &cfg, ranges.Data);
    }
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void Inspector::objectTree(GameObject& o) {
    noteText(o.name);
    // Only the arrow opens a node on a single click, which leaves a click on the label free to
    // select.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The object's address is the node's ID, so objects that share a name open and close
    // separately.
    const bool expanded = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name.c_str());
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the node just made, so it has to come before the children add items of their
    // own.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &o;
    if (expanded) {
        for (Transform* c : o.transform().children()) objectTree(c->gameObject());
        ImGui::TreePop();
    }
}

void Inspector::fields(GameObject& o) {
    bool active = o.activeSelf();
    if (ImGui::Checkbox("active", &active)) o.setActive(active);
    ImGui::SameLine();
    ImGui::TextUnformatted(o.name.c_str());
    ImGui::Text("tag %s, layer %d", o.tag.c_str(), o.layer);
    Vec3 p = o.transform().localPosition;
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) o.transform().localPosition = p;
    int index = 0;
    for (auto& c : o.components()) {
        // Two components of one type have the same labels, so the index keeps their widgets' IDs
        // apart.
        ImGui::PushID(index++);
        const std::string name = typeName(*c);
        if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = c->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) c->setEnabled(enabled);
            // The component hands out pointers to its fields and the widgets below write through
            // them, so an edit needs no copying back.
            Fields f;
            c->describe(f);
            for (const Fields::Entry& e : f.entries()) {
                const char* label = e.name.c_str();
                std::visit(
                    [&](auto* v) {
                        using T = std::remove_pointer_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, int32_t>) ImGui::InputInt(label, v);
                        else if constexpr (std::is_same_v<T, float>) ImGui::DragFloat(label, v, 0.05f);
                        else if constexpr (std::is_same_v<T, bool>) ImGui::Checkbox(label, v);
                        else if constexpr (std::is_same_v<T, std::string>) {
                            noteText(*v);
                            ImGui::InputText(label, v);
                        } else if constexpr (std::is_same_v<T, Vec3>) ImGui::DragFloat3(label, &v->x, 0.05f);
                    },
                    e.ptr);
            }
            // The behaviour's running sequences and what each waits for.
            if (const auto* b = dynamic_cast<const Behaviour*>(c.get()))
                for (const std::string& line : Engine::current().scheduler().describe(*b))
                    ImGui::TextDisabled("%s", line.c_str());
        }
        ImGui::PopID();
    }
}

void Inspector::draw() {
    if (!ready_ || !open_) return;
    if (fontStale_) rebuildFont();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // No layout is saved, so each run starts from these places: this window ends at x 330 and the
    // next begins at 340.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320, 600), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        for (auto& s : world().scenes()) {
            noteText(s->name());
            if (ImGui::TreeNodeEx(s.get(), ImGuiTreeNodeFlags_DefaultOpen, "%s (%d)", s->name().c_str(), s->buildIndex())) {
                for (GameObject* root : s->rootObjects()) objectTree(*root);
                ImGui::TreePop();
            }
        }
    }
    // End must be called even when Begin returns false, as it does for a collapsed window.
    ImGui::End();
    if (GameObject* o = selected_.get()) {
        ImGui::SetNextWindowPos(ImVec2(340, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(380, 600), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Fields")) fields(*o);
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::window
