#pragma once
// The sky of L098: from its start it fades the sky sprite from its colour to sunsetColor over
// sunsetTime and then (FadeToDusk) to duskColor over duskTime, both linear, whatever the flow's
// state.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L098::Container::ViewController {

class SkyColorFader : public engine::Component {
public:
    ENGINE_TYPE_NAME(SkyColorFader)

    engine::Ref<engine::SpriteRenderer> skyRenderer;
    float sunsetTime = 40.0f;
    float duskTime = 10.0f;
    engine::Color sunsetColor;
    engine::Color duskColor;

    void Start() override;
    void FadeToDusk();
};

}  // namespace Codes::Levels::L098::Container::ViewController
