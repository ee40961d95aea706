/*
 * Prepares the collider and the resting scale when the item is created, and plays the press
 * animation relative to that scale. Reset is the authoring-time half: it shares the trigger set-up
 * and derives the button name from the object's name.
 */
#include "Codes/Levels/Common/Interactbles/ClickableUIItem.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Interactbles {

using MorvLib::Core::Logger::D;

namespace {
void MakeTrigger(engine::GameObject& go) {
    if (auto* collider = go.GetComponent<engine::Collider2D>()) {
        collider->SetIsTrigger(true);
    } else {
        D::Err("[" + go.name() + "] the clickable item has no 2D collider");
    }
}
}  // namespace

int ClickableUIItem::ButtonIndex() const {
    // Zero counts as a manual index; with -1 the third child gets 2.
    return manualButtonIndex >= 0 ? manualButtonIndex : transform().GetSiblingIndex();
}

void ClickableUIItem::Awake() {
    InteractableItemStatic::Awake();
    restScale = transform().localScale();
    MakeTrigger(gameObject());
}

void ClickableUIItem::OnButtonClick() {
    engine::tween::Kill(transform(), false);
    engine::tween::Scale(transform(), restScale * clickedScaleMultiply, 0.1f);
    // The delay equals the length of the dip, so the spring starts where the dip ends and the
    // whole press takes 0.3 s.
    engine::tween::Scale(transform(), restScale, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack);
}

void ClickableUIItem::Reset() {
    MakeTrigger(gameObject());
    const std::string& name = gameObject().name();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("INT", 0) != 0) return;
    const size_t first = name.find('_');
    if (first == std::string::npos) {
        D::Warning("[" + name + "] a clickable item named INT... needs a \"_\" before its button name");
        return;
    }
    const size_t second = name.find('_', first + 1);
    // For "INT_Send_2" the underscores are at 3 and 8, so four characters from 4 are taken. With
    // "INT_Send" there is no second one and the rest of the name is used.
    buttonName = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace Codes::Levels::Common::Interactbles
