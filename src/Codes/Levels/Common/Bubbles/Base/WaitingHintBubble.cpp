#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"

#include "engine/render/Camera.h"

namespace Codes::Levels::Common::Bubbles::Base {

void WaitingHintBubble::Start() {
    closeInitially = true;
    ThinkingBubble::Start();
}

void WaitingHintBubble::Update() {
    const bool waiting = IsWaitingForPlayer();
    if (waiting == shown_) return;
    shown_ = waiting;
    if (waiting) {
        FaceTheRoom();
        OpenBubbles();
    } else {
        CloseBubbles();
    }
}

void WaitingHintBubble::FaceTheRoom() {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const bool left = camera->WorldToViewportPoint(transform().position()).x > 0.5f;
    if (left == risesLeft_) return;
    risesLeft_ = left;
    for (engine::Transform* part : {subBubble0.get(), subBubbleOutline0.get(), subBubble1.get(), subBubbleOutline1.get(),
                                    mainBubble.get(), mainBubbleOutline.get()}) {
        if (!part) continue;
        engine::Vector3 p = part->localPosition();
        p.x = -p.x;
        part->SetLocalPosition(p);
    }
}

void WaitingHintBubble::OnDestroy() {
    if (bubbleSequence) bubbleSequence.Kill();
}

}  // namespace Codes::Levels::Common::Bubbles::Base
