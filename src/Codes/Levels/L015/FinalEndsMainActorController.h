#pragma once
// Adam at his desk in the final exam. He starts seated: the standing figure hidden, the seated
// picture (adamSitRoot) shown and his body frozen in place. The interaction input stands him up
// from his seat or from leaning over another desk; standing, it touches the desk in reach (his
// own seats him, another's bends him over it, see InClassInteractableItem). He walks only while
// standing; move input in any other state is dropped, not kept for later.
//
// Standing turns the head bone to headUpRotationZ, leaning over a desk to headDownRotationZ,
// both over 0.2 s; leaning keeps the standing figure shown and freezes the body as sitting does.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L015 {

class FinalEndsMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                     public Container::FinalEndsContainerUser {
public:
    ENGINE_TYPE_NAME(FinalEndsMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::GameObject> adamSitRoot;
    float headDownRotationZ = 10.0f;
    float headUpRotationZ = -1.205f;

    // The level's model while its container lives (see Container::ExamModelHandle).
    Container::Model::FinalEndsModel* ExamModel() { return model_.Get(); }

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;

    // The listener of the model's AdamState (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);

protected:
    void InitActor() override;

private:
    void TurnHead(float angle);
    Container::ExamModelHandle model_;
};

}  // namespace Codes::Levels::L015
