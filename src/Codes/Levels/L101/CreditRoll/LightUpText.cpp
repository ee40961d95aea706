/*
 * Shapes one letter's two text copies and its trigger from a character, then reacts to pressers
 * entering and leaving that trigger. The text and trigger references must be bound, for instance
 * by AutoBind, before InitializeText can use them. Enter and exit share pressCount, so they have
 * to stay paired for the face to come back up.
 */
#include "Codes/Levels/L101/CreditRoll/LightUpText.h"

#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "Codes/Levels/L101/Rock/RockController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L101::CreditRoll {

namespace tween = engine::tween;

void LightUpText::InitializeText(const std::string& character) {
    auto* body = textBody.get();
    auto* depth = textDepth.get();
    if (body) body->SetText(character);
    if (depth) depth->SetText(character);
    if (!body) return;
    // The mesh is rebuilt before the bounds are read; otherwise they could still describe the
    // previous character.
    body->ForceMeshUpdate();
    if (auto* f = textBodyForceUpdate.get()) f->ForceUpdateInEditor();
    if (auto* f = textDepthForceUpdate.get()) f->ForceUpdateInEditor();
    const engine::Bounds b = body->textBounds();
    const engine::Vector3 scale = body->transform().localScale();
    const float minX = b.min().x * scale.x, maxX = b.max().x * scale.x;
    const float minY = b.min().y * scale.y, maxY = b.max().y * scale.y;
    // The trigger is a parallelogram: the bottom edge moves left by the tilt and the top edge
    // right. With x from -0.5 to 0.5 and a tilt of 0.56, the bottom runs from -1.06 to -0.06 and
    // the top from 0.06 to 1.06.
    const float t = triggerTiltAmount;
    if (auto* trigger = textTrigger.get())
        trigger->SetPoints({{minX - t, minY}, {maxX - t, minY}, {maxX + t, maxY}, {minX + t, maxY}});
}

// Looks the children up by exact name; a child that isn't found leaves its two references as they
// were.
void LightUpText::AutoBind() {
    auto& self = gameObject();
    if (auto* child = self.transform().Find("TextBody")) {
        textBody = child->gameObject().GetComponent<engine::WorldText>();
        textBodyForceUpdate = child->gameObject().GetComponent<Common::MegaSpriteForceUpdate>();
    }
    if (auto* child = self.transform().Find("TextDepth")) {
        textDepth = child->gameObject().GetComponent<engine::WorldText>();
        textDepthForceUpdate = child->gameObject().GetComponent<Common::MegaSpriteForceUpdate>();
    }
    textTrigger = self.GetComponent<engine::PolygonCollider2D>();
}

bool LightUpText::IsPresser(const engine::Collider2D& other) {
    auto& go = other.gameObject();
    return go.GetComponent<AdamInCreditRollMainActorController>() || go.GetComponent<Rock::RockPressTriggerDetector>();
}

void LightUpText::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPresser(other)) return;
    if (auto* body = textBody.get()) {
        const float depthY = textDepth ? textDepth->transform().localPosition().y : 0.0f;
        tween::LocalMoveY(body->transform(), depthY, stepDownDuration, false);
        tween::ToColor(*body, lightUpColor, stepDownDuration);
    }
    // Nothing in this class sets this back to false, so a letter counts as lit after its first
    // press.
    isLightedUp = true;
    ++pressCount;
}

void LightUpText::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsPresser(other)) --pressCount;
    // With Adam and the rock both on the letter the count is 2; the first to leave makes it 1 and
    // the face stays down, the second makes it 0. The face returns to local y 0, which therefore
    // has to be its resting height.
    if (pressCount < 1) {
        if (auto* body = textBody.get()) tween::LocalMoveY(body->transform(), 0.0f, popUpDuration, false).SetEase(engine::Ease::OutBack);
    }
}

}  // namespace Codes::Levels::L101::CreditRoll
