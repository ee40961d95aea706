#pragma once
// MessageManagerSystem: drives the string-keyed message channel. While it is registered with the
// singleton registry, every frame it advances MessageManager::FrameIndex and then runs the
// channel's per-frame pass; when it is disposed (the registry's Close at quit) it drops the
// deferred messages and every subscription.
//
// Without it no queued subscription is ever applied and no deferred message is ever delivered,
// so the start-up registers it (RegisterMessageChannel) right after the timer system.
#include "MorvLib/Core/Singleton/Singleton.h"

namespace Codes::Core::MessageDispatcher::Core {

class MessageManagerSystem : public ::MorvLib::Core::Singleton::Singleton<MessageManagerSystem>,
                             public ::MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(MessageManagerSystem)

    void Dispose() override;
    void Update() override;
};

// Registers the system with the singleton registry (once; a second call returns the registered
// one). The start-up sequence calls it right after registering the timer system.
MessageManagerSystem& RegisterMessageChannel();

}  // namespace Codes::Core::MessageDispatcher::Core
