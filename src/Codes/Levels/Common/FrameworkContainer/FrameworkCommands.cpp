// The shared level commands that reach the input layer, the views and the container.
#include <vector>

#include "Codes/Levels/Common/FrameworkContainer/ChangeHandStateCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ChangeSortingGroupCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ChangeSpineSkinCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ControlSpineCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/Events.h"
#include "Codes/Levels/Common/FrameworkContainer/HandActorModel.h"
#include "Codes/Levels/Common/FrameworkContainer/StateMachineEventInvokedCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/SwitchEnableInputControllerCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/SwitchEnabledInputGroupCommand.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::FrameworkContainer {

using MorvLib::Core::Logger::D;
using Modules::InputSystem::GameInput;
using Modules::InputSystem::UIInput;

// The changer is a raw pointer tested only for null, so whoever builds the command must keep the
// changer alive until the command has run.
void ChangeSortingGroupCommand::OnExecute() {
    if (!_sortGroupChanger) {
        D::Err("ChangeSortingGroupCommand: no sort group changer to set order ", _order, " on");
        return;
    }
    _sortGroupChanger->SetSortingGroupOrder(_order);
}

void SwitchEnableInputControllerCommand::OnExecute() {
    if (!_inputSwitchControl) {
        D::Err("SwitchEnableInputControllerCommand: no input switch to set");
        return;
    }
    _inputSwitchControl->SwitchInputEnabled(_isEnable);
}

void SwitchEnabledInputGroupCommand::OnExecute() {
    // Collected first, so inputs a switch creates or destroys do not change the set.
    std::vector<GameInput*> inputs = engine::FindObjectsOfType<GameInput>();
    // Held as Refs, not raw pointers, because switching one input may destroy another still
    // waiting in this list; the loop below tests each Ref just before using it.
    std::vector<engine::Ref<GameInput>> chosen;
    for (GameInput* input : inputs) {
        // The cast also matches classes derived from UIInput, so a new subclass joins the UI group
        // with no change here.
        const bool isUI = dynamic_cast<UIInput*>(input) != nullptr;
        // For Game, a UIInput gives isUI true and is left out, while a plain GameInput is chosen.
        // A group value outside the enumeration chooses nothing.
        const bool inGroup = _inputGroup == InputGroup::All || (_inputGroup == InputGroup::UI && isUI) ||
                             (_inputGroup == InputGroup::Game && !isUI);
        if (inGroup) chosen.emplace_back(input);
    }
    for (auto& input : chosen)
        if (input) input->SwitchInputEnabled(_isEnabled);
}

// The two targets are handled independently, so a missing input switch does not stop the body from
// being frozen. With _isFreeze true the switch receives false and the mover true.
void ControlSpineCommand::OnExecute() {
    if (_inputSwitchControl)
        _inputSwitchControl->SwitchInputEnabled(!_isFreeze);
    else
        D::Err("ControlSpineCommand: no input switch to set");
    // FreezeAll is passed on release as well, so a mover must read the freeze flag, not the
    // constraints, to tell the two apart.
    if (_moverController)
        _moverController->FreezeRigidbodySimulation(_isFreeze, _isSimulated, engine::RigidbodyConstraints2D::FreezeAll);
    else
        D::Err("ControlSpineCommand: no mover to freeze");
}

void ChangeHandStateCommand::OnExecute() {
    // A missing container also yields null here, so both cases end in the same error below.
    Model::HandActorModel* model = Container() ? Container()->GetModel<Model::HandActorModel>() : nullptr;
    if (!model) {
        D::Err("ChangeHandStateCommand: the container has no HandActorModel");
        return;
    }
    model->HandState.SetValue(_handState);
}

void ChangeSpineSkinCommand::OnExecute() {
    if (!Container()) {
        D::Err("ChangeSpineSkinCommand: sent without a container");
        return;
    }
    // The event takes a copy of _skinName, so the command keeps its own and can send it again.
    Container()->DispatchEvent(this, ChangeSpineSkinEventArgs(_skinName));
}

void StateMachineEventInvokedCommand::OnExecute() {
    if (!Container()) {
        D::Err("StateMachineEventInvokedCommand: sent without a container");
        return;
    }
    // StateName() returns a reference into this temporary event, which ends with the statement; a
    // handler that needs the name later must copy the string.
    Container()->DispatchEvent(this, NotifyInStateEventInvokedEventArgs(_stateName, _inMachineStage));
}

}  // namespace Codes::Levels::Common::FrameworkContainer
