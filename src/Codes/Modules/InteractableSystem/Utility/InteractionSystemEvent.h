#pragma once
// The listener types of the interactable system.
//
// InteractionSystemEvent<T>: the ordered one-argument event that items raise (the interact event,
// the pick-up and put-back events): listeners bound by the scene first, then those added in code,
// each in the order added; a listener bound to an object runs only while that object lives.
//
// ActorAction: a (transform, actor) action with an identity, as the walk-to targets and the
// freeze keep their start, completion and freeze listeners: an action made from a method of a
// component is the same action as every other one made from that method of that component, and
// an action made from a callable is the same as its copies. It runs only while what it is bound
// to lives. ActorActionList keeps them in order, each at most once.
#include <cstring>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Transform;
}
namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}

namespace Codes::Modules::InteractableSystem::Utility {

// Whether an item's event is raised only the first time or every time.
enum class ERepeatMode { Onetime = 0, Repeat = 1 };

template <class T>
class InteractionSystemEvent : public engine::UIEvent<T*> {};

class ActorAction {
public:
    using Signature = void(engine::Transform*, Actors::InteractableActor*);
    using Handler = engine::LiveHandler<Signature>;

    ActorAction() = default;
    // An action of its own: equal to its copies only.
    explicit ActorAction(Handler handler) : handler_(std::make_shared<Handler>(std::move(handler))) {}
    template <class F>
        requires std::is_invocable_v<F&, engine::Transform*, Actors::InteractableActor*>
    explicit ActorAction(F&& fn) : ActorAction(Handler(std::forward<F>(fn))) {}

    // A method of a component (or any engine object): equal to every action of that method of
    // that object; never runs once the object is gone.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static ActorAction Bind(T* target, void (C::*method)(engine::Transform*, Actors::InteractableActor*)) {
        ActorAction action(Handler::Bind(target, method));
        action.target_ = static_cast<const void*>(static_cast<C*>(target));
        action.methodType_ = std::type_index(typeid(method));
        action.method_.resize(sizeof(method));
        std::memcpy(action.method_.data(), &method, sizeof(method));
        return action;
    }
    // A callable acting for `target`: never runs once the target is gone.
    template <class T, class F>
    static ActorAction Bind(T* target, F&& fn) {
        return ActorAction(Handler::Bind(target, std::forward<F>(fn)));
    }

    explicit operator bool() const { return handler_ && static_cast<bool>(*handler_); }
    // Runs it while its target lives; true when it ran.
    bool operator()(engine::Transform* transform, Actors::InteractableActor* actor) const {
        return handler_ && (*handler_)(transform, actor);
    }
    bool dead() const { return handler_ && handler_->dead(); }

    friend bool operator==(const ActorAction& a, const ActorAction& b) {
        if (a.target_ || b.target_) {
            return a.target_ == b.target_ && a.methodType_ == b.methodType_ && a.method_ == b.method_;
        }
        return a.handler_ == b.handler_;
    }

private:
    std::shared_ptr<Handler> handler_;
    const void* target_ = nullptr;
    std::type_index methodType_ = std::type_index(typeid(void));
    std::vector<unsigned char> method_;
};

class ActorActionList {
public:
    // Removes the action when it is there, then adds it at the end (so each is kept once). A
    // null action changes nothing.
    void AddUnique(const ActorAction& action) {
        if (!action) return;
        Remove(action);
        actions_.push_back(action);
    }
    void Remove(const ActorAction& action) { std::erase(actions_, action); }
    void Clear() { actions_.clear(); }
    bool empty() const { return actions_.empty(); }
    int count() const { return static_cast<int>(actions_.size()); }
    // Calls every action in order over a snapshot (actions added meanwhile wait for the next
    // call); dead ones are dropped.
    void Invoke(engine::Transform* transform, Actors::InteractableActor* actor) {
        std::erase_if(actions_, [](const ActorAction& a) { return a.dead(); });
        const std::vector<ActorAction> snapshot = actions_;
        for (const ActorAction& action : snapshot) action(transform, actor);
    }

private:
    std::vector<ActorAction> actions_;
};

}  // namespace Codes::Modules::InteractableSystem::Utility
