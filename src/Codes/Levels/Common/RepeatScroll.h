#pragma once
// RepeatScroll: a row of background segments scrolling sideways without end. Each frame every
// segment moves along its own x axis by scrollSpeed x the frame time; moving right, a segment
// whose left edge reaches rightBoundary jumps back by the row's total width, moving left (a
// negative speed), one whose right edge reaches leftBoundary jumps forward by it. A segment
// without a width entry moves but is never wrapped. SetScrollSpeed changes the speed smoothly
// (the tween runs on while the component is disabled; a new one does not stop an older one).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::Common {

class RepeatScroll : public engine::Component {
public:
    ENGINE_TYPE_NAME(RepeatScroll)

    std::vector<engine::Ref<engine::Transform>> mapSegList;
    std::vector<float> mapWidthList;
    float leftBoundary = -100.0f;
    float rightBoundary = 100.0f;
    float scrollSpeed = 5.0f;

    void SetScrollSpeed(float speed, float duration, float delay, engine::Ease ease);

    float totalWidth() const { return totalWidth_; }

    void Start() override;
    void Update() override;

private:
    float totalWidth_ = 0.0f;
};

}  // namespace Codes::Levels::Common
