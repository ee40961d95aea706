#pragma once
// The level kit: what every level's container code is made of, written once.
//
// A level is its model, its events and its components. It declares
//
//   namespace Container {
//   using MyContainer = Kit::LevelContainer<Model::MyModel>;         // the container, its model
//   using MyContainerUser = Kit::LevelContainerUser<MyContainer>;   // Container(), Model(), Send
//   using MyViewController = Kit::LevelViewController<MyContainer>; // the components' base
//   }
//   namespace Container::Command {
//   using TurnOnLightCommand = Kit::SetModelToCommand<&Model::MyModel::IsLightOn, true>;
//   using ChangeVisionBoxCommand = Kit::SetModelCommand<&Model::MyModel::VisionBox>;
//   using ShowNextGameCommand = Kit::RelayEventCommand<Event::NotifyShowNextGameEventArgs>;
//   }
//
// and its flow, main actor and other components that keep their own base add
// `Kit::LevelContainerUser<MyContainer>` beside it (one of the level's, not an override each).
//
// The container rule: a level's container holds all of the level's shared state and nothing
// else does. It is made on first use and cleared when the level's flow is destroyed
// (LevelFlowBase::OnDestroy), so a level played again starts from a fresh model. A command sent
// after the clear (the level being torn down) is dropped by SendWhileLive rather than building a
// new container that nobody clears.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Kit {

namespace Mvc = MorvLib::MVCContainer;

// The first type of the container of a level that has no model: `NoModel<struct MyLevel>`, the
// level's own tag (declared only), so each such level keeps a container class of its own.
template <class TLevelTag>
struct NoModel {};

namespace Detail {
template <class T>
struct IsNoModel : std::false_type {};
template <class T>
struct IsNoModel<NoModel<T>> : std::true_type {};
template <class T>
constexpr bool kIsModel = std::is_base_of_v<Mvc::IModel, T>;
template <class T>
constexpr bool kIsModule = std::is_base_of_v<Mvc::IContainerModule, T>;
inline std::vector<Mvc::IFrameworkContainer*>& Live() {
    static std::vector<Mvc::IFrameworkContainer*> live;
    return live;
}
}  // namespace Detail

// The level containers that live now: each from its first use until it is cleared (by its
// level's flow, in the game).
inline const std::vector<Mvc::IFrameworkContainer*>& LiveLevelContainers() { return Detail::Live(); }
// Clears every level container that lives (what a test does between cases: a case that built a
// level's container without its flow leaves it to the next).
inline void ClearLevelContainers() {
    const std::vector<Mvc::IFrameworkContainer*> live = Detail::Live();
    for (auto* container : live) container->Clear();
}

// A level's container: its first model (TModel, the one Model() and LiveModel() return), then
// any further models and modules, attached in the order given and initialised in the order the
// container's base sets (models first, then modules). A level without a model names
// `NoModel<its tag>` first: its container attaches only the rest (it still carries the level's
// commands and events), and its ModelType is void.
template <class TModel, class... TAttached>
class LevelContainer final : public Mvc::AbstractGameContainer<LevelContainer<TModel, TAttached...>> {
    static constexpr bool kHasModel = !Detail::IsNoModel<TModel>::value;
    static_assert(!kHasModel || Detail::kIsModel<TModel>, "a level container's first type is its model, or NoModel<tag>");
    static_assert(((Detail::kIsModel<TAttached> || Detail::kIsModule<TAttached>) && ...),
                  "a level container attaches models and modules only");
    using Base = Mvc::AbstractGameContainer<LevelContainer<TModel, TAttached...>>;

public:
    using ModelType = std::conditional_t<kHasModel, TModel, void>;

    void Init() override {
        Detail::Live().push_back(this);
        if constexpr (kHasModel) this->AttachModel(std::make_shared<TModel>());
        (Attach<TAttached>(), ...);
    }
    void Clear() override {
        std::erase(Detail::Live(), this);
        Base::Clear();
    }

    // The model while the container lives, else null: for a component that must not build a new
    // container (one looked up each time, never kept).
    template <class T = ModelType>
    static T* LiveModel() {
        return Base::HasInstance() ? Base::Instance()->template GetModel<T>() : nullptr;
    }
    // The model at a component's start: makes the container when none exists yet, so the order
    // in which the level's components start does not matter.
    template <class T = ModelType>
    static T* StartingModel() {
        return Base::Instance()->template GetModel<T>();
    }

private:
    template <class T>
    void Attach() {
        if constexpr (Detail::kIsModel<T>)
            this->AttachModel(std::make_shared<T>());
        else
            this->RegisterModule(std::make_shared<T>());
    }
};

// What every component of a level shares: the level's container, its model and sending through
// it. A component with a base of its own (the flow, a main actor) adds this beside that base.
template <class TContainer>
class LevelContainerUser : public virtual Mvc::IViewController {
public:
    using ModelType = typename TContainer::ModelType;

    Mvc::IFrameworkContainer* Container() override { return TContainer::Container(); }

    // The container's model (fetched anew each time: the container may be a new one).
    ModelType* Model() { return ModelOf<ModelType>(); }
    // Another model of the container.
    template <class T>
    T* ModelOf() {
        return Mvc::ModelViewControllerExtension::GetModel<T>(*this);
    }

    // Builds the command from the arguments and runs it in the level's container.
    template <class TCommand, class... TArgs>
    void Send(TArgs&&... args) {
        TCommand command(std::forward<TArgs>(args)...);
        Mvc::ModelViewControllerExtension::SendCommand(*this, static_cast<Mvc::ICommand&>(command));
    }
    // Runs the command while the level's container lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(Mvc::ICommand& command) {
        if (!TContainer::HasInstance()) return;
        Mvc::ModelViewControllerExtension::SendCommand(*this, command);
    }
    template <class TCommand, class = std::enable_if_t<std::is_base_of_v<Mvc::ICommand, std::decay_t<TCommand>>>>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<Mvc::ICommand&>(command));
    }
};

