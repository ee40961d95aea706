#pragma once
// EventSystem: the game-wide registry of invoke handlers, keyed by the argument type a handler
// takes and an integer kind. Execute<TArgs>(kind, args) runs the handler registered for the pair
// and reports a missing or mistyped handler as an exception to its caller.
//
//   struct Beep : AbstractTypeCommandHandler<TimerActionParam> { void Handle(TimerActionParam& a) override; };
//   EventSystem::Instance()->RegisterInvoke<TimerActionParam>(7, std::make_shared<Beep>());
//   EventSystem::Instance()->Execute<TimerActionParam>(7, param);
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "MorvLib/Core/EventSystem/TypeName.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "MorvLib/Core/TypeSystem/TypeSystems.h"
#include "MorvLib/Core/Types/ComplexDataType/UnOrderMultiMapSet.h"
#include "engine/core/Format.h"

namespace MorvLib::Core::EventSystem {

// The contexts a handler serves (flags).
enum class ContextType : uint64_t { None = 0, Client = 1, Current = 2, All = ~uint64_t{0} };

struct ContextExtension {
    // True when the two flag sets share at least one bit.
    static bool Equals(ContextType a, ContextType b) {
        return (static_cast<uint64_t>(a) & static_cast<uint64_t>(b)) != 0;
    }
};

// Named indices of the event system's instance queues.
enum class InstanceQueueIndex : int { None = -1, Update = 0, LateUpdate = 1, Load = 2, Max = 3 };

// The base of every handler object: the argument type it takes.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual std::type_index Type() const = 0;
};

// The base of an invoke handler taking a TArgs.
template <class TArgs>
class AbstractTypeCommandHandler : public IEvent {
public:
    std::type_index Type() const override { return std::type_index(typeid(TArgs)); }
    virtual void Handle(TArgs& args) = 0;
};

struct EventInfo {
    // C++ cannot name a member like its type: `iEvent` and `contextType` hold IEvent and ContextType.
    EventInfo(std::shared_ptr<IEvent> event, ContextType context) : iEvent(std::move(event)), contextType(context) {}
    std::shared_ptr<IEvent> iEvent;
    ContextType contextType;
};

class EventSystem : public Singleton::Singleton<EventSystem>,
                    public Singleton::Interface::ISingletonUpdate,
                    public Singleton::Interface::ISingletonLateUpdate {
public:
    MORV_SINGLETON_NAME(EventSystem)

    EventSystem() = default;

    const std::map<std::string, std::type_index>& GetTypes() const { return _allTypes; }
    // The type registered under the name; std::out_of_range when there is none.
    std::type_index GetType(const std::string& typeName) const { return _allTypes.at(typeName); }

    // Registers (or replaces) the invoke handler of (TArgs, kind).
    template <class TArgs>
    void RegisterInvoke(int kind, std::shared_ptr<IEvent> handler) {
        _allInvokes[std::type_index(typeid(TArgs))][kind] = std::move(handler);
    }

    // Runs the handler of (TArgs, kind); throws std::runtime_error when there is no handler for
    // the type, none for the kind, or the handler does not take a TArgs.
    template <class TArgs>
    void Execute(int kind, TArgs args) {
        const std::string name = SimpleTypeName<TArgs>();
        auto byType = _allInvokes.find(std::type_index(typeid(TArgs)));
        if (byType == _allInvokes.end()) throw std::runtime_error("Invoke error: " + name);
        auto byKind = byType->second.find(kind);
        if (byKind == byType->second.end())
            throw std::runtime_error(engine::Format("Invoke error: {0} {1}", name, kind));
        auto* handler = dynamic_cast<AbstractTypeCommandHandler<TArgs>*>(byKind->second.get());
        if (!handler) throw std::runtime_error(engine::Format("Invoke error, not AInvokeHandler: {0} {1}", name, kind));
        // Keeps the handler alive while it runs, should it replace itself.
        std::shared_ptr<IEvent> hold = byKind->second;
        handler->Handle(args);
    }

    void Update() override {}
    void LateUpdate() override {}

private:
    std::map<std::string, std::type_index> _allTypes;
    Types::ComplexDataType::UnOrderMultiMapSet<std::type_index, std::type_index> _types;
    std::map<std::type_index, std::vector<EventInfo>> _allEvents;
    std::map<std::type_index, std::map<int, std::shared_ptr<IEvent>>> _allInvokes;
    std::unique_ptr<TypeSystem::TypeSystems> _typeSystems;  // never created
    std::array<std::deque<int64_t>, static_cast<size_t>(InstanceQueueIndex::Max)> queues;
};

}  // namespace MorvLib::Core::EventSystem
