// The input action: its bindings compiled and resolved, its value read, and its phases evaluated.
#include "engine/input/InputAction.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/detail/InputText.h"
#include "engine/time/Time.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

// Falls through to "?" for a value that is none of the enumerators.
const char* PhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled: return "Disabled";
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "?";
}

// ---------------------------------------------------------------- compiled bindings

struct InputAction::Interaction {
    enum class Kind { Press, Hold };
    Kind kind = Kind::Press;
    int behavior = 0;         // Press: 0 press only, 1 release only, 2 press and release
    // Because 0 means unset, an explicit press point of 0 also gives the default one.
    float pressPoint = 0.0f;  // 0: the default press point
    float duration = -1.0f;   // Hold: < 0 is the default hold time
};

// The parsed form of one binding. compiled_[i] belongs to bindings_[i], so the two lists must grow
// together.
struct InputAction::Compiled {
    std::vector<std::unique_ptr<InputProcessor>> processors;
    std::shared_ptr<Interaction> interaction;  // null: the binding names none
    int part = -1;                             // composite parts: 0 up, 1 down, 2 left, 3 right
    std::string layout, rest;                  // the split control path
    // Mutable so that the const ReadSource can set it; it limits the processor mismatch warning to
    // one per binding.
    mutable bool warned = false;
};

// One candidate for driving the action. A plain binding gives one source for each control it
// matches, so a path matching three controls gives three; a composite gives a single source
// holding the controls of its parts. `last` is the value of the latest read, after the processors.
struct InputAction::Source {
    struct Part {
        int binding;
        int part;
        InputControl* control;
    };
    int binding = -1;
    InputControl* control = nullptr;  // a plain binding
    std::vector<Part> parts;          // a composite
    InputValue last;

    bool Touches(const InputDevice& d) const {
        if (control) return &control->device() == &d;
        for (const auto& p : parts)
            if (&p.control->device() == &d) return true;
        return false;
    }
    // Compares the binding and the controls but not `last`, so OnDevicesChanged can recognise a
    // source after resolving again and carry its value over.
    bool SameAs(const Source& o) const {
        if (binding != o.binding || control != o.control || parts.size() != o.parts.size()) return false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].control != o.parts[i].control) return false;
        return true;
    }
    // Stands for the whole source where one control has to be named; null for a composite whose
    // parts matched no control.
    InputControl* First() const { return control ? control : (parts.empty() ? nullptr : parts.front().control); }
};

