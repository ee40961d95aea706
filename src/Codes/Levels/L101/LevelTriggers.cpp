/*
 * Sends the flow's closing command when Adam reaches the end, and keeps the clip ranges of the
 * figures' materials in step with their marks. The ranges are written by one method, which a
 * late-update check calls again once the first mark has moved.
 */
#include "Codes/Levels/L101/LevelTriggers.h"

#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L101 {

void EndTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (endSent || !other.gameObject().GetComponent<AdamInCreditRollMainActorController>()) return;
    // Set before sending, so an entry raised while the command is running is already turned away.
    endSent = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
}

void EndingSpineMaterialInitialize::InitializeMaterialsInEditor() {
    // Neighbouring materials share a mark, so n materials need n + 1 marks: with 2 materials, the
    // first spans marks 0 to 1 and the second marks 1 to 2.
    if (clipMarkList.size() != spineOverrideMaterialList.size() + 1) {
        engine::Log::Info("ERROR: Check the length of spineMeshList and clipMarkList!");
        return;
    }
    for (size_t i = 0; i < spineOverrideMaterialList.size(); ++i) {
        auto& material = spineOverrideMaterialList[i];
        auto* left = clipMarkList[i].get();
        auto* right = clipMarkList[i + 1].get();
        if (!material || !left || !right) continue;
        material->SetFloat("_MinX", left->position().x);
        material->SetFloat("_MaxX", right->position().x);
    }
    if (!clipMarkList.empty())
        if (auto* first = clipMarkList.front().get()) writtenAt_ = first->position().x;
}

void EndingSpineMaterialInitialize::Start() {
    // Start takes the present position as the baseline without writing, so it relies on ranges
    // written earlier for this position. Only the first mark is watched; the marks are expected to
    // move together.
    writtenAt_ = !clipMarkList.empty() && clipMarkList.front() ? clipMarkList.front()->position().x : 0.0f;
    engine::LateUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) {
        if (clipMarkList.empty()) return;
        auto* first = clipMarkList.front().get();
        if (first && first->position().x != writtenAt_) InitializeMaterialsInEditor();
    });
}

}  // namespace Codes::Levels::L101