// The base of a level's own components.
template <class TContainer>
class LevelViewController : public engine::Component, public LevelContainerUser<TContainer> {
protected:
    LevelViewController() = default;
};

// The base of a level's interactables that need nothing more than the level's container: a
// static interactable item that is also the level's container user.
template <class TContainer>
class LevelInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                          public LevelContainerUser<TContainer> {};

// ---- Commands. Each runs in the container it is sent in; ModelOf and SendEvent reach that one.

// A command's model, as the level's commands read it.
template <class TModel, class TCommand>
TModel* ModelOf(TCommand& command) {
    return Mvc::ModelViewControllerExtension::GetModel<TModel>(command);
}
// Dispatches the event in the command's container with the command as its sender.
template <class TCommand, class TArgs>
void SendEvent(TCommand& command, const TArgs& args) {
    Mvc::ModelViewControllerExtension::SendEvent(command, &command, args);
}

namespace Detail {
template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Field = F;
};
template <class F>
struct ValueOf {
    using Type = F;
    static const F& Read(const F& field) { return field; }
    static void Assign(F& field, const F& value) { field = value; }
};
template <class V>
struct ValueOf<engine::ReactiveProperty<V>> {
    using Type = V;
    static const V& Read(const engine::ReactiveProperty<V>& field) { return field.Value(); }
    static void Assign(engine::ReactiveProperty<V>& field, const V& value) { field.SetValue(value); }
};
}  // namespace Detail

// Relays one event: its arguments are built from the command's, and it is dispatched with the
// command as its sender.
template <class TArgs>
class RelayEventCommand : public Mvc::AbstractCommand {
public:
    RelayEventCommand() = default;
    template <class... A>
        requires(sizeof...(A) > 0 && std::is_constructible_v<TArgs, A&&...>)
    explicit RelayEventCommand(A&&... args) : args_(std::forward<A>(args)...) {}

protected:
    void OnExecute() override { SendEvent(*this, args_); }

private:
    TArgs args_{};
};

// Sets one member of the model (a reactive property through SetValue, so its listeners hear a
// change; a plain member by assignment). The model is the member's class unless named.
template <auto Member, class TModel = typename Detail::MemberOf<decltype(Member)>::Class>
class SetModelCommand : public Mvc::AbstractCommand {
    using Field = typename Detail::MemberOf<decltype(Member)>::Field;

public:
    using Value = typename Detail::ValueOf<Field>::Type;
    explicit SetModelCommand(Value value) : value_(std::move(value)) {}

protected:
    void OnExecute() override {
        if (auto* model = ModelOf<TModel>(*this)) Detail::ValueOf<Field>::Assign(model->*Member, value_);
    }

private:
    Value value_;
};

// Sets one member of the model to a fixed value.
template <auto Member, auto V, class TModel = typename Detail::MemberOf<decltype(Member)>::Class>
class SetModelToCommand : public SetModelCommand<Member, TModel> {
public:
    SetModelToCommand() : SetModelCommand<Member, TModel>(static_cast<typename SetModelCommand<Member, TModel>::Value>(V)) {}
};

// Adds an amount (1 unless given) to one number of the model, as SetModelCommand writes it.
template <auto Member, class TModel = typename Detail::MemberOf<decltype(Member)>::Class>
class AddToModelCommand : public Mvc::AbstractCommand {
    using Field = typename Detail::MemberOf<decltype(Member)>::Field;

public:
    using Value = typename Detail::ValueOf<Field>::Type;
    explicit AddToModelCommand(Value amount = Value{1}) : amount_(amount) {}

protected:
    void OnExecute() override {
        if (auto* model = ModelOf<TModel>(*this)) {
            auto& field = model->*Member;
            Detail::ValueOf<Field>::Assign(field, static_cast<Value>(Detail::ValueOf<Field>::Read(field) + amount_));
        }
    }

private:
    Value amount_;
};

// ---- Achievements.

// How a level's unlock tells it. The line is "<prefix><key> is unlocked!", at Information level,
// written once the settings store has the unlock on disk (the line promises the unlock is kept).
// A rule without a prefix writes no line (an achievement the level's design gives no line).
struct UnlockRule {
    const char* prefix = "Achievement: ";
    // The component's design logs before it unlocks. The line still waits for the unlock to be on
    // disk, so it comes where a plain rule's does (at the poll that sees the unlock saved); what
    // stays of the rule is the warning below.
    bool logFirst = false;
    // The line only when this call unlocks it; otherwise every call logs it, as most levels have it
    // (a second unlock of a held achievement changes nothing else). With `logFirst`, a key the
    // loaded catalogue lacks gets a warning instead of the line.
    bool onlyIfNew = false;
};

// The plain rule: unlock, then the line, on every call.
inline constexpr UnlockRule kPlainUnlock{};
// The unlock alone, with no line.
inline constexpr UnlockRule kQuietUnlock{.prefix = nullptr};

// Unlocks the achievement through the game's achievement manager (the singleton, made on first
// use as every one is) and logs its line by the rule. Returns whether this call unlocked it (false
// also while the manager's catalogue loads: the unlock is then applied once it has loaded).
bool UnlockAchievement(const std::string& key, const UnlockRule& rule = kPlainUnlock);

}  // namespace Codes::Levels::Common::Kit