namespace {

const char* const kPartNames[] = {"up", "down", "left", "right"};

bool IsTwoDVector(std::string_view name) { return EqualsIgnoreCase(name, "2DVector") || EqualsIgnoreCase(name, "2D Vector"); }

// Builds the processors in the order the text names them, which is also the order in which
// ReadSource applies them. An unknown name throws, so no processor is dropped unnoticed.
std::vector<std::unique_ptr<InputProcessor>> CompileProcessors(const std::string& text) {
    std::vector<std::unique_ptr<InputProcessor>> out;
    for (const auto& item : ParseNameAndParameters(text, "processors")) {
        auto p = InputProcessors::Create(item.name);
        if (!p) throw std::invalid_argument("unknown processor '" + item.name + "'");
        InputParameters params;
        // The processor has to describe its parameters before Set can assign them by key.
        p->DescribeParameters(params);
        for (const auto& [key, value] : item.parameters) params.Set(item.name, key, value);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

std::shared_ptr<InputAction::Interaction> InputAction::CompileInteraction(const std::string& text) {
    auto items = ParseNameAndParameters(text, "interactions");
    // Null means that no interaction is named, and Evaluate then falls back to the action's
    // interaction or to the plain rules for the action type.
    if (items.empty()) return nullptr;
    if (items.size() > 1) throw std::invalid_argument("interactions '" + text + "': one interaction per binding or action");
    const auto& item = items.front();
    auto it = std::make_shared<InputAction::Interaction>();
    InputParameters params;
    // pressPoint is offered to both kinds; behavior is added for Press alone and duration for Hold
    // alone.
    params.Field("pressPoint", it->pressPoint);
    if (EqualsIgnoreCase(item.name, "Press")) {
        it->kind = InputAction::Interaction::Kind::Press;
        params.Field("behavior", it->behavior);
    } else if (EqualsIgnoreCase(item.name, "Hold")) {
        it->kind = InputAction::Interaction::Kind::Hold;
        params.Field("duration", it->duration);
    } else {
        throw std::invalid_argument("unknown interaction '" + item.name + "' (Press or Hold)");
    }
    for (const auto& [key, value] : item.parameters) params.Set(item.name, key, value);
    // The ranges can be checked only here, after the loop above has written the given parameters
    // into the interaction. A behavior of 3 or a pressPoint of 1.5 throws.
    if (it->behavior < 0 || it->behavior > 2)
        throw std::invalid_argument("interaction '" + text + "': behavior must be 0, 1 or 2");
    if (it->pressPoint < 0 || it->pressPoint > 1)
        throw std::invalid_argument("interaction '" + text + "': pressPoint must be from 0 to 1");
    return it;
}

// ---------------------------------------------------------------- events

InputAction::Event::Id InputAction::Event::Add(Callback callback) {
    // Refused here because calling an empty std::function would throw later, in the middle of a
    // dispatch.
    if (!callback) throw std::invalid_argument("an input action callback must not be empty");
    // Ids count up and are not reused after a removal, so Dispatch can tell by id whether a
    // handler is still registered.
    Id id = next_++;
    // The callback is shared because Dispatch works on a copy of the list: a handler that removes
    // itself stays alive until it returns.
    entries_.push_back({id, std::make_shared<Callback>(std::move(callback))});
    return id;
}

void InputAction::Event::Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// ---------------------------------------------------------------- context values

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
    // The kind was fixed by Convert when the event was fired; asking for the other kind throws
    // instead of converting.
    if (!value_.isVector)
        throw std::logic_error("input action '" + action_->name() + "' gives a float, not a Vector2");
    return value_.vector;
}
template <>
float InputAction::CallbackContext::ReadValue<float>() const {
    if (value_.isVector)
        throw std::logic_error("input action '" + action_->name() + "' gives a Vector2, not a float");
    // A float value is kept in x, where Convert puts it.
    return value_.vector.x;
}
template <>
bool InputAction::CallbackContext::ReadValue<bool>() const {
    return ReadValueAsButton();
}
bool InputAction::CallbackContext::ReadValueAsButton() const { return value_.magnitude() >= action_->PressPoint(); }

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    // The driver's last value matters only for an action without an expected control type. With no
    // driver, such an action counts as a float.
    if (!vectorValued(driver_ >= 0 && driver_ < static_cast<int>(sources_.size()) ? &sources_[driver_].last : nullptr))
        throw std::logic_error("input action '" + name_ + "' gives a float, not a Vector2");
    // Gives zero when the action is not in progress, whatever was reported last.
    return inProgress() ? reported_.vector : Vector2::zero();
}
template <>
float InputAction::ReadValue<float>() const {
    if (vectorValued(driver_ >= 0 && driver_ < static_cast<int>(sources_.size()) ? &sources_[driver_].last : nullptr))
        throw std::logic_error("input action '" + name_ + "' gives a Vector2, not a float");
    return inProgress() ? reported_.vector.x : 0.0f;
}
template <>
bool InputAction::ReadValue<bool>() const {
    return IsPressed();
}

// ---------------------------------------------------------------- building

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControlType,
                         std::string interactions, std::string processors)
    : map_(&map),
      name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      interactions_(std::move(interactions)),
      processors_(std::move(processors)) {
    // Both texts are compiled here so that a mistake in them throws from the constructor.
    actionProcessors_ = CompileProcessors(processors_);
    actionInteraction_ = CompileInteraction(interactions_);
}

InputAction::~InputAction() {
    // Dropped silently: no callbacks from a dying asset.
    if (link_) {
        // The input system shares the link, so it is cleared first: whoever still holds it finds
        // null and not a destroyed action.
        link_->action = nullptr;
        if (auto sys = system_.lock()) sys->UnregisterAction(link_);
    }
}

