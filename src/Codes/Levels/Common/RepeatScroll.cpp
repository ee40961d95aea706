/*
 * Start sums the widths into the row's length, and Update moves each segment and shifts it by that
 * length once it has passed the boundary on the side it moves towards.
 */
#include "Codes/Levels/Common/RepeatScroll.h"

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common {

void RepeatScroll::Start() {
    for (float w : mapWidthList) totalWidth_ += w;
}

void RepeatScroll::Update() {
    const float step = scrollSpeed * engine::Time::deltaTime();
    for (size_t i = 0; i < mapSegList.size(); ++i) {
        engine::Transform* seg = mapSegList[i].get();
        if (!seg) continue;
        seg->Translate(engine::Vector3(step, 0.0f, 0.0f), true);
        if (i >= mapWidthList.size()) continue;
        const float w = mapWidthList[i];
        engine::Vector3 p = seg->localPosition();
        // Positions are segment centres, hence the half width. With width 20, boundary 100 and a
        // row of 60, a segment at 111 has its left edge at 101 and goes to 51, keeping its
        // overshoot of 1.
        if (scrollSpeed >= 0.0f && p.x - w / 2.0f >= rightBoundary) {
            p.x -= totalWidth_;
            seg->SetLocalPosition(p);
        } else if (scrollSpeed < 0.0f && p.x + w / 2.0f <= leftBoundary) {
            p.x += totalWidth_;
            seg->SetLocalPosition(p);
        }
    }
}

void RepeatScroll::SetScrollSpeed(float speed, float duration, float delay, engine::Ease ease) {
    engine::tween::To([this] { return scrollSpeed; }, [this](float v) { scrollSpeed = v; }, speed, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetTarget(*this);
}

}  // namespace Codes::Levels::Common
