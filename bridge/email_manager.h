// The customer-service mail line of channel builds: registers with the host
// on enable ("SetEmail") and shows the address the host answers with, or
// hides on "-1". Display only: a button on its object is switched off.
#pragma once
#include <string>

#include "bridge/service_button.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class EmailManager : public bridge::ServiceButton {
public:
    /// Shown after the address's local part.
    static constexpr std::string_view kMailDomain = "@holdout.games";
    /// Written before the address.
    static constexpr std::string_view kLabel = "客服邮箱：";

    engine::Ref<engine::Text> EmailNum;

    EmailManager();
    std::string_view typeName() const override { return "EmailManager"; }
    void onEnable() override;
    /// Names the object "KX_EmailManager", places it at the parent's upper
    /// left and styles its label with the placeholder address.
    void onReset() override;
    void setEmail(std::string_view value) { answer(value); }

protected:
    void answer(std::string_view value) override;
};