InputAction& InputAction::AddBinding(std::string path, std::string interactions, std::string processors) {
    InputBinding b;
    b.path = std::move(path);
    b.interactions = std::move(interactions);
    b.processors = std::move(processors);
    b.action = name_;
    AddBindingInternal(std::move(b));
    return *this;
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string composite, std::string interactions,
                                                              std::string processors) {
    InputBinding b;
    // Copied before the next line moves the string into the path.
    b.name = composite;
    b.path = std::move(composite);
    b.interactions = std::move(interactions);
    b.processors = std::move(processors);
    b.action = name_;
    b.isComposite = true;
    AddBindingInternal(std::move(b));
    // The syntax object gets the index of the composite, which stays right when adding parts makes
    // the binding list reallocate.
    return CompositeSyntax(*this, bindings_.size() - 1);
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string part, std::string path,
                                                                 std::string processors) {
    // Parts go right after their composite and its earlier parts.
    size_t end = composite_ + 1;
    while (end < action_->bindings_.size() && action_->bindings_[end].isPartOfComposite) ++end;
    // The parts must directly follow their composite, since Resolve collects them by scanning
    // forward from it. With a composite at 2 and parts at 3 and 4, end is 5; a sixth binding at
    // index 5 makes this throw.
    if (end != action_->bindings_.size())
        throw std::logic_error("parts of a composite must be added before the next binding of '" + action_->name_ + "'");
    InputBinding b;
    b.name = std::move(part);
    b.path = std::move(path);
    b.processors = std::move(processors);
    b.action = action_->name_;
    b.isPartOfComposite = true;
    action_->AddBindingInternal(std::move(b));
    return *this;
}

void InputAction::AddBindingInternal(InputBinding b) {
    // The binding is checked and compiled completely before either list grows, so a throw leaves
    // bindings_ and compiled_ unchanged and equally long.
    auto c = std::make_shared<Compiled>();
    if (b.isComposite && b.isPartOfComposite) throw std::invalid_argument("a binding cannot be a composite and a part");
    if (b.isComposite) {
        auto kind = ParseNameAndParameters(b.path, "composite");
        if (kind.size() != 1 || !IsTwoDVector(kind.front().name))
            throw std::invalid_argument("unknown composite '" + b.path + "' (2DVector)");
        if (!kind.front().parameters.empty())
            throw std::invalid_argument("composite '" + b.path + "' takes no parameters");
    } else {
        std::string why;
        if (!InputSystem::IsValidBindingPath(b.path, &why)) throw std::invalid_argument(why);
        InputSystem::SplitBindingPath(b.path, c->layout, c->rest);
        if (b.isPartOfComposite) {
            // Walks back over the earlier parts to find the composite. With a composite at 0 and
            // parts at 1 and 2, i goes from 3 to 1, and bindings_[0] is the composite.
            size_t i = bindings_.size();
            while (i > 0 && bindings_[i - 1].isPartOfComposite) --i;
            if (i == 0 || !bindings_[i - 1].isComposite)
                throw std::invalid_argument("part '" + b.name + "' does not follow a composite");
            // The position in kPartNames becomes the part number, which ReadSource uses as an
            // index into its pressed array.
            for (int p = 0; p < 4; ++p)
                if (EqualsIgnoreCase(b.name, kPartNames[p])) c->part = p;
            if (c->part < 0)
                throw std::invalid_argument("2DVector has no part '" + b.name + "' (up, down, left, right)");
            if (!ParseNameAndParameters(b.interactions, "interactions").empty())
                throw std::invalid_argument("part '" + b.name + "' cannot have interactions; put them on the composite");
        }
    }
    c->processors = CompileProcessors(b.processors);
    // Parts have none of their own; interactions given to a part were refused above.
    if (!b.isPartOfComposite) c->interaction = CompileInteraction(b.interactions);
    bindings_.push_back(std::move(b));
    compiled_.push_back(std::move(c));
    // An enabled action picks up the new binding at once. Bindings are appended, so the indices
    // held by the present sources stay valid.
    if (enabled_) OnDevicesChanged();
}

// ---------------------------------------------------------------- resolution and values

InputSystem* InputAction::System() const { return system_.lock().get(); }

