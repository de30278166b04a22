/*
 * Shows a mail address built from the local part the host answers with. The constructor gives the
 * shared ServiceButton its method names and log lines; enabling runs the base step first and then
 * switches the button off. A later answer becomes the label text unless hideOnRefusal takes it,
 * and onReset uses the same address helper for the placeholder.
 */
#include "bridge/email_manager.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
const bridge::ServiceButtonKind kEmail{
    .registerMethod = "SetEmail",
    .answerMethod = "setEmail",
    .registerPolicy = bridge::BridgeFailurePolicy::NoArguments,
    .objectName = "KX_EmailManager",
    .readyLine = "邮箱检测器已就绪",
    .renameLine = "邮箱管理器名字已重置",
};

std::string address(std::string_view local) {
    // Appended in place: the sum of three temporaries trips a false -Wrestrict of GCC 12 for aarch64.
    std::string a(EmailManager::kLabel);
    a.append(local).append(EmailManager::kMailDomain);
    return a;
}
}  // namespace

EmailManager::EmailManager() : ServiceButton(kEmail) { TestValue = "1234567890"; }

void EmailManager::onEnable() {
    ServiceButton::onEnable();
    if (auto* b = gameObject().get<engine::Button>()) b->setEnabled(false);
}

void EmailManager::answer(std::string_view value) {
    // Must come before the text is built, or the refusal value would appear as an address.
    if (hideOnRefusal(value)) return;
    if (auto* t = EmailNum.get()) t->text = address(value);
}

void EmailManager::onReset() {
    resetName();
    auto& rect = engine::RectTransform::of(gameObject());
    rect.setInsetAndSizeFromParentEdge(engine::RectEdge::Left, 5, 0);
    rect.setInsetAndSizeFromParentEdge(engine::RectEdge::Top, 5, 0);
    // A label that is already assigned keeps its text and styling, so a repeated reset only
    // renames and repositions the object.
    if (EmailNum) return;
    engine::Text* t = gameObject().getInChildren<engine::Text>(true);
    if (!t) return;
    EmailNum = t;
    t->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
    t->text = address(TestValue);
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = engine::TextAnchor::UpperLeft;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    t->fontSize = 20;
    // Checked first so that a label with an outline keeps its own settings and gets no second one.
    if (!t->gameObject().get<engine::Outline>()) {
        auto& o = t->gameObject().add<engine::Outline>();
        o.effectColor = engine::Color::white();
        o.effectDistance = {2, 2};
    }
}
