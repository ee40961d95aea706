#pragma once
// LightUpText: one letter of the credit roll lying on the ground. A presser (Adam, or the rock's
// press trigger) that steps on it sinks its face to the depth copy's height and gives it the warm
// light-up colour; when the last presser leaves the face springs back up, keeping the colour.
#include <string>

#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L101::CreditRoll {

class LightUpText : public engine::Component {
public:
    ENGINE_TYPE_NAME(LightUpText)

    engine::Ref<engine::WorldText> textBody;
    engine::Ref<engine::WorldText> textDepth;
    engine::Ref<engine::PolygonCollider2D> textTrigger;
    engine::Ref<Common::MegaSpriteForceUpdate> textBodyForceUpdate;
    engine::Ref<Common::MegaSpriteForceUpdate> textDepthForceUpdate;
    float triggerTiltAmount = 0.56f;
    float stepDownDuration = 0.04f;
    float popUpDuration = 0.1f;
    engine::Color lightUpColor{1.0f, 0.83137256f, 0.47058824f, 1.0f};
    bool isLightedUp = false;
    int pressCount = 0;

    void InitializeText(const std::string& character);
    void AutoBind();
    bool IsLightedUp() const { return isLightedUp; }

    // Whether the collider's object steps on letters: Adam, or the rock's press trigger.
    static bool IsPresser(const engine::Collider2D& other);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L101::CreditRoll
