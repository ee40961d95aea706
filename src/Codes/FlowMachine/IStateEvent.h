#pragma once
// State-event interfaces: a scene component implements the ones for the level-flow states and
// stages it wants to act on, and joins the flow with SubscribeFlowEventCommand.
namespace Codes::FlowMachine {

class IStateEvent {
public:
    virtual ~IStateEvent() = default;
};

// "Entry"
class IOnEntryEnter : public virtual IStateEvent {
public:
    virtual void OnEntryEnter() = 0;
};
class IOnEntryExit : public virtual IStateEvent {
public:
    virtual void OnEntryExit() = 0;
};

// "Introduction"
class IOnIntroductionEnter : public virtual IStateEvent {
public:
    virtual void OnIntroductionEnter() = 0;
};
class IOnIntroductionExit : public virtual IStateEvent {
public:
    virtual void OnIntroductionExit() = 0;
};

// "Interaction"
class IOnInteractionEnter : public virtual IStateEvent {
public:
    virtual void OnInteractionEnter() = 0;
};
class IOnInteractionUpdate : public virtual IStateEvent {
public:
    virtual void OnInteractionUpdate() = 0;
};
class IOnInteractionExit : public virtual IStateEvent {
public:
    virtual void OnInteractionExit() = 0;
};

// "End"
class IOnEndEnter : public virtual IStateEvent {
public:
    virtual void OnEndEnter() = 0;
};
class IOnEndExit : public virtual IStateEvent {
public:
    virtual void OnEndExit() = 0;
};

// "Exit"
class IOnExitEnter : public virtual IStateEvent {
public:
    virtual void OnExitEnter() = 0;
};
class IOnExitExit : public virtual IStateEvent {
public:
    virtual void OnExitExit() = 0;
};

}  // namespace Codes::FlowMachine
