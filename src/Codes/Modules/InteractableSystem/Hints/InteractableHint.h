#pragma once
// Item hints: a marker shown while the actor is in reach of the item.
//
// InteractableHint makes its marker from the hint data's template on the first show, as a child
// of its own transform (the copy keeps the template's own local rotation and scale, whatever the
// scale of the item it is shown on), and then only places it at local (0, 0, 0) and activates it
// (show) or deactivates it (hide). The hint data is the asset the resource loader fills from an
// authored "InteractableHints/<name>" file. Without hint data it shows and hides nothing. A marker that was
// destroyed is made again at the next show.
// InteractableAnimationHint also plays its animation's default clip on every show, when
// `isAnimationPlayable`.
#include <memory>

#include "Codes/Scriptables/InteractableHintData.h"
#include "engine/animator/Animation.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::InteractableSystem::Hints {

class InteractableHint : public engine::Component {
public:
    ENGINE_TYPE_NAME(InteractableHint)

    // Scene data.
    std::shared_ptr<Scriptables::InteractableHintData> _hintData;
    engine::Ref<engine::GameObject> hintObject;

    // Called when the component is disabled; empty here.
    virtual void OnHintDisabled() {}
    virtual void ShowHint();
    virtual void HideHint();

    void OnDisable() override { OnHintDisabled(); }
};

class InteractableAnimationHint : public InteractableHint {
public:
    ENGINE_TYPE_NAME(InteractableAnimationHint)

    // Scene data.
    engine::Ref<engine::Animation> animation;
    bool isAnimationPlayable = false;

    void ShowHint() override {
        if (auto* a = animation.get(); a && isAnimationPlayable) a->Play();
        InteractableHint::ShowHint();
    }
};

}  // namespace Codes::Modules::InteractableSystem::Hints
