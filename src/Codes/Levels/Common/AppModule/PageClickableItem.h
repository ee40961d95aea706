#pragma once
// PageClickableItem<TPage, TItem>: an app button that belongs to the page it sits under. On
// enable it finds its page (the first TPage among its ancestors); it starts Normal with the look
// of its button effect; a click that is not already Pressed plays its visual and hands the
// button's number to the page (`TPage::OnClickPageClickableItem(int, TItem&)`). A number the page
// does not know (std::out_of_range) is reported with the button's name and the frame goes on.
// TItem is the level's own button class deriving from this one.
#include <stdexcept>
#include <string>

#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::AppModule {

template <class TPage, class TItem>
class PageClickableItem : public AppClickableItem {
public:
    engine::Ref<TPage> parentPage;

    void OnEnable() override {
        AppClickableItem::OnEnable();
        parentPage = gameObject().template GetComponentInParent<TPage>();
    }
    void OnInitialize() override {
        AppClickableItem::OnInitialize();
        buttonEffect = gameObject().template GetComponent<Panel::Effects::ClickableButtonEffect>();
        SetButtonStatus(EButtonStatus::Normal);
        SetButtonEffect(ButtonStatus());
    }
    void OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) override {
        if (ButtonStatus() == EButtonStatus::Pressed) return;
        PlayButtonClickVisual();
        auto* page = parentPage.get();
        if (!page) return;
        try {
            page->OnClickPageClickableItem(ButtonIndex(), static_cast<TItem&>(*this));
        } catch (const std::out_of_range& failure) {
            engine::Log::Exception(std::string("[") + gameObject().name() + "] " + failure.what());
        }
    }
};

}  // namespace Codes::Levels::Common::AppModule
