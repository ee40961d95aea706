#pragma once
// IMessenger: a component that subscribes to the string-keyed message channel. The first operation
// subscribes each of its handlers, the second unsubscribes them.
namespace Dunmore::Core::Collection::MessageDispatcher::Interface {

class IMessenger {
public:
    virtual ~IMessenger() = default;
    virtual void AddMessageListeners() = 0;
    virtual void RemoveMessageListeners() = 0;
};

}  // namespace Dunmore::Core::Collection::MessageDispatcher::Interface
