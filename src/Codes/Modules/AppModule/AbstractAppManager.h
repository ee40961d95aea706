#pragma once
// AbstractAppManager: owns the pages of one in-scene screen and switches between them. At
// creation it maps each attached page by its key (GetSubPanelType) and then runs Initialize.
//
// SwitchPage(key, closeCurrent, minimizeCurrent): when a page is Current, ClosePage of its key
// (closeCurrent) or MinimizePage of it (else minimizeCurrent), else nothing; then OnSwitchPage
// with key; then OpenPage(true) of key's page, which closes Current once more. So the page that
// was current always closes; the flags choose the hook and whether the manager's path runs first.
// A Current page that is not one of this manager's (another app's, an earlier scene's) skips the
// manager's path and its hooks; OpenPage still closes it.
//
// A key that no attached page has is a programming error: std::out_of_range naming the manager
// and the key. Two pages with one key, or an empty entry, are scene errors: logged, the first
// page of a key is kept.
#include <unordered_map>
#include <vector>

#include "Codes/Modules/AppModule/AppPage.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"

namespace Codes::Levels::Common::AppModule {

class AbstractAppManager : public MorvLib::Core::Singleton::MonoSingleton<AbstractAppManager> {
public:
    ENGINE_TYPE_NAME(AbstractAppManager)

    // Scene data: the manager's pages.
    std::vector<engine::Ref<AppPage>> attachedPages;
    // Run time: built from attachedPages at creation.
    std::unordered_map<PageKey, engine::Ref<AppPage>, MorvLib::Types::EnumKeyHash> pageMap;

    void Awake() override;

    void SwitchPage(const PageKey& key, bool closeCurrent = true, bool minimizeCurrent = true);
    // OnClosePage, then the page's ClosePage.
    void ClosePage(const PageKey& key);
    // OnMinimizePage, then the page's ClosePage.
    void MinimizePage(const PageKey& key);
    // OnMaximizePage, then the page's OpenPage(true).
    void MaximizePage(const PageKey& key);
    AppPage* GetCurrentPage() const { return AppPage::Current(); }

    // Hooks, in slot order; empty here.
    virtual void OnMaximizePage(const PageKey& key) {}
    virtual void OnClosePage(const PageKey& key) {}
    virtual void Initialize() {}
    virtual void OnSwitchPage(const PageKey& key) {}
    virtual void OnMinimizePage(const PageKey& key) {}

protected:
    AppPage& PageOf(const PageKey& key) const;
    AppPage* PageOfOrNull(const PageKey& key) const;
};

// A manager class of its own for a level (adds nothing).
template <class T>
class AppManager : public AbstractAppManager {};

}  // namespace Codes::Levels::Common::AppModule