// Enable and Disable hold the result while they run, so a callback that drops the last outside
// reference to the asset cannot destroy the action under them. Null when no shared pointer owns
// the asset.
std::shared_ptr<InputActionAsset> InputAction::KeepAsset() const { return map_->asset().weak_from_this().lock(); }

float InputAction::PressPoint() const {
    // The interaction chosen for the current press wins over the action's own, so the result can
    // change when Evaluate sets or clears active_.
    const Interaction* it = active_ ? active_.get() : actionInteraction_.get();
    if (it && it->pressPoint > 0) return it->pressPoint;
    InputSystem* sys = System();
    return sys ? sys->settings().defaultButtonPressPoint : InputSettings{}.defaultButtonPressPoint;
}

// Decides the kind of value in a fixed order: a button is a float, a named vector type is a
// vector, another named type is a float, and without a name the kind follows the given value.
bool InputAction::vectorValued(const InputValue* driverValue) const {
    if (type_ == InputActionType::Button) return false;
    const std::string& e = expectedControlType_;
    if (EqualsIgnoreCase(e, "Vector2") || EqualsIgnoreCase(e, "Stick") || EqualsIgnoreCase(e, "Dpad")) return true;
    if (!e.empty()) return false;
    return driverValue && driverValue->isVector;
}

InputValue InputAction::Convert(const InputValue& v) const {
    InputValue out;
    out.isVector = vectorValued(&v);
    // A float goes into x with y at 0, so the magnitude and equality tests work alike for both
    // kinds.
    out.vector = out.isVector ? v.asVector() : Vector2(v.asFloat(), 0.0f);
    return out;
}

namespace {
InputValue ApplyProcessor(InputProcessor& p, InputValue v, const InputControl* control, bool& warned,
                          const std::string& where) {
    // A processor of the wrong kind is skipped and the value goes on unchanged to the next one.
    bool wantsVector = p.valueType() == InputProcessor::ValueType::Vector2;
    if (wantsVector == v.isVector) {
        if (v.isVector) v.vector = p.Process(v.vector, control);
        else v.vector.x = p.Process(v.vector.x, control);
    } else if (!warned) {
        warned = true;
        Log::Warning("input binding '" + where + "': a processor for " + (wantsVector ? "Vector2" : "float") +
                     " values was given a " + (v.isVector ? "Vector2" : "float") + "; it is skipped");
    }
    return v;
}
InputValue ReadControl(const InputControl& c) {
    InputValue v;
    v.isVector = c.type() == InputControlType::Vector2;
    v.vector = v.isVector ? c.ReadVector2() : Vector2(c.ReadFloat(), 0.0f);
    return v;
}
}  // namespace

// Reads the controls afresh and returns the processed value without storing it. The processors of
// the binding run first, those of the action last.
InputValue InputAction::ReadSource(const Source& s) const {
    InputValue v;
    const Compiled& own = *compiled_[static_cast<size_t>(s.binding)];
    if (s.control) {
        v = ReadControl(*s.control);
        for (auto& p : own.processors) v = ApplyProcessor(*p, v, s.control, own.warned, bindings_[s.binding].path);
    } else {
        InputSystem* sys = System();
        // The parts are judged by the default press point from the settings, not by the one an
        // interaction names.
        float point = sys ? sys->settings().defaultButtonPressPoint : InputSettings{}.defaultButtonPressPoint;
        bool pressed[4] = {false, false, false, false};
        for (const auto& part : s.parts) {
            const Compiled& pc = *compiled_[static_cast<size_t>(part.binding)];
            InputValue pv = ReadControl(*part.control);
            for (auto& p : pc.processors) pv = ApplyProcessor(*p, pv, part.control, pc.warned, bindings_[part.binding].path);
            // Several controls may serve the same part; one of them past the point is enough.
            if (pv.magnitude() >= point) pressed[part.part] = true;
        }
        // Opposite parts cancel out: left and right together give x = 0. Up and right give (1, 1),
        // which normalized() shortens to about (0.71, 0.71), so a diagonal is no longer than a
        // straight direction.
        Vector2 d(static_cast<float>(pressed[3]) - static_cast<float>(pressed[2]),
                  static_cast<float>(pressed[0]) - static_cast<float>(pressed[1]));
        v.isVector = true;
        v.vector = d.normalized();
        for (auto& p : own.processors) v = ApplyProcessor(*p, v, s.First(), own.warned, bindings_[s.binding].path);
    }
    for (auto& p : actionProcessors_) {
        bool warned = true;  // mismatches on the action were warned about by the binding path already
        v = ApplyProcessor(*p, v, s.First(), warned, name_);
    }
    return v;
}

