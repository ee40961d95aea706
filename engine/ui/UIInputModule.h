#pragma once
// Navigation of the UI selection from input actions. On the event system's object, while that
// event system is the current one and sends navigation events:
//   - "Navigate" (a 2D value; by default the arrow keys, W A S D, a gamepad's d-pad and left stick) sends
//     a move to the selected object in the stronger axis's direction, again after
//     moveRepeatDelay seconds while held and then every moveRepeatRate seconds (unscaled time);
//     with nothing selected, the first move selects the event system's firstSelectedGameObject;
//   - "Submit" (Enter, Space, gamepad south) and "Cancel" (Escape, gamepad east) send submit and
//     cancel to the selected object when performed.
// The module owns its actions (an independent "UI" map) unless SetActions gives others; it
// enables them while enabled. Moves are sent in its Update, submit and cancel in the input
// update.
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/InputAction.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class UIInputModule : public Component {
public:
    ENGINE_TYPE_NAME(UIInputModule)
    float moveRepeatDelay = 0.5f;
    float moveRepeatRate = 0.1f;
    // A navigate value shorter than this is no move.
    float moveDeadZone = 0.6f;

    // Uses the actions of another asset ("Map/Action" or "Action"); throws std::out_of_range
    // naming an action the asset lacks. A null asset goes back to the module's own actions.
    void SetActions(std::shared_ptr<InputActionAsset> asset, std::string_view navigate = "UI/Navigate",
                    std::string_view submit = "UI/Submit", std::string_view cancel = "UI/Cancel");
    InputAction* navigateAction() const { return navigate_; }
    InputAction* submitAction() const { return submit_; }
    InputAction* cancelAction() const { return cancel_; }

    // The module's default actions.
    static std::shared_ptr<InputActionAsset> CreateDefaultActions();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void Unsubscribe();
    bool Acting() const;
    void Send(UIEventKind kind);

    std::shared_ptr<InputActionAsset> asset_;
    bool ownAsset_ = true;
    InputAction* navigate_ = nullptr;
    InputAction* submit_ = nullptr;
    InputAction* cancel_ = nullptr;
    InputAction::Event::Id submitId_ = 0;
    InputAction::Event::Id cancelId_ = 0;
    MoveDirection lastDir_ = MoveDirection::None;
    double nextMove_ = 0.0;
};

}  // namespace engine
