#pragma once
// The singleton interfaces: a registered singleton can also take an awake call, a per-frame call
// and a call after the frame.
namespace MorvLib::Core::Singleton::Interface {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Register() = 0;
    virtual void Destroy() = 0;
    virtual bool IsDisposed() = 0;
    virtual void Dispose() = 0;
    // The simple type name, for messages ("GameManager").
    virtual const char* TypeName() const = 0;
};

class ISingletonAwake {
public:
    virtual ~ISingletonAwake() = default;
    virtual void Awake() = 0;
};

class ISingletonUpdate {
public:
    virtual ~ISingletonUpdate() = default;
    virtual void Update() = 0;
};

class ISingletonLateUpdate {
public:
    virtual ~ISingletonLateUpdate() = default;
    virtual void LateUpdate() = 0;
};

}  // namespace MorvLib::Core::Singleton::Interface

// Gives a singleton class its simple type name: MORV_SINGLETON_NAME(GameManager) in the class body.
#define MORV_SINGLETON_NAME(Name)                                     \
    const char* TypeName() const override { return #Name; }          \
    static constexpr const char* StaticTypeName() { return #Name; }