// Rebuilds the sources in binding order and, within a binding, in device order. Evaluate picks the
// first of equally actuated new candidates, so this order decides such ties. Without a system the
// list stays empty.
void InputAction::Resolve() {
    sources_.clear();
    InputSystem* sys = System();
    if (!sys) return;
    auto devices = sys->devices();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // Parts are gathered by the composite before them and give no source of their own.
        if (b.isPartOfComposite) continue;
        if (b.isComposite) {
            Source s;
            s.binding = static_cast<int>(i);
            for (size_t j = i + 1; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
                const Compiled& pc = *compiled_[j];
                for (InputDevice* d : devices)
                    if (d->IsLayout(pc.layout))
                        for (InputControl* c : d->MatchControls(pc.rest)) s.parts.push_back({static_cast<int>(j), pc.part, c});
            }
            // Added even when no part matched a control; such a source reads no part as pressed.
            sources_.push_back(std::move(s));
            continue;
        }
        const Compiled& c = *compiled_[i];
        for (InputDevice* d : devices)
            if (d->IsLayout(c.layout))
                for (InputControl* control : d->MatchControls(c.rest)) {
                    Source s;
                    s.binding = static_cast<int>(i);
                    s.control = control;
                    sources_.push_back(std::move(s));
                }
    }
    // Records which set of devices the sources belong to, so that EnsureResolved resolves again
    // only after that set has changed.
    resolvedGeneration_ = sys->deviceGeneration();
}

void InputAction::EnsureResolved() {
    InputSystem* sys = System();
    if (sys && resolvedGeneration_ != sys->deviceGeneration()) OnDevicesChanged();
}

// Resolves again without disturbing a press that goes on: a source found again keeps its last
// value and, if it was driving, stays the driver.
void InputAction::OnDevicesChanged() {
    if (!enabled_) return;
    // Must be moved out before Resolve, which clears sources_.
    std::vector<Source> old = std::move(sources_);
    int oldDriver = driver_;
    Resolve();
    driver_ = -1;
    bool lost = false;
    std::vector<bool> matched(old.size(), false);
    for (size_t n = 0; n < sources_.size(); ++n) {
        bool found = false;
        for (size_t o = 0; o < old.size() && !found; ++o) {
            if (matched[o] || !sources_[n].SameAs(old[o])) continue;
            // An old source is matched at most once, so two equal sources pair up one to one.
            matched[o] = found = true;
            sources_[n].last = old[o].last;
            // The driver is an index and has to follow its source: if the source before it
            // disappears, driver 2 becomes driver 1.
            if (static_cast<int>(o) == oldDriver) driver_ = static_cast<int>(n);
        }
        // The present value of a new source becomes its baseline, so a control already held on a
        // new device does not start the action.
        if (!found) sources_[n].last = ReadSource(sources_[n]);
    }
    for (size_t o = 0; o < old.size(); ++o)
        if (!matched[o] && old[o].last.magnitude() > 0) lost = true;
    // Losing an actuated source may end the press or pass it to another source, and no device
    // event will report that.
    if (lost) Evaluate();
}

std::vector<InputControl*> InputAction::controls() const {
    std::vector<InputControl*> out;
    auto collect = [&](const std::vector<Source>& list) {
        for (const auto& s : list) {
            if (s.control) out.push_back(s.control);
            for (const auto& p : s.parts) out.push_back(p.control);
        }
    };
    // An enabled action answers from its live sources, brought up to date first.
    if (enabled_) {
        const_cast<InputAction*>(this)->EnsureResolved();
        collect(sources_);
        return out;
    }
    // Not enabled: resolve against the devices there now without keeping the result.
    InputAction& self = const_cast<InputAction&>(*this);
    auto keepSystem = self.system_;
    if (!System())
        if (InputSystem* sys = InputSystem::CurrentOrNull()) self.system_ = sys->weak_from_this();
    // Resolve writes to the members, so the sources, the generation and the system are put aside
    // and restored afterwards; the caller sees an unchanged action.
    std::vector<Source> saved = std::move(self.sources_);
    int savedGeneration = self.resolvedGeneration_;
    self.Resolve();
    collect(self.sources_);
    self.sources_ = std::move(saved);
    self.resolvedGeneration_ = savedGeneration;
    self.system_ = keepSystem;
    return out;
}

