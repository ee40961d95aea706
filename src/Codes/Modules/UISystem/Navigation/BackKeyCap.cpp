/*
 * Each refresh asks which kind of controls was pressed last and rewrites the text on its own
 * object only when the wanted cap differs, so an unchanged frame costs one comparison.
 */
#include "Codes/Modules/UISystem/Navigation/BackKeyCap.h"

#include <string>

#include "Codes/Modules/UISystem/Navigation/LastInputDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextElement.h"

namespace Codes::Modules::UISystem {

const char* BackKeyCap::CurrentText() {
    return LastInputDevice::LastUsed() == EInputDeviceKind::Gamepad ? kGamepadText : kKeyboardText;
}

void BackKeyCap::Refresh() {
    auto* text = gameObject().GetComponent<engine::TextElement>();
    if (!text) return;
    const char* wanted = CurrentText();
    if (text->text() != wanted) text->SetText(wanted);
}

}  // namespace Codes::Modules::UISystem
