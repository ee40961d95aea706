#pragma once
// GlobalMessage: the message type names of the string-keyed channel.
namespace Codes::Global {

struct GlobalMessage {
    static constexpr const char* OnFlowStateChange = "OnFlowStateChange";
    static constexpr const char* FlowStateSwitchTrigger = "FlowStateSwitchTrigger";
    // A mail button of level L031 was pressed.
    static constexpr const char* OnButtonClicked = "OnButtonClicked";
    static constexpr const char* OnPressTVController = "OnPressTVController";
    static constexpr const char* InputActorControlSwitch = "InputActorControlSwitch";
    static constexpr const char* L001FlowStateTrigger = "L001FlowStateTrigger";
    static constexpr const char* L001JumpToEnd = "L001JumpToEnd";
    static constexpr const char* L011SwitchAdamSpine = "L011SwitchAdamSpine";
    static constexpr const char* L011SwitchGymSprite = "L011SwitchGymSprite";
    static constexpr const char* L011UpdateAdamLineState = "L011UpdateAdamLineState";
    static constexpr const char* L012StartShoot = "L012StartShoot";
    // Level L014's table items listen to it.
    static constexpr const char* L014KillMosquito = "L014KillMosquito";
    static constexpr const char* L017WaterEvent = "L017WaterEvent";
};

}  // namespace Codes::Global