InputControl* InputAction::activeControl() const {
    // The driver can stay set after the press has ended, so progress is tested as well as the
    // index.
    if (!inProgress() || driver_ < 0 || driver_ >= static_cast<int>(sources_.size())) return nullptr;
    return sources_[static_cast<size_t>(driver_)].First();
}

bool InputAction::IsPressed() const {
    if (!enabled_) return false;
    float point = PressPoint();
    // Looks at the sources themselves, not only at the driver, and does not depend on the phase.
    for (const auto& s : sources_)
        if (s.last.magnitude() >= point) return true;
    return false;
}

// ---------------------------------------------------------------- enable and disable

void InputAction::Enable() {
    if (enabled_) return;
    auto keep = KeepAsset();
    InputSystem& sys = InputSystem::Current();
    system_ = sys.weak_from_this();
    enabled_ = true;
    // The new epoch lets a dispatch begun under an earlier enabling notice the change and stop.
    ++epoch_;
    phase_ = InputActionPhase::Waiting;
    active_.reset();
    driver_ = -1;
    reported_ = InputValue{};
    if (!link_) link_ = std::make_shared<InputSystem::ActionLink>();
    link_->action = this;
    sys.RegisterAction(link_);
    Resolve();
    // Controls actuated now are the baseline: they count once they change (or at the initial check).
    for (auto& s : sources_) s.last = ReadSource(s);
    // With this flag, controls held now can start the action after all: RunInitialCheck evaluates
    // them without waiting for a change.
    if (initialStateCheck_) sys.RequestInitialCheck(link_);
}

void InputAction::Disable() {
    if (!enabled_) return;
    auto keep = KeepAsset();
    // A release being reported has ended the press already: it is not cancelled once more.
    bool wasInProgress = inProgress() && !reportingRelease_;
    // Has to be read before the sources are cleared, so that the canceled event can still name the
    // control.
    InputControl* control = activeControl();
    // Taken from the reported value to keep its kind, so a handler that read a Vector2 before can
    // read one here too.
    InputValue zero = wasInProgress ? reported_ : Convert(InputValue{});
    zero.vector = Vector2::zero();
    // Cleared before the handlers run, so they see the action as disabled and a nested Disable
    // returns at once.
    enabled_ = false;
    ++epoch_;
    int epoch = epoch_;
    if (auto sys = system_.lock()) sys->UnregisterAction(link_);
    if (wasInProgress) {
        phase_ = InputActionPhase::Canceled;
        reported_ = zero;
        // The -1 keeps the dispatch going when a handler changes the epoch, so the remaining
        // handlers also learn of the cancel.
        Dispatch(canceled, InputActionPhase::Canceled, zero, control, -1);
    }
    // A canceled handler may have enabled the action again. The epoch then differs, and this
    // cleanup would wipe the new sources and phase.
    if (!enabled_ && epoch_ == epoch) {
        phase_ = InputActionPhase::Disabled;
        sources_.clear();
        driver_ = -1;
        active_.reset();
    }
}

// ---------------------------------------------------------------- evaluation

bool InputAction::Fire(InputActionPhase phase, const InputValue& value) {
    // Remembered to tell whether a handler disabled the action, even if it enabled it again
    // afterwards.
    const int epoch = epoch_;
    // Phase and value change before the handlers run, so they read the new state from the action,
    // and they change even without handlers.
    phase_ = phase;
    reported_ = value;
    Event& ev = phase == InputActionPhase::Started ? started
                : phase == InputActionPhase::Performed ? performed
                                                       : canceled;
    if (!ev.entries_.empty()) {
        InputControl* control =
            driver_ >= 0 && driver_ < static_cast<int>(sources_.size()) ? sources_[driver_].First() : nullptr;
        Dispatch(ev, phase, value, control, epoch);
    }
    // On false the state belongs to another enabling or to none, so the caller must stop without
    // touching phase_ or active_.
    return enabled_ && epoch_ == epoch;
}

