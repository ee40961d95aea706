#pragma once
// ViewSteeredPart: on the part of a level's main actor that the player steers, where the actor
// draws more than that part (a pointing hand at the end of a long arm drawn in from beyond the
// frame, a thumb on the phone a hand holds from below). The view check (LevelViewCheck) then
// measures the actor by the colliders and pictures of this object and below it, so that the limb
// reaching in from off the frame is not taken for the actor leaving it.
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Debugger {

class ViewSteeredPart : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewSteeredPart)

    // Where the actor moves the world under a part that stays put (L082's story world under the
    // match Adam holds), that part: the actor is measured by it instead of by this object.
    engine::Ref<engine::GameObject> shownPart;
    // Where the actor shows as that part only while a view of it is up (L091's tracing hand,
    // seen while the tracing camera looks at its desk), the object that is active just then (that
    // camera), and the part's own input: while the view is up the actor is measured by the part,
    // and the player steers it only while that input is on (the actor's own input takes nothing
    // then); while the view is not up (or is gone) the mark counts for nothing and the actor is
    // measured as an unmarked one.
    void SetShownWhile(engine::GameObject* view, Modules::InputSystem::GameInput* input) {
        view_ = view;
        input_ = input;
        conditional_ = view != nullptr;
    }
    // Whether the mark holds now: no condition set, or its view up.
    bool MarksNow() const { return !conditional_ || (view_ && view_->activeInHierarchy()); }
    // Whether the player can steer the actor through the part now (no input of its own, or that
    // input on); read while the mark holds.
    bool SteeredNow() const { return !conditional_ || !input_ || input_->IsInGameInputEnabled(); }

private:
    engine::Ref<engine::GameObject> view_;
    engine::Ref<Modules::InputSystem::GameInput> input_;
    bool conditional_ = false;
};

}  // namespace Codes::Debugger
