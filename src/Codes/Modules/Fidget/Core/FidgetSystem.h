#pragma once
// FidgetSystem: the fidget-toy panel. It keeps the toy list (sorted by index) and one saved state
// record per toy in the settings store ("FidgetToyState_" + key), spawns the first toy that can
// still be played, slides the panel in and out, passes toy-tap presses, releases and holds to the
// toy on show, and shows its progress on the bulb.
//
// Saved records are user-writable text: a record that cannot be read (not JSON, a member missing
// or of the wrong type, a key that is not the toy's) is kept aside under "<key>_unreadable", an
// error names the key, and the toy starts again from the default record; the other toys' records
// are untouched. Records are keyed by the toy's own key. A toy key given twice is refused with an
// error (the first toy keeps it).
//
// The panel follows the UI model's fidget-panel-open flag (Open on true, Close on false): under
// the persistent UI the UI system manager drives it; a fidget system elsewhere subscribes itself
// when it starts. The flag delivers its current value at once.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Codes/Modules/Fidget/Core/FidgetToyDataItem.h"
#include "Codes/Modules/Fidget/Core/FidgetToyState.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}
namespace Codes::Modules::InputSystem {
class UIInput;
}
namespace Codes::Modules::Fidget::FidgetUnit {
class AbstractFidgetToyUnitController;
}

namespace Codes::Modules::Fidget::Core {

class LightingBulbController;

class FidgetSystem : public MorvLib::Core::Singleton::MonoSingleton<FidgetSystem>,
                     public InputSystem::Actor::Base::IInputToyTapActor {
public:
    ENGINE_TYPE_NAME(FidgetSystem)
    static constexpr std::string_view ToyStateKeyPrefix = "FidgetToyState_";
    static constexpr int kPanelSoundId = 100000007;

    std::vector<std::shared_ptr<FidgetToyDataItem>> toyInfos;
    engine::Ref<engine::RectTransform> toyPanelRoot;
    engine::Ref<InputSystem::UIInput> inputController;
    engine::Ref<LightingBulbController> lightingBulbController;
    engine::Vector3 toyPanelShowPosition;
    engine::Vector3 toyPanelHidePosition;
    float toyPanelTransitInDuration = 0.2f;
    float toyPanelTransitOutDuration = 0.2f;

    ~FidgetSystem() override;

    // Loads the records and registers with the panel's input as its toy-tap actor.
    void Awake() override;
    // Follows the UI model's fidget-panel-open flag.
    void Start() override;
    void Update() override;

    void Open();
    void Close();
    void ToggleFidget(bool enabled);
    void FindNextPlayableToy();
    void OnPerformTap(bool pressed) override;

    // The loaded record / data of a toy key, or null.
    std::shared_ptr<FidgetToyState> GetToyState(std::string_view toyKey) const;
    std::shared_ptr<FidgetToyDataItem> GetToyInfo(std::string_view toyKey) const;
    // Writes every record (in load order), each followed by a flush.
    void SaveToyStates();
    FidgetUnit::AbstractFidgetToyUnitController* GetCurToyUnitController() const;
    // Fresh records for every toy (its own index), saved; the toy on show takes its new record.
    void ResetStates();
    void LoadToyStates();

    bool isDisabled() const { return isDisabled_; }
    bool IsToyPlayable(const FidgetToyDataItem& item) const;

private:
    std::shared_ptr<FidgetToyState> LoadToyState(const FidgetToyDataItem& item);
    void AddState(const std::string& key, std::shared_ptr<FidgetToyState> state);
    engine::Task<void> SpawnToy(std::shared_ptr<FidgetToyDataItem> item, int spawnId);

    std::vector<std::string> stateOrder_;
    std::unordered_map<std::string, std::shared_ptr<FidgetToyState>> toyStates_;
    std::unordered_map<std::string, std::shared_ptr<FidgetToyDataItem>> toyInfoByKey_;
    engine::Ref<FidgetUnit::AbstractFidgetToyUnitController> currentToy_;
    bool isDisabled_ = false;
    int spawnId_ = 0;
};

}  // namespace Codes::Modules::Fidget::Core
