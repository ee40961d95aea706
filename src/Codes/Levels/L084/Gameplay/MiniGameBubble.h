#pragma once
// One thought bubble of the midlife crisis: a chain of two small sub-bubbles and the main bubble
// (where a minigame is seen), each with an outline outlineWidth larger in x and y. The chain
// starts collapsed (the open scales are the scene's, read at start). OpenBubbles grows the first
// sub-bubble at once, the second chainOpenBubbleTweenDelay later and the main bubble twice that
// later (OutBack, openBubbleTweenTime each); CloseBubbles shrinks them in the reverse order,
// chainCloseBubbleTweenDelay apart (OutQuad, closeBubbleTweenTime each). A call cancels the
// delayed steps of the call before; a running tween goes on until a new step on its transform.
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L084::Gameplay {

class MiniGameBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(MiniGameBubble)

    // Scene data.
    engine::Ref<engine::Transform> subBubble0;
    engine::Ref<engine::Transform> subBubble1;
    engine::Ref<engine::Transform> mainBubble;
    engine::Ref<engine::Transform> subBubbleOutline0;
    engine::Ref<engine::Transform> subBubbleOutline1;
    engine::Ref<engine::Transform> mainBubbleOutline;
    float outlineWidth = 0.3f;
    float openBubbleTweenTime = 0.3f;
    float chainOpenBubbleTweenDelay = 0.2f;
    float closeBubbleTweenTime = 0.5f;
    float chainCloseBubbleTweenDelay = 0.4f;
    // Run time.
    bool open = false;
    engine::Vector3 subBubble0Scale{1, 1, 1};
    engine::Vector3 subBubble1Scale{1, 1, 1};
    engine::Vector3 mainBubbleScale{1, 1, 1};
    engine::Vector3 outlineOffset{0, 0, 0};
    TesskUtil::Core::FluentExt::RxTimerInfo chainTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo openChainTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo closeChainTimer;

    void Start() override;
    void OpenBubbles();
    void CloseBubbles();
    void OpenSubBubble1();
    void OpenMainBubble();
    void CloseSubBubble1();
    void CloseSubBubble0();

private:
    void ScaleBubbleTo(engine::Ref<engine::Transform>& t, const engine::Vector3& scale);
    void CollapseBubble(engine::Ref<engine::Transform>& t);
    void DisposeTimers();
    bool started_ = false;
};

}  // namespace Codes::Levels::L084::Gameplay
