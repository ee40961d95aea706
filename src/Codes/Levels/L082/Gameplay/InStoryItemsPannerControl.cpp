/*
 * Keeps the scenery endless by shifting the children it collected at the start, and watches its
 * own height for the grandma limit. Update drops dead items, wraps the rest, reports a crossing
 * and then stores the height for the next frame.
 */
#include "Codes/Levels/L082/Gameplay/InStoryItemsPannerControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L082::Gameplay {

using MorvLib::Core::Logger::D;

void InStoryItemsPannerControl::Start() {
    items.clear();
    for (int i = 0; i < transform().childCount(); ++i) items.emplace_back(transform().GetChild(i));
    repeatWidth = rightLimit - leftLimit;
    repeatHeight = upLimit - downLimit;
    // A window of no width (or height) would move an item by nothing, for ever: that direction
    // is not wrapped.
    wrapX_ = repeatWidth > 0;
    wrapY_ = repeatHeight > 0;
    if (!wrapX_)
        D::Err(engine::Format("InStoryItemsPannerControl {0}: rightLimit {1} is not above leftLimit {2}; items are not wrapped sideways",
                              gameObject().name(), rightLimit, leftLimit));
    if (!wrapY_ && !onlyRepeatInX)
        D::Err(engine::Format("InStoryItemsPannerControl {0}: upLimit {1} is not above downLimit {2}; items are not wrapped up and down",
                              gameObject().name(), upLimit, downLimit));
    // Both heights start equal, so the first frame cannot report a crossing.
    currentY = lastY = transform().position().y;
}

void InStoryItemsPannerControl::WrapItem(engine::Transform& item) {
    engine::Vector3 p = item.position();
    const engine::Vector3 before = p;
    // With limits -20 and 40 the width is 60. The loop covers items several windows away: 110 goes
    // to 50, then to -10.
    if (wrapX_) {
        while (p.x > rightLimit) p.x -= repeatWidth;
        while (p.x < leftLimit) p.x += repeatWidth;
    }
    if (!onlyRepeatInX && wrapY_) {
        while (p.y > upLimit) {
            if (useStopRepeat && !(lastY < stopRepeatYLimit.Max)) break;
            p.y -= repeatHeight;
        }
        while (p.y < downLimit) {
            if (useStopRepeat && !(lastY > stopRepeatYLimit.Min)) break;
            p.y += repeatHeight;
        }
    }
    if (p.x != before.x || p.y != before.y) item.SetPosition(p);
}

void InStoryItemsPannerControl::Update() {
    currentY = transform().position().y;
    // This must come before the loop below, which dereferences each item.
    std::erase_if(items, [](const engine::Ref<engine::Transform>& item) { return !item; });
    for (auto& item : items) WrapItem(*item);
    if (useStopRepeat) {
        // One side of the test includes the limit, so resting exactly on it sends nothing again.
        if (currentY <= grandmaAppearYLimit && grandmaAppearYLimit < lastY)
            Send<Container::Command::ReachGrandmaLimitCommand>(true);
        else if (lastY <= grandmaAppearYLimit && grandmaAppearYLimit < currentY)
            Send<Container::Command::ReachGrandmaLimitCommand>(false);
    }
    // Stored last, because the wrapping and the crossing test both need the previous frame's
    // height.
    lastY = currentY;
}

}  // namespace Codes::Levels::L082::Gameplay
