#pragma once
// Singleton<T>: the base of plain singletons. `Instance()` creates an unregistered object on
// first read; `Game::AddSingleton` registers one, which then owns its slot.
#include <memory>
#include <stdexcept>
#include <string>

#include "MorvLib/Core/Singleton/ISingleton.h"

namespace MorvLib::Core::Singleton {

template <class T>
class Singleton : public Interface::ISingleton {
public:
    static T* Instance() {
        if (!_instance) {
            owned_ = std::make_unique<T>();
            _instance = owned_.get();
        }
        return _instance;
    }
    // The slot, without creating anything.
    static T* InstanceOrNull() { return _instance; }

    void Register() override {
        if (_instance) throw std::runtime_error(std::string("singleton register twice! ") + T::StaticTypeName());
        _instance = static_cast<T*>(this);
    }

    void Destroy() override {
        if (_isDisposed) return;
        _isDisposed = true;
        if (_instance) _instance->Dispose();
        _instance = nullptr;
    }

    bool IsDisposed() override { return _isDisposed; }
    void Dispose() override {}

    ~Singleton() override {
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }

    // Forgets an object made by Instance() (tests start from a clean process state).
    static void ResetForTests() {
        _instance = nullptr;
        owned_.reset();
    }

protected:
    bool _isDisposed = false;

private:
    static inline T* _instance = nullptr;
    static inline std::unique_ptr<T> owned_;
};

}  // namespace MorvLib::Core::Singleton
