/*
 * Builds a key-to-page map from the scene's page list and routes page changes through it. Each
 * operation calls its hook first and then looks the page up, so a hook runs with the requested key
 * before the page itself reacts. SwitchPage combines these steps with the program-wide current
 * page, which may belong to a different manager.
 */
#include "Codes/Modules/AppModule/AbstractAppManager.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::AppModule {

using MorvLib::Core::Logger::D;

void AbstractAppManager::Awake() {
    pageMap.clear();
    for (size_t i = 0; i < attachedPages.size(); ++i) {
        AppPage* page = attachedPages[i].get();
        if (!page) {
            D::Err("[" + gameObject().name() + "] attachedPages[" + std::to_string(i) + "] is empty");
            continue;
        }
        // The key is read here, during creation, so a page must be able to answer GetSubPanelType
        // by then.
        const PageKey key = page->GetSubPanelType();
        // emplace leaves an existing entry untouched, so the order of attachedPages decides which
        // of two pages with one key stays reachable.
        if (!pageMap.emplace(key, engine::Ref<AppPage>(page)).second) {
            D::Err("[" + gameObject().name() + "] two pages have the key " + key.ToString() + ": " +
                   pageMap.at(key)->gameObject().name() + " is kept, " + page->gameObject().name() + " left out");
        }
    }
    Initialize();
}

AppPage* AbstractAppManager::PageOfOrNull(const PageKey& key) const {
    auto it = pageMap.find(key);
    return it == pageMap.end() ? nullptr : it->second.get();
}

AppPage& AbstractAppManager::PageOf(const PageKey& key) const {
    AppPage* page = PageOfOrNull(key);
    if (!page) throw std::out_of_range("[" + gameObject().name() + "] has no page " + key.ToString());
    return *page;
}

// When both flags are true, as by default, closeCurrent wins: OnClosePage runs and OnMinimizePage
// does not. To get the minimize hook, pass false and true.
void AbstractAppManager::SwitchPage(const PageKey& key, bool closeCurrent, bool minimizeCurrent) {
    // A current page of another manager (an earlier scene's, say) is not one of ours: it skips
    // our close path and is closed by OpenPage below.
    AppPage* current = AppPage::Current();
    // Comparing pointers, not just keys, matters because another manager's page can carry a key
    // that is also in this map; a match by key alone would close the wrong page.
    if (current && PageOfOrNull(current->GetSubPanelType()) == current) {
        if (closeCurrent) {
            ClosePage(current->GetSubPanelType());
        } else if (minimizeCurrent) {
            MinimizePage(current->GetSubPanelType());
        }
    }
    OnSwitchPage(key);
    // Closing a page does not clear AppPage::Current, so OpenPage finds the same page and closes
    // it a second time. Overrides of ClosePage therefore have to tolerate being called twice in a
    // row.
    PageOf(key).OpenPage(true);
}

void AbstractAppManager::ClosePage(const PageKey& key) {
    OnClosePage(key);
    PageOf(key).ClosePage();
}

// Minimizing and closing do the same to the page itself; only the hook tells them apart.
void AbstractAppManager::MinimizePage(const PageKey& key) {
    OnMinimizePage(key);
    PageOf(key).ClosePage();
}

void AbstractAppManager::MaximizePage(const PageKey& key) {
    OnMaximizePage(key);
    PageOf(key).OpenPage(true);
}

}  // namespace Codes::Levels::Common::AppModule
