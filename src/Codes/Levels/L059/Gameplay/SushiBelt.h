#pragma once
// The conveyor belt of the sushi bar and the diners along it.
//
// SushiSlot: one plate place on the belt (a 2D collider the triggers detect); it holds at most
// one sushi (SushiFood). Putting a sushi on it destroys the one it held, if it still holds it;
// a final sushi is numbered as it is put on (1, 2, 3, ... across every slot of the level run,
// counted from 0 again at each slot's creation); a special one is spared its first pass through
// the spawner. Consumed destroys the held sushi; Taken hands it to another parent. Either way
// FoodInSlot keeps naming the last sushi (HasSushi tells whether it is on the slot).
//
// SushiSpawner: a trigger by the belt. A slot passing with nothing gets an ordinary sushi at
// noSushiProbability (50 %); one with an ordinary sushi, or a special one past its first pass,
// gets a new ordinary one at existingSushiProbability (30 %); a final sushi is never replaced.
// At 5, 10, 20, 60 and 70 s after its creation it puts the special templates 2, 1, 1, 0 and 0
// (sorted by sushiId) on the first empty slot right of it (by world x): one a frame, an entry
// that finds no slot waiting (and the later ones behind it) until one is free.
//
// PlatePile: a diner's stack of empty plates: the plates placed in the scene, then one more for
// each sushi eaten, at basePosition + (0, yOffset x count, 0), named "Plate_<count>".
//
// GuestInSushiTrack: an idle guest takes an ordinary sushi passing his trigger at
// takeSushiProbability (20 %); the first final sushi of the level (IsGuestFinalSushi) he takes
// whatever he does, stopping his meal. A meal: Reach, 0.3 s later Eat (the sushi leaves the
// belt), 5 s later a plate on his pile and Idle.
// VickeyInSushiTrack: Vickey waits for one kind (sushiId) at a time and takes an ordinary sushi of
// that kind while Idle: Reach, ReachEat after reachDuration, then after eatDuration a new wish and
// Idle, or Finish at maxPlates; the plate goes on her pile last.
//
// A meal copies what it needs of the eaten sushi (its id and its empty plate's template) when it
// starts: the sushi's object is destroyed as the meal's eating begins, seconds before the plate
// is stacked. Meals are routines of the diner: they stop when its object is disabled or destroyed.
//
// SushiBeltMover: carries the slots round the belt's loop (the scene's belt motion).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L059::Gameplay {

enum class SushiType { Normal = 0, Special = 1 };

// What a sushi template says of its sushi.
struct SushiFoodData {
    int sushiId = 0;
    SushiType sushiType = SushiType::Normal;
    bool isFinalSushi = false;
    bool isUneatable = false;
    std::shared_ptr<engine::Prefab> emptyPlatePrefab;
};

// A sushi template: the object template of a sushi and the values its SushiFood gets.
struct SushiTemplate {
    std::shared_ptr<engine::Prefab> prefab;
    SushiFoodData food;
};

class SushiFood : public engine::Component {
public:
    ENGINE_TYPE_NAME(SushiFood)
    int sushiId = 0;
    SushiType sushiType = SushiType::Normal;
    bool isFinalSushi = false;
    bool isUneatable = false;
    std::shared_ptr<engine::Prefab> emptyPlatePrefab;
    int finalSushiIndex = -1;
    bool isSpecialJustInitialized = false;

    bool IsGuestFinalSushi() const { return isFinalSushi && finalSushiIndex == 1; }
    bool IsEndFinalSushi() const { return isFinalSushi && finalSushiIndex == 2; }
    void Apply(const SushiFoodData& data);
    SushiFoodData Data() const;
};

class SushiSlot : public engine::Component {
public:
    ENGINE_TYPE_NAME(SushiSlot)
    // The final sushi put on slots so far in this level run.
    static inline int finalSushiCount = 0;

    void Awake() override { finalSushiCount = 0; }

    SushiFood* FoodInSlot() const { return foodInSlot_.get(); }
    bool HasSushi() const { return hasSushi_; }
    void PutSushiOnPlate(SushiFood& food);
    void Consumed();
    SushiFood* Taken(engine::Transform& newParent);

private:
    engine::Ref<SushiFood> foodInSlot_;
    bool hasSushi_ = false;
};