// Calls the handlers present when the dispatch starts that are still registered at their turn;
// with stopEpoch >= 0 it stops once a handler disabled (or re-enabled) the action.
void InputAction::Dispatch(Event& ev, InputActionPhase phase, const InputValue& value, InputControl* control,
                           int stopEpoch) {
    // Iterates over a copy because handlers may add or remove entries. A handler added now waits
    // for the next dispatch.
    auto entries = ev.entries_;
    CallbackContext ctx;
    ctx.action_ = this;
    ctx.control_ = control;
    ctx.phase_ = phase;
    ctx.value_ = value;
    InputSystem* sys = System();
    ctx.time_ = sys ? sys->now() : 0.0;
    ctx.startTime_ = startTime_;
    for (auto& e : entries) {
        if (stopEpoch >= 0 && epoch_ != stopEpoch) break;
        // Looks in the live list, so a handler removed by an earlier one in this dispatch is not
        // called.
        bool present = std::any_of(ev.entries_.begin(), ev.entries_.end(), [&](const Event::Entry& x) { return x.id == e.id; });
        if (!present) continue;
        // An exception is logged and the loop goes on, so one failing handler does not silence the
        // others or interrupt the phase change.
        try {
            (*e.fn)(ctx);
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
        } catch (...) {
            Log::Exception("input action '" + name_ + "': unknown exception in a callback");
        }
    }
}

