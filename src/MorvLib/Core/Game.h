#pragma once
// Game: the static registry of the game-wide singletons, driven every frame by the start-up
// component: the update pass, the late-update pass, and Close at quit.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "MorvLib/Core/Singleton/ISingleton.h"

namespace MorvLib::Core {

class Game {
public:
    using ISingleton = Singleton::Interface::ISingleton;

    // Registers a singleton (the registry owns it). Throws "already exist singleton: " + name when
    // its type is registered already; an exception from its Register() leaves no entry behind.
    static ISingleton& AddSingleton(std::unique_ptr<ISingleton> singleton);
    template <class T>
    static T& AddSingleton() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSingleton(std::unique_ptr<ISingleton>(std::move(owned)));
        return ref;
    }

    // Every queued singleton once, in registration order; one added during the pass is first
    // called next frame; disposed ones leave the queue; an exception of any type is logged as an
    // error and the pass goes on.
    static void Update();
    static void LateUpdate();
    static void FrameCompleteUpdate() {}
    // Destroys (disposes) the singletons, last registered first, then frees them all and empties
    // the type map: a Dispose may still reach any other singleton.
    static void Close();

    template <class T>
    static T* Get() {
        auto it = SingletonTypes().find(std::type_index(typeid(T)));
        return it == SingletonTypes().end() ? nullptr : static_cast<T*>(it->second);
    }
    static size_t Count() { return Singletons().size(); }

private:
    static std::unordered_map<std::type_index, ISingleton*>& SingletonTypes();
    static std::vector<std::unique_ptr<ISingleton>>& Singletons();
    static std::vector<ISingleton*>& Updates();
    static std::vector<ISingleton*>& LateUpdates();
};

}  // namespace MorvLib::Core