class SushiSpawner : public engine::Component {
public:
    ENGINE_TYPE_NAME(SushiSpawner)
    struct TimedSpecial {
        float time = 0.0f;
        int index = 0;
    };

    // Scene data.
    std::vector<SushiTemplate> sushiPrefab;
    engine::Ref<engine::Transform> sushiTrack;
    float noSushiProbability = 50.0f;
    float existingSushiProbability = 30.0f;
    // Built at creation.
    std::vector<SushiTemplate> normalSushiTemplates;
    std::vector<SushiTemplate> specialSushiTemplates;
    int finalSushiTemplate = -1;  // index in sushiPrefab, -1 for none
    std::vector<engine::Ref<SushiSlot>> trackSlots;
    std::vector<TimedSpecial> specialSushiTiming;
    float elapsedTime = 0.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The steps (public for tests).
    void SpawnDueSpecialSushi();
    void SpawnSushiOn(SushiSlot& slot, const std::vector<SushiTemplate>& templates);
    void OnSlotPass(SushiSlot& slot);
    static SushiFood& MakeSushi(const SushiTemplate& t, SushiSlot& slot);

private:
    size_t nextTiming_ = 0;
};

class PlatePile : public engine::Component {
public:
    ENGINE_TYPE_NAME(PlatePile)
    std::vector<engine::Ref<engine::GameObject>> plates;
    engine::Vector3 basePosition{0, 0, 0};
    float yOffset = 0.33f;
    engine::Ref<engine::Transform> platePileRoot;

    void Awake() override { Initialize(); }
    void Initialize();
    void AddPlate(const SushiFood& sushi) { AddPlate(sushi.emptyPlatePrefab); }
    void AddPlate(const std::shared_ptr<engine::Prefab>& emptyPlate);
    engine::GameObject* PopAPlate();
    int Count() const { return static_cast<int>(plates.size()); }
};

class GuestInSushiTrack : public engine::Component {
public:
    ENGINE_TYPE_NAME(GuestInSushiTrack)
    enum class State { Idle = 0, Reach = 1, Eat = 2 };

    State currentState = State::Idle;
    engine::Ref<PlatePile> platePile;
    std::vector<engine::Ref<engine::Transform>> bodies;
    float takeSushiProbability = 20.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnSlotEnter(SushiSlot& slot);
    void SetState(State state);
    void ShowBodyOfState(State state);

private:
    engine::Routine EatSushi(engine::Ref<SushiSlot> slot);
    void FinishEating(const SushiFoodData& food);
};

class VickeyInSushiTrack : public engine::Component {
public:
    ENGINE_TYPE_NAME(VickeyInSushiTrack)
    enum class State { Idle = 0, Reach = 1, ReachEat = 2, Finish = 3 };

    std::vector<SushiFoodData> foodTemplates;
    int maxPlates = 5;
    float reachDuration = 0.3f;
    float eatDuration = 5.0f;
    std::vector<engine::Ref<engine::Transform>> stateBodies;
    engine::Ref<PlatePile> platePile;

    State VikeyState() const { return currentState_; }
    int PlatesEaten() const { return platesEaten_; }
    // The wanted kind's template index in foodTemplates, -1 for none.
    int WantedSushi() const { return wantedSushi_; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnSlotEnter(SushiSlot& slot);

private:
    void ShowBodyOfState();
    void PickWantedSushi();
    engine::Routine EatSushi(engine::Ref<SushiSlot> slot);
    void FinishEating(const SushiFoodData& food);
    State currentState_ = State::Idle;
    int platesEaten_ = 0;
    int wantedSushi_ = -1;
};

// Carries the slots round a loop: the front run from right to left at frontY (from rightX to
// leftX), up the left end, the back run from left to right at backY and down the right end, at
// `speed` units a second. The slots keep the spacing they start with along the loop.
class SushiBeltMover : public engine::Component {
public:
    ENGINE_TYPE_NAME(SushiBeltMover)
    std::vector<engine::Ref<engine::Transform>> slots;
    float leftX = -12.0f;
    float rightX = 12.0f;
    float frontY = -4.0f;
    float backY = -1.0f;
    float speed = 1.5f;
    float travelled = 0.0f;

    void Start() override;
    void Update() override;
    float Length() const;
    engine::Vector3 PointAt(float distance) const;
    void Place();

private:
    std::vector<float> starts_;
};

}  // namespace Codes::Levels::L059::Gameplay
