#pragma once
// The endless story world: the panner's direct children (taken once, when it starts) are moved
// by whole window widths when their world x leaves [leftLimit, rightLimit], and by window heights
// when their y leaves [downLimit, upLimit] (not with onlyRepeatInX; with useStopRepeat only while
// the panner's height of the frame before lies inside stopRepeatYLimit: otherwise the item stays
// where it is and the frame goes on with the next one). With useStopRepeat the panner also
// reports each crossing of grandmaAppearYLimit by its own height (ReachGrandmaLimitCommand: true
// going down, false coming back up).
//
// A window whose width or height is not positive is refused when the panner starts (an error
// line): that direction is not wrapped. An item destroyed during the level leaves the list.
#include <vector>

#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L082::Gameplay {

class InStoryItemsPannerControl : public Container::InStoryViewController {
public:
    ENGINE_TYPE_NAME(InStoryItemsPannerControl)

    // Scene data (world coordinates).
    float leftLimit = -20;
    float rightLimit = 40;
    float downLimit = -10;
    float upLimit = 50;
    bool useStopRepeat = true;
    bool onlyRepeatInX = false;
    MorvLib::Types::MinMaxFloat stopRepeatYLimit{-100, 100};
    float grandmaAppearYLimit = -150;

    void Start() override;
    void Update() override;

    const std::vector<engine::Ref<engine::Transform>>& Items() const { return items; }

private:
    void WrapItem(engine::Transform& item);
    float repeatWidth = 0;
    float repeatHeight = 0;
    float currentY = 0;
    float lastY = 0;
    bool wrapX_ = true;
    bool wrapY_ = true;
    std::vector<engine::Ref<engine::Transform>> items;
};

}  // namespace Codes::Levels::L082::Gameplay
