#pragma once
// The raised platform on the right of the square and the pug that lives on it.
//   PlatformController      Adam's floating body inside its land trigger counts as over the
//                           platform (he lands at the platform's height); leaving it does not.
//   PlatformPugController   petting ("L019_A3", logged every time) shows the petted look for
//                           the petting's duration.
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L019 {
class AmusementParkMainActorController;
}

namespace Codes::Levels::L019::Container::ViewController {

class PlatformController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(PlatformController)
    engine::Ref<engine::Collider2D> landTrigger;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    AmusementParkMainActorController* MainActor();
    engine::Ref<AmusementParkMainActorController> cachedMainActor_;
};

class PlatformPugController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(PlatformPugController)
    engine::Ref<engine::Transform> idlePug;
    engine::Ref<engine::Transform> petPug;

    void Start() override;
    void OnPetPug(float duration);

private:
    void ShowPetted(bool petted);
};

}  // namespace Codes::Levels::L019::Container::ViewController