// The single place where a press moves from phase to phase. It picks the driving source, picks the
// interaction while Waiting, then compares the actuation with the press and release points. It
// works on the stored last values, so callers must refresh those first.
void InputAction::Evaluate() {
    if (!enabled_) return;
    InputSystem* sys = System();
    if (!sys) return;
    // The most actuated source drives; on a tie the current driver keeps it.
    float best = 0.0f;
    for (const auto& s : sources_) best = std::max(best, s.last.magnitude());
    if (best > 0.0f) {
        // If the driver reads 0.6 and another source rises to 0.6, the driver stays; at 0.8 the
        // other takes over. This keeps equal sources from trading places.
        bool keep = driver_ >= 0 && driver_ < static_cast<int>(sources_.size()) &&
                    sources_[static_cast<size_t>(driver_)].last.magnitude() >= best;
        if (!keep)
            for (size_t i = 0; i < sources_.size(); ++i)
                if (sources_[i].last.magnitude() >= best) {
                    driver_ = static_cast<int>(i);
                    break;
                }
    } else if (driver_ >= static_cast<int>(sources_.size())) {
        driver_ = -1;
    }
    const float a = best;
    // At zero actuation a valid driver is kept, so the canceled event still names the control that
    // was let go.
    InputValue value = driver_ >= 0 ? Convert(sources_[static_cast<size_t>(driver_)].last) : Convert(InputValue{});
    if (a <= 0.0f) value.vector = Vector2::zero();

    using P = InputActionPhase;
    if (phase_ == P::Waiting) {
        if (a <= 0.0f) return;
        const Compiled* c = driver_ >= 0 ? compiled_[static_cast<size_t>(sources_[driver_].binding)].get() : nullptr;
        // The binding's interaction goes before the action's. The choice is renewed while Waiting
        // and then held until the press is over, even if another source takes the lead.
        active_ = c && c->interaction ? c->interaction : actionInteraction_;
    }
    // Must follow the choice of active_, on which PressPoint depends.
    const float press = PressPoint();
    const bool pressed = a >= press;
    // Release lies below the press point when the threshold is under 1. With a press point of 0.5
    // and a threshold of 0.75, release needs less than 0.375, so a value wavering around 0.5 does
    // not end the press.
    const bool released = a < press * sys->settings().buttonReleaseThreshold;
    const double now = sys->now();
    auto toWaiting = [&] {
        phase_ = P::Waiting;
        active_.reset();
    };

    if (!active_) {
        if (type_ == InputActionType::Button) {
            if (phase_ == P::Waiting && pressed) {
                startTime_ = now;
                // Performed follows only if no started handler disabled the action; the same guard
                // stands before the return to Waiting elsewhere.
                if (Fire(P::Started, value)) Fire(P::Performed, value);
            } else if (inProgress() && released) {
                if (Fire(P::Canceled, value)) toWaiting();
            }
        } else {
            // Values other than buttons ignore the press point. A stick going 0, 0.2, 0.4, 0 fires
            // started and performed at 0.2, performed at 0.4 and canceled at 0.
            if (phase_ == P::Waiting) {
                startTime_ = now;
                if (Fire(P::Started, value)) Fire(P::Performed, value);
            } else if (inProgress()) {
                if (a <= 0.0f) {
                    if (Fire(P::Canceled, value)) toWaiting();
                } else if (!(value == reported_)) {
                    Fire(P::Performed, value);
                }
            }
        }
        return;
    }

    const Interaction& it = *active_;
    if (it.kind == Interaction::Kind::Press) {
        if (phase_ == P::Waiting) {
            if (!pressed) return;
            startTime_ = now;
            if (!Fire(P::Started, value)) return;
            // With behavior 1 the action stays in Started until the release performs it.
            if (it.behavior != 1) Fire(P::Performed, value);
            return;
        }
        if (!released) return;
        if (it.behavior == 0) {
            if (Fire(P::Canceled, value)) toWaiting();
        } else {
            // Tells Disable that this press has already ended, so a handler that disables the
            // action here causes no canceled event.
            reportingRelease_ = true;
            const bool live = Fire(P::Performed, value);
            reportingRelease_ = false;
            // A release reported as performed is followed by no canceled event; the action goes
            // straight back to Waiting.
            if (live) toWaiting();
        }
        return;
    }

    // Hold.
    const double duration = it.duration >= 0 ? it.duration : sys->settings().defaultHoldTime;
    if (phase_ == P::Waiting) {
        if (!pressed) return;
        startTime_ = now;
        if (!Fire(P::Started, value)) return;
    }
    // Not an else branch: after Started has fired, a duration of 0 performs in this same call.
    if (phase_ == P::Started) {
        // Release is tested before the time, so letting go cancels the hold even if the duration
        // has passed without an evaluation.
        if (released) {
            if (Fire(P::Canceled, value)) toWaiting();
        } else if (now - startTime_ + Time::kTolerance >= duration) {
            // The tolerance absorbs rounding in the clock. A hold of 0.4 s started at 10.0
            // performs at the first evaluation at about 10.4 or later.
            Fire(P::Performed, value);
        }
        return;
    }
    // Once performed, the hold stays in that phase without further events until the release.
    if (phase_ == P::Performed && released) {
        if (Fire(P::Canceled, value)) toWaiting();
    }
}

void InputAction::OnDeviceEvent(InputDevice& device) {
    if (!enabled_) return;
    // Resolved first, so that the loop does not follow controls of a device that has gone.
    EnsureResolved();
    bool changed = false;
    for (auto& s : sources_) {
        if (!s.Touches(device)) continue;
        InputValue v = ReadSource(s);
        // An event that leaves the processed value as it was, such as one for another control of
        // the same device, causes no evaluation.
        if (!(v == s.last)) {
            s.last = v;
            changed = true;
        }
    }
    // Evaluated once after the loop, so an event that moves several sources gives one decision
    // based on their new values.
    if (changed) Evaluate();
}

void InputAction::OnTick() {
    // A control held still sends no events, so the end of the hold time has to be noticed here.
    // The other cases change with input alone.
    if (enabled_ && phase_ == InputActionPhase::Started && active_ && active_->kind == Interaction::Kind::Hold) Evaluate();
}

void InputAction::RunInitialCheck() {
    if (!enabled_) return;
    EnsureResolved();
    for (auto& s : sources_) s.last = ReadSource(s);
    // Evaluates even if no value changed, because Enable has already stored the held controls as
    // the baseline.
    Evaluate();
}

}  // namespace engine
