#pragma once
// The MVC container of a level or module: models and modules keyed by type, commands run at once
// when sent, and typed events delivered to listeners. View controllers reach their container only
// through the small capability interfaces below.
//
// Lifetime: a container class has one instance at a time, made on first use. Clear() forgets it
// (the next read makes a new one) and frees it as soon as no command or event dispatch runs in
// it, at once when none does, otherwise when the last one returns. Listeners bound to components
// are never called once their component is destroyed (see SimpleEvent.h).
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"

namespace MorvLib::MVCContainer {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Module::SimpleEvent::SimpleEventManager;

class IFrameworkContainer;
class ICommand;
class IModel;
class IContainerModule;

namespace Interfaces {
class IContainerGetter {
public:
    virtual ~IContainerGetter() = default;
    virtual IFrameworkContainer* Container() = 0;
};
class IContainerSetter {
public:
    virtual ~IContainerSetter() = default;
    virtual void SetContainer(IFrameworkContainer* container) = 0;
};
// Markers that allow the matching operations of ModelViewControllerExtension.
class IModelGetter : public virtual IContainerGetter {};
class IModuleGetter : public virtual IContainerGetter {};
class ISendCommand : public virtual IContainerGetter {};
class ISendEvent : public virtual IContainerGetter {};
class IRegisterEvent : public virtual IContainerGetter {};
class IViewController : public virtual IModelGetter,
                        public virtual IModuleGetter,
                        public virtual ISendCommand,
                        public virtual IRegisterEvent {};
}  // namespace Interfaces
using namespace Interfaces;

class ICommand : public virtual IContainerGetter,
                 public virtual IContainerSetter,
                 public virtual IModelGetter,
                 public virtual ISendEvent {
public:
    virtual void Execute() = 0;
};
class IModel : public virtual IContainerGetter, public virtual IContainerSetter, public virtual ISendEvent {
public:
    virtual void Init() = 0;
};
class IContainerModule : public virtual IContainerGetter,
                         public virtual IContainerSetter,
                         public virtual IModelGetter,
                         public virtual IRegisterEvent,
                         public virtual ISendEvent,
                         public virtual IModuleGetter {
public:
    virtual void Init() = 0;
};

// Objects stored by the type argument of the call (not their run-time type).
class TypeBasedCollection {
public:
    template <class T>
    void Register(std::shared_ptr<T> instance) {
        collection_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(instance));
    }
    template <class T>
    T* Get() const {
        auto it = collection_.find(std::type_index(typeid(T)));
        return it == collection_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> collection_;
};

class IFrameworkContainer {
public:
    virtual ~IFrameworkContainer() = default;

    template <class TModule>
    void RegisterModule(std::shared_ptr<TModule> module) {
        module->SetContainer(this);
        attached_.Register<TModule>(module);
        OnAttached(nullptr, module.get());
    }
    template <class TModule>
    TModule* GetModule() {
        return attached_.Get<TModule>();
    }
    template <class TModel>
    void AttachModel(std::shared_ptr<TModel> model) {
        model->SetContainer(this);
        attached_.Register<TModel>(model);
        OnAttached(model.get(), nullptr);
    }
    template <class TModel>
    TModel* GetModel() {
        return attached_.Get<TModel>();
    }
    // Adds the listener's handlers; returns the container's own event of that type.
    template <class TArgs>
    SimpleEvent<TArgs>& RegisterEvent(const SimpleEvent<TArgs>& listener) {
        return events_.Register(listener);
    }
    template <class TArgs>
    void UnRegisterEvent(const SimpleEvent<TArgs>& listener) {
        events_.UnRegister(listener);
    }
    template <class TArgs>
    bool HasEventHandlers() {
        return events_.HasHandlers<TArgs>();
    }
    template <class TArgs>
    void DispatchEvent(Sender sender, const TArgs& args) {
        BusyScope busy(*this);
        events_.Dispatch(sender, args);
    }
    template <class TCommand>
    void SendCommand() {
        TCommand command;
        SendCommand(command);
    }
    // Runs the command to its end before returning.
    void SendCommand(ICommand& command);
    virtual void Clear() = 0;

    // Whether a command or a dispatch runs in this container now.
    bool IsBusy() const { return busy_ > 0; }
    // Expires when the container is freed: for those that must not reach it afterwards (nor
    // build a new one by asking their getter).
    std::weak_ptr<const int> LivenessToken() const { return alive_; }

protected:
    virtual void OnAttached(IModel* model, IContainerModule* module) = 0;

    // Frees a cleared container once nothing runs in it (now, or when the last call returns).
    void ReleaseWhenIdle() {
        released_ = true;
        if (busy_ == 0) delete this;
    }

    TypeBasedCollection attached_;
    SimpleEventManager events_;

private:
    // Counts the commands and dispatches running in the container; the last one to return frees
    // a container that was cleared meanwhile.
    struct BusyScope {
        IFrameworkContainer& c;
        explicit BusyScope(IFrameworkContainer& container) : c(container) { ++c.busy_; }
        ~BusyScope() {
            if (--c.busy_ == 0 && c.released_) delete &c;
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };
    int busy_ = 0;
    bool released_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The base of a container class T (one instance at a time, made on first use).
template <class T>
class AbstractGameContainer : public IFrameworkContainer {
public:
    static IFrameworkContainer* Container() {
        if (instance_) return instance_;
        // Stored before its set-up, so code run during the set-up finds this object. The
        // container owns itself from here on; Clear() frees it.
        T* self = new T();
        instance_ = self;
        self->Init();
        // Models first, then modules, each in attachment order. One attached by another's Init
        // joins the end of its list and is initialised in turn.
        while (!self->unInitModels_.empty() || !self->unInitModules_.empty()) {
            if (!self->unInitModels_.empty()) {
                IModel* m = self->unInitModels_.front();
                self->unInitModels_.erase(self->unInitModels_.begin());
                m->Init();
                continue;
            }
            IContainerModule* m = self->unInitModules_.front();
            self->unInitModules_.erase(self->unInitModules_.begin());
            m->Init();
        }
        self->isInitialized_ = true;
        return instance_;
    }
    static T* Instance() { return static_cast<T*>(Container()); }
    static bool HasInstance() { return instance_ != nullptr; }

