#pragma once
// Level L068 ("L068", not responding): a photo-editing application on Adam's computer that stops
// responding. Its container, the model, the window keys, the stored operations, the commands and
// events through which the level's parts talk, and the sound ids.
//
// The model: IsFrozen (true from its construction: a click that reaches the application before
// the freeze is stored too; false once, at the recovery), hasAlertShown (set once the alert has
// been opened, never cleared: it decides "Fail"), isReportVisible (as last commanded),
// currentWindowDuplicateNumber (trail copies made in the level), duplicateSortingOrderBase
// (10000), currentActiveWindow (reactive, Other after the model's initialisation) and the
// OperationQueue of stored operations (first in, first out).
//
// A stored operation is not a container command: it is kept in the queue and carried out once
// by the flow's replay, where it dispatches its event through the level's PhotoShopModule with
// itself as the sender. Menu operations wait 0.1 s after them, the others 0.02 s.
//
// The container is cleared with the level's flow, so a second visit starts from a fresh model
// (frozen again, no alert shown, an empty queue).
#include <deque>
#include <memory>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L068 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// The key of every window of the application.
enum class EPage { Layer = 0, ColorWheel = 1, Tab = 2, Tool = 3, Alert = 4, Report = 5, Other = 6 };
ENGINE_ENUM_NAMES(EPage, "Layer", "ColorWheel", "Tab", "Tool", "Alert", "Report", "Other")

namespace PhotoShopApp::CommandQueue {

// One stored operation.
class IPhotoShopCommand {
public:
    virtual ~IPhotoShopCommand() = default;
    virtual void Execute() = 0;
};

// The base of the stored operations: it reaches the level's container like a view controller.
class AbstractPhotoShopCommand : public IPhotoShopCommand, public virtual Mvc::IViewController {
public:
    static constexpr float kDefaultExecutionTime = 0.02f;
    // How long the replay waits after this operation before the next one.
    float ExecutionTime = kDefaultExecutionTime;
    Mvc::IFrameworkContainer* Container() override;

protected:
    // Dispatches the event through the level's module, the operation as its sender.
    template <class TArgs>
    void Dispatch(const TArgs& args);
};

}  // namespace PhotoShopApp::CommandQueue

namespace Container::Model {

class PhotoShopAppModel : public Mvc::AbstractModel {
public:
    bool IsFrozen = true;
    bool hasAlertShown = false;
    bool isReportVisible = false;
    int currentWindowDuplicateNumber = 0;
    int duplicateSortingOrderBase = 10000;
    engine::ReactiveProperty<EPage> currentActiveWindow{EPage::Other};
    std::deque<std::unique_ptr<PhotoShopApp::CommandQueue::AbstractPhotoShopCommand>> OperationQueue;

protected:
    void OnInit() override { currentActiveWindow.SetValue(EPage::Other); }
};

}  // namespace Container::Model

namespace Container {

// The module through which the flow and the stored operations send their events; its own set-up
// does nothing.
class PhotoShopModule : public Mvc::AbstractModule {
public:
    template <class TArgs>
    void Dispatch(MorvLib::Module::SimpleEvent::Sender sender, const TArgs& args) {
        if (auto* c = Container()) c->DispatchEvent(sender, args);
    }

protected:
    void OnInit() override {}
};

using WaitForPhotoShopContainer = Kit::LevelContainer<Model::PhotoShopAppModel, PhotoShopModule>;
using WaitForPhotoShopContainerUser = Kit::LevelContainerUser<WaitForPhotoShopContainer>;
// The base of the level's view controllers.
using WaitForPhotoShopViewController = Kit::LevelViewController<WaitForPhotoShopContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyPhotoShopFrozenEventArg : public SimpleEventArgs {
public:
    NotifyPhotoShopFrozenEventArg() = default;
    explicit NotifyPhotoShopFrozenEventArg(bool isFrozen) : isFrozen(isFrozen) {}
    bool isFrozen = false;
};
class NotifyPhotoShopQuitEventArgs : public SimpleEventArgs {};
class NotifyMenuButtonClickedEventArg : public SimpleEventArgs {
public:
    NotifyMenuButtonClickedEventArg() = default;
    explicit NotifyMenuButtonClickedEventArg(int menuIndex) : MenuIndex(menuIndex) {}
    int MenuIndex = 0;
};
class NotifyPanelButtonClickedEventArg : public SimpleEventArgs {
public:
    NotifyPanelButtonClickedEventArg() = default;
    explicit NotifyPanelButtonClickedEventArg(EPage page) : Page(page) {}
    EPage Page = EPage::Other;
};
class NotifyChangePageVisibilityEventArg : public SimpleEventArgs {
public:
    NotifyChangePageVisibilityEventArg() = default;
    NotifyChangePageVisibilityEventArg(EPage page, bool isVisible) : page(page), isVisible(isVisible) {}
    EPage page = EPage::Other;
    bool isVisible = false;
};
class NotifyTaskButtonClickedEventArg : public SimpleEventArgs {};

}  // namespace Container::Event

