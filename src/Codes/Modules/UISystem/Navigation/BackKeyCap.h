#pragma once
// BackKeyCap: the key cap a menu's Return item shows while it is selected (the back key's first
// press selects Return, the second goes back), so the player sees which key goes back. It sits on
// the cap's text and names the back key of the controls pressed last (LastInputDevice): "Esc"
// for the keyboard (also before anything was pressed), "B" (the east button) for a gamepad,
// written again whenever that changes.
#include "engine/scene/Component.h"

namespace Codes::Modules::UISystem {

class BackKeyCap : public engine::Component {
public:
    ENGINE_TYPE_NAME(BackKeyCap)
    static constexpr const char* kKeyboardText = "Esc";
    static constexpr const char* kGamepadText = "B";

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    // The text the cap shows now.
    static const char* CurrentText();

private:
    void Refresh();
};

}  // namespace Codes::Modules::UISystem
