#pragma once
// Input actions: assets of action maps, actions and bindings, built from a JSON description or
// in code. Every owner builds its own asset, so copies never share state.
//
// An action is a Value (for example a Vector2 "Move") or a Button. Its bindings name controls by
// path ("<Keyboard>/w", "<Gamepad>/leftStick/up") or are composites ("2DVector": the parts
// up/down/left/right, each a button; the result is digital and normalised, so a diagonal has
// length 1). Bindings and actions may carry processors ("NormalizeVector2",
// "StickMove(deadZoneValue=0.2)", see InputProcessor.h) and one interaction:
//   none                 Button: started + performed when pressed, canceled when released.
//                        Value: started + performed when it leaves zero, performed on each change,
//                        canceled (with the zero value) when it returns to zero.
//   "Press"              press only: started + performed on the press, canceled on the release.
//   "Press(behavior=1)"  release only: started on the press, performed on the release.
//   "Press(behavior=2)"  press and release: performed on the press (value true) and performed
//                        again on the release (value false).
//   "Hold"               started on the press, performed once held InputSettings::defaultHoldTime
//                        (0.4 s; "Hold(duration=1)" for another), canceled on the release, also
//                        when released before the hold time.
// A binding's own interaction takes precedence over its action's. When several controls drive
// one action, the most actuated one wins (the action stays pressed while any of its buttons is
// held); the interaction of the binding that starts the action is the one in force until the
// action is back to waiting.
//
// Callbacks (started, performed, canceled) run inside the input update, with a context that reads
// the value as the action's type or as a button. Enabling an action makes it wait for input:
// controls already actuated count only once they change, unless the action asks for the initial
// state check, which evaluates them in the next input update. Disabling cancels an action in
// progress (its canceled callbacks run at once, with the zero value). Destroying an asset drops its
// actions silently. Looking up a missing map or action by name throws std::out_of_range.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputActionMap;
class InputActionAsset;
class InputProcessor;

enum class InputActionType { Value, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
const char* PhaseName(InputActionPhase phase);

struct InputBinding {
    std::string name;          // the composite's name or the part's name ("up")
    std::string path;          // a control path, or the composite's kind ("2DVector")
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;        // name of the action it belongs to
    bool isComposite = false;
    bool isPartOfComposite = false;
};

// A value as it travels through bindings and processors: a float or a 2D vector.
struct InputValue {
    Vector2 vector;
    bool isVector = false;
    float magnitude() const { return isVector ? vector.magnitude() : std::fabs(vector.x); }
    float asFloat() const { return isVector ? vector.magnitude() : vector.x; }
    Vector2 asVector() const { return vector; }
    friend bool operator==(const InputValue& a, const InputValue& b) {
        return a.isVector == b.isVector && a.vector.x == b.vector.x && a.vector.y == b.vector.y;
    }
};

class InputAction {
public:
    class CallbackContext {
    public:
        InputAction& action() const { return *action_; }
        // The control that drives the action (null when none does, e.g. a cancel on disable).
        InputControl* control() const { return control_; }
        InputActionPhase phase() const { return phase_; }
        bool started() const { return phase_ == InputActionPhase::Started; }
        bool performed() const { return phase_ == InputActionPhase::Performed; }
        bool canceled() const { return phase_ == InputActionPhase::Canceled; }
        // The value as the action's type: Vector2 for a 2D value action, float otherwise (bool
        // reads as a button). The wrong type throws std::logic_error.
        template <class T>
        T ReadValue() const;
        // Actuated at least to the press point.
        bool ReadValueAsButton() const;
        double time() const { return time_; }
        double startTime() const { return startTime_; }
        double duration() const { return time_ - startTime_; }

    private:
        friend class InputAction;
        InputAction* action_ = nullptr;
        InputControl* control_ = nullptr;
        InputActionPhase phase_ = InputActionPhase::Waiting;
        InputValue value_;
        double time_ = 0, startTime_ = 0;
    };

    using Callback = std::function<void(CallbackContext&)>;

    // A list of callbacks; adding or removing during a callback takes effect for the next event.
    class Event {
    public:
        using Id = int;
        Id Add(Callback callback);
        void Remove(Id id);
        Event& operator+=(Callback callback) {
            Add(std::move(callback));
            return *this;
        }
        size_t count() const { return entries_.size(); }

    private:
        friend class InputAction;
        struct Entry {
            Id id;
            std::shared_ptr<Callback> fn;
        };
        std::vector<Entry> entries_;
        Id next_ = 1;
    };