namespace PhotoShopApp::CommandQueue {

template <class TArgs>
void AbstractPhotoShopCommand::Dispatch(const TArgs& args) {
    if (auto* module = Mvc::ModelViewControllerExtension::GetModule<Container::PhotoShopModule>(*this))
        module->Dispatch(static_cast<const IPhotoShopCommand*>(this), args);
}

class MenuButtonCommand : public AbstractPhotoShopCommand {
public:
    static constexpr float kMenuExecutionTime = 0.1f;
    explicit MenuButtonCommand(int menuIndex) : MenuIndex(menuIndex) { ExecutionTime = kMenuExecutionTime; }
    int MenuIndex;
    void Execute() override { Dispatch(Container::Event::NotifyMenuButtonClickedEventArg(MenuIndex)); }
};

class PanelButtonCommand : public AbstractPhotoShopCommand {
public:
    explicit PanelButtonCommand(EPage page) : page(page) {}
    EPage page;
    void Execute() override { Dispatch(Container::Event::NotifyPanelButtonClickedEventArg(page)); }
};

class TaskbarButtonCommand : public AbstractPhotoShopCommand {
public:
    void Execute() override { Dispatch(Container::Event::NotifyTaskButtonClickedEventArg()); }
};

}  // namespace PhotoShopApp::CommandQueue

namespace Container::Command {

using Model::PhotoShopAppModel;

// Stores the operation while the application is frozen; drops it otherwise.
class AddPhotoShopOperationCommand : public Mvc::AbstractCommand {
public:
    explicit AddPhotoShopOperationCommand(std::unique_ptr<PhotoShopApp::CommandQueue::AbstractPhotoShopCommand> operation)
        : operation(std::move(operation)) {}
    std::unique_ptr<PhotoShopApp::CommandQueue::AbstractPhotoShopCommand> operation;

protected:
    void OnExecute() override {
        auto* m = Kit::ModelOf<PhotoShopAppModel>(*this);
        if (m && m->IsFrozen && operation) m->OperationQueue.push_back(std::move(operation));
    }
};

using ActivePhotoShopOperationCommand = Kit::SetModelToCommand<&PhotoShopAppModel::IsFrozen, false>;
using ChangeCurrentActiveWindowCommand = Kit::SetModelCommand<&PhotoShopAppModel::currentActiveWindow>;
using IncreaseCurrentWindowDuplicateNumberCommand = Kit::AddToModelCommand<&PhotoShopAppModel::currentWindowDuplicateNumber>;

// Dispatches NotifyChangePageVisibilityEventArg first, then: Report stores the flag in
// isReportVisible, Alert shown sets hasAlertShown (closing the alert leaves it set).
class ChangePageVisibilityCommand : public Mvc::AbstractCommand {
public:
    ChangePageVisibilityCommand(EPage page, bool isVisible) : page(page), isVisible(isVisible) {}
    EPage page;
    bool isVisible;

protected:
    void OnExecute() override {
        Kit::SendEvent(*this, Event::NotifyChangePageVisibilityEventArg(page, isVisible));
        auto* m = Kit::ModelOf<PhotoShopAppModel>(*this);
        if (!m) return;
        if (page == EPage::Report) m->isReportVisible = isVisible;
        if (page == EPage::Alert && isVisible) m->hasAlertShown = true;
    }
};

}  // namespace Container::Command

using Kit::UnlockAchievement;  // the plain rule

}  // namespace Codes::Levels::L068
