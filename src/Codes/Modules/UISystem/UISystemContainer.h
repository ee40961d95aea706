#pragma once
// The UI system's MVC container, its model and its module, in the part the fidget-toy panel uses:
// the fidget-panel-open flag (a reactive bool, false at first) and the module's operations that
// set it. The persistent UI manager that opens the panel on the toy-tap press is not part of this
// build; the fidget system follows the flag itself (FidgetSystem.h).
#include <memory>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Modules::UISystem {

class UISystemModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> isFidgetPanelOpen{false};
    // A sticker collection is being prepared (set through ChangeStickerCollectingCommand); the
    // sticker unlock queue starts no job while it is true.
    engine::ReactiveProperty<bool> isStickerCollecting{false};
    // The query panel's highlighted option (-1: none) and the indexes it may take.
    engine::ReactiveProperty<int> queryOptionIndex{-1};
    MorvLib::Types::MinMaxInt queryOptionRange{0, 0};

protected:
    void OnInit() override {}
};

class UISystemModule : public MorvLib::MVCContainer::AbstractModule {
public:
    void OpenFidgetPanel();
    void CloseFidgetPanel();
    // Not clamped.
    void SetQueryOptionIndex(int index);
    // The index is left as it is.
    void SetQueryOptionRange(int min, int max);
    // The index moved by `step`, clamped into the range (no wrap-around).
    void MoveQueryOptionDown(int step);
    void MoveQueryOptionUp(int step) { MoveQueryOptionDown(-step); }

protected:
    void OnInit() override {}
};

class UISystemContainer : public MorvLib::MVCContainer::AbstractGameContainer<UISystemContainer> {
public:
    void Init() override {
        AttachModel(std::make_shared<UISystemModel>());
        RegisterModule(std::make_shared<UISystemModule>());
    }
};

inline void UISystemModule::OpenFidgetPanel() {
    MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)->isFidgetPanelOpen.SetValue(true);
}
inline void UISystemModule::CloseFidgetPanel() {
    MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)->isFidgetPanelOpen.SetValue(false);
}

inline void UISystemModule::SetQueryOptionIndex(int index) {
    MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)->queryOptionIndex.SetValue(index);
}
inline void UISystemModule::SetQueryOptionRange(int min, int max) {
    MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this)->queryOptionRange = {min, max};
}
inline void UISystemModule::MoveQueryOptionDown(int step) {
    auto* model = MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this);
    model->queryOptionIndex.SetValue(
        MorvLib::Types::MinMaxExtensions::Clamp(model->queryOptionRange, model->queryOptionIndex.Value() + step));
}

}  // namespace Codes::Modules::UISystem
