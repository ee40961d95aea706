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
            holder_ = owned_.get();
        }
        return _instance;
    }
    // The slot, without creating anything.
    static T* InstanceOrNull() { return _instance; }

    void Register() override {
        if (_instance) throw std::runtime_error(std::string("singleton register twice! ") + T::StaticTypeName());
        _instance = static_cast<T*>(this);
        holder_ = this;
    }

    void Destroy() override {
        if (_isDisposed) return;
        _isDisposed = true;
        if (_instance) _instance->Dispose();
        _instance = nullptr;
        holder_ = nullptr;
    }

    bool IsDisposed() override { return _isDisposed; }
    void Dispose() override {}

    ~Singleton() override {
        // Compared as the base: the derived part is already gone here.
        if (holder_ == this) {
            _instance = nullptr;
            holder_ = nullptr;
        }
    }

    // Forgets an object made by Instance() (tests start from a clean process state).
    static void ResetForTests() {
        _instance = nullptr;
        holder_ = nullptr;
        owned_.reset();
    }

protected:
    bool _isDisposed = false;

private:
    static inline T* _instance = nullptr;
    static inline std::unique_ptr<T> owned_;
    // The object in the slot, as this base.
    static inline const Singleton* holder_ = nullptr;
};

}  // namespace MorvLib::Core::Singleton
