#pragma once
// The seated Adam and the window look.
//
// AdamSittingController shows the seated group while Adam sits or prays and hides it while he
// stands or looks; the praying-look event swaps the sitting sprite for the praying one (and back),
// also while the group is hidden.
//
// WindowViewController follows the window look: the first look counts one stasis deed, and the
// end of every look locks Adam's interaction until the frame split has closed again.
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L088::Container::ViewController {

class AdamSittingController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(AdamSittingController)

    engine::Ref<engine::Transform> sittingGroup;
    engine::Ref<engine::SpriteRenderer> sittingAdam;
    engine::Ref<engine::SpriteRenderer> prayingAdam;
    Model::DadInHospitalModel* model = nullptr;

    void Start() override;
    // Throws std::out_of_range ("adamState") for a value outside the enumeration.
    void OnAdamStateChanged(EAdamState adamState);
    void OnTogglePrayingLook(const Event::NotifyToggleAdamPrayingLookArgs& args);
};

class WindowViewController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(WindowViewController)

    bool lookedOnce = false;
    bool looking = false;
    Model::DadInHospitalModel* model = nullptr;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
};

}  // namespace Codes::Levels::L088::Container::ViewController