    // Forgets the container, so the next read builds a new one with new models, and frees it
    // once no command or dispatch runs in it. The cleared object must not be used afterwards.
    void Clear() override {
        if (instance_ != this) return;  // cleared already (or never the instance)
        instance_ = nullptr;
        ReleaseWhenIdle();
    }

protected:
    virtual void Init() = 0;

    void OnAttached(IModel* model, IContainerModule* module) override {
        if (isInitialized_) {
            if (model) model->Init();
            if (module) module->Init();
            return;
        }
        if (model) unInitModels_.push_back(model);
        if (module) unInitModules_.push_back(module);
    }

private:
    static inline IFrameworkContainer* instance_ = nullptr;
    std::vector<IModel*> unInitModels_;
    std::vector<IContainerModule*> unInitModules_;
    bool isInitialized_ = false;
};

// The container getter and setter that commands, models and modules share.
class ContainerHolder : public virtual IContainerGetter, public virtual IContainerSetter {
public:
    IFrameworkContainer* Container() override { return frameworkContainer_; }
    void SetContainer(IFrameworkContainer* container) override { frameworkContainer_ = container; }

protected:
    IFrameworkContainer* frameworkContainer_ = nullptr;
};

class AbstractCommand : public ICommand, public ContainerHolder {
public:
    void Execute() override { OnExecute(); }
protected:
    virtual void OnExecute() = 0;
};

class AbstractModel : public IModel, public ContainerHolder {
public:
    void Init() override { OnInit(); }
protected:
    virtual void OnInit() = 0;
};

class AbstractModule : public IContainerModule, public ContainerHolder {
public:
    void Init() override { OnInit(); }
protected:
    virtual void OnInit() = 0;
};

// The operations every view controller, command, model and module gets through its interfaces.
struct ModelViewControllerExtension {
    template <class TModel>
    static TModel* GetModel(IModelGetter& self) {
        return self.Container()->GetModel<TModel>();
    }
    template <class TModule>
    static TModule* GetModule(IModuleGetter& self) {
        return self.Container()->GetModule<TModule>();
    }
    template <class TCommand>
    static void SendCommand(ISendCommand& self) {
        self.Container()->SendCommand<TCommand>();
    }
    static void SendCommand(ISendCommand& self, ICommand& command) { self.Container()->SendCommand(command); }
    template <class TCommand, class = std::enable_if_t<std::is_base_of_v<ICommand, TCommand>>>
    static void SendCommand(ISendCommand& self, TCommand&& command) {
        self.Container()->SendCommand(command);
    }
    template <class TArgs>
    static void SendEvent(ISendEvent& self, Sender sender, const TArgs& args) {
        self.Container()->DispatchEvent(sender, args);
    }
    template <class TArgs>
    static SimpleEvent<TArgs>& RegisterEvent(IRegisterEvent& self, const SimpleEvent<TArgs>& listener) {
        return self.Container()->RegisterEvent(listener);
    }
    template <class TArgs>
    static void UnRegisterEvent(IRegisterEvent& self, const SimpleEvent<TArgs>& listener) {
        self.Container()->UnRegisterEvent(listener);
    }
    // RegisterEvent, then, for a component, removes the handler again when the component is
    // destroyed (alone or with its object), from the container it was registered in. A
    // container cleared meanwhile took its handlers with it: nothing is removed then, and no new
    // container is built (a level's teardown clears its container before its components go).
    template <class TArgs>
    static SimpleEvent<TArgs>& RegisterEventAndClearOnDestroy(IRegisterEvent& self, const SimpleEvent<TArgs>& listener) {
        IFrameworkContainer* container = self.Container();
        SimpleEvent<TArgs>& own = container->RegisterEvent(listener);
        if (auto* component = dynamic_cast<engine::Component*>(&self)) ClearEventOnDestroy(&listener, component, container);
        return own;
    }
    // The same in another container than the component's own (a shared system's events).
    template <class TArgs>
    static SimpleEvent<TArgs>& RegisterEventAndClearOnDestroy(engine::Component& owner, IFrameworkContainer& container,
                                                              const SimpleEvent<TArgs>& listener) {
        SimpleEvent<TArgs>& own = container.RegisterEvent(listener);
        ClearEventOnDestroy(&listener, &owner, &container);
        return own;
    }
    template <class TArgs>
    static void ClearEventOnDestroy(const SimpleEvent<TArgs>* listener, engine::Component* component,
                                    IFrameworkContainer* container) {
        if (!listener || !component || !container) return;
        SimpleEvent<TArgs> copy = *listener;
        engine::Ref<engine::Component> ref(component);
        std::weak_ptr<const int> alive = container->LivenessToken();
        // The component's own destruction: it comes with its object's and also alone.
        component->AddDestroyListener([ref, container, alive, copy] {
            if (ref && !alive.expired()) container->UnRegisterEvent(copy);
        });
    }
};

}  // namespace MorvLib::MVCContainer