    Event started, performed, canceled;

    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& interactions() const { return interactions_; }
    const std::string& processors() const { return processors_; }
    bool wantsInitialStateCheck() const { return initialStateCheck_; }
    void SetInitialStateCheck(bool check) { initialStateCheck_ = check; }
    InputActionMap& actionMap() const { return *map_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // Adds a binding to a control path; throws std::invalid_argument for a bad path, interaction
    // or processor.
    InputAction& AddBinding(std::string path, std::string interactions = {}, std::string processors = {});

    class CompositeSyntax {
    public:
        // Adds a part ("up", "<Keyboard>/w"); several bindings may serve one part.
        CompositeSyntax& With(std::string part, std::string path, std::string processors = {});

    private:
        friend class InputAction;
        CompositeSyntax(InputAction& action, size_t composite) : action_(&action), composite_(composite) {}
        InputAction* action_;
        size_t composite_;
    };
    // Adds a composite ("2DVector" or "2D Vector") whose parts follow with With().
    CompositeSyntax AddCompositeBinding(std::string composite, std::string interactions = {},
                                        std::string processors = {});

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    bool inProgress() const { return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed; }
    // The current value (zero unless in progress), as the action's type.
    template <class T>
    T ReadValue() const;
    // Whether the controls of the action are actuated to the press point now.
    bool IsPressed() const;
    InputControl* activeControl() const;
    // The controls the bindings resolve to on the devices there now.
    std::vector<InputControl*> controls() const;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputSystem;
    InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControlType,
                std::string interactions, std::string processors);

    struct Compiled;   // parsed processors and interaction of one binding
    struct Source;     // one control (or one composite) the action reads
    struct Interaction;
    static std::shared_ptr<Interaction> CompileInteraction(const std::string& text);
    void AddBindingInternal(InputBinding binding);
    bool vectorValued(const InputValue* driverValue) const;
    InputValue Convert(const InputValue& v) const;
    void Resolve();
    void EnsureResolved();
    InputValue ReadSource(const Source& s) const;
    void OnDeviceEvent(InputDevice& device);
    void OnDevicesChanged();
    void OnTick();
    void RunInitialCheck();
    void Evaluate();
    bool Fire(InputActionPhase phase, const InputValue& value);
    void Dispatch(Event& ev, InputActionPhase phase, const InputValue& value, InputControl* control, int stopEpoch);
    float PressPoint() const;
    InputSystem* System() const;
    // Holds the asset alive while the action runs callbacks that may let go of it.
    std::shared_ptr<InputActionAsset> KeepAsset() const;

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    std::string interactions_;
    std::string processors_;
    bool initialStateCheck_ = false;
    std::vector<InputBinding> bindings_;
    std::vector<std::shared_ptr<Compiled>> compiled_;  // one per binding
    std::vector<std::unique_ptr<InputProcessor>> actionProcessors_;
    std::shared_ptr<Interaction> actionInteraction_;

    // Run-time state.
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    int epoch_ = 0;  // bumped by every enable and disable
    // Set while a press interaction reports its release as performed: the press is over, so a
    // disable from that callback has nothing left to cancel.
    bool reportingRelease_ = false;
    std::shared_ptr<InputSystem::ActionLink> link_;
    std::weak_ptr<InputSystem> system_;
    std::vector<Source> sources_;
    int resolvedGeneration_ = 0;
    int driver_ = -1;  // index into sources_
    std::shared_ptr<Interaction> active_;
    double startTime_ = 0;
    InputValue reported_;
};

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const;
template <>
float InputAction::CallbackContext::ReadValue<float>() const;
template <>
bool InputAction::CallbackContext::ReadValue<bool>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
bool InputAction::ReadValue<bool>() const;

class InputActionMap {
public:
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // Null when there is none, or std::out_of_range when `throwIfNotFound`.
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;
    InputAction& operator[](std::string_view name) const { return *FindAction(name, true); }

    // Adds an action; throws std::invalid_argument for a duplicate name or a bad interaction or processor.
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Button,
                           std::string expectedControlType = {}, std::string interactions = {},
                           std::string processors = {});

    void Enable();
    void Disable();
    // True while any action of the map is enabled.
    bool enabled() const;

private:
    friend class InputActionAsset;
    InputActionMap(InputActionAsset& asset, std::string name) : asset_(&asset), name_(std::move(name)) {}
    InputActionAsset* asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

class InputActionAsset : public std::enable_shared_from_this<InputActionAsset> {
public:
    static std::shared_ptr<InputActionAsset> Create(std::string name = {});
    // Builds an asset from its JSON description:
    //   { "name": "...", "maps": [ { "name": "Player",
    //       "actions": [ { "name": "Move", "type": "Value", "expectedControlType": "Vector2",
    //                      "interactions": "", "processors": "", "initialStateCheck": true } ],
    //       "bindings": [ { "name": "", "path": "2DVector", "action": "Move", "isComposite": true },
    //                     { "name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true },
    //                     { "path": "<Gamepad>/leftStick", "action": "Move", "processors": "..." } ] } ],
    //     "controlSchemes": [] }
    // Ids, groups and other members are kept or ignored. A malformed description throws
    // std::invalid_argument naming `source`, the map, action or binding, and what is wrong.
    static std::shared_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view source = "input actions");
    // The same in two halves, for a description built from many times: ReadJson reads the text
    // once (not JSON, or not an object, throws as FromJson does), and FromDescription builds an
    // asset of its own from it each time, as FromJson would from the text (the other errors of a
    // malformed description are thrown here, naming the same source).
    class Description;
    static std::shared_ptr<const Description> ReadJson(std::string_view json, std::string_view source = "input actions");
    static std::shared_ptr<InputActionAsset> FromDescription(const Description& description);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    // "Move" (first map that has it) or "Player/Move".
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;
    bool Contains(const InputAction& action) const;

    void Enable();
    void Disable();
    bool enabled() const;

private:
    explicit InputActionAsset(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine
