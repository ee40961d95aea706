#pragma once
// BaseThinkingBubble: the parts of a thought cloud that carries an icon, held for level code,
// which reads the icon container and moves icons in and out itself. It has no behaviour of its
// own: the colours and the scale and icon slots are there for the scene and level code.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Bubbles {

class BaseThinkingBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(BaseThinkingBubble)

    engine::Ref<engine::SpriteRenderer> subBubble0;
    engine::Ref<engine::SpriteRenderer> subBubble1;
    engine::Ref<engine::SpriteRenderer> mainBubble;
    engine::Ref<engine::Transform> inBubbleIconContainer;
    engine::Ref<engine::SpriteRenderer> subBubble0Outline;
    engine::Ref<engine::SpriteRenderer> subBubble1Outline;
    engine::Ref<engine::SpriteRenderer> mainBubbleOutline;
    float outlineWidth = 0.3f;
    engine::Color outlineColor;
    engine::Color bubbleColor;
    engine::Vector3 subBubble0Scale;
    engine::Vector3 subBubble1Scale;
    engine::Vector3 mainBubbleScale;
    engine::Vector3 iconContainerScale;
    engine::Ref<engine::GameObject> currentIcon;

    engine::Transform* InBubbleIconContainer() const { return inBubbleIconContainer.get(); }
};

}  // namespace Codes::Levels::Common::Bubbles
