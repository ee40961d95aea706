#pragma once
// The phone of the paycheck level and what dresses the scene around the minigames.
//
// FinanceAppController: the finance app's transaction list. Each MakeTransactionCommand adds a
// row (TransactionLog) at the spawn point, fading in over moveLogTime while it slides to the top
// slot; the older rows slide one slot down and a row pushed past the last slot is destroyed at
// once. The rows in initialTransactions stand in their slots from the start; entries beyond the
// number of slots are refused at start with a warning naming them (there is no slot to show
// them in). Each new row is logged ("L102: the finance app shows <mspace=0.6em>-$963.44").
//
// TransactionLog: one row. Its text is "<mspace=Nem>" and the amount: "-" for a negative amount,
// "$" and the absolute value with two decimals, always with a "." and no group separator
// (whatever the device's number format, so the tag stays readable); its colour is the gain
// colour for 0 or more, else the lose colour; font size and spacing N come from the first
// threshold whose length is at most the visible text's (none: the size stays, N is 0).
//
// PhoneController: the phone turns upright at start (out-back over rotateTime) and moves aside
// to moveTarget on every focus Both (in-out quad over moveTime). CrackPhoneCommand plays "Drop"
// and shows the cracks from the next minigame start ("Reset"); a bought phone's sprite and colour
// show from the next minigame start, without cracks.
//
// BackgroundController: one of the home, street and store groups behind the minigames, changed
// behind its filter (in over fadeTime, hold, out; the swap in the middle of the hold). A change
// to the store, and the first change home after a phone was bought, raise the filter above the
// phone (overlayFilterOrder) for that change.
#include <memory>
#include <vector>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L102::Container::ViewController {

// The two decimals of money texts, whatever the device's number format: "2157.63".
std::string MoneyDigits(float value);

class TransactionLog : public engine::Component {
public:
    ENGINE_TYPE_NAME(TransactionLog)

    struct FontSizeThresholds {
        int textLength = 0;
        float textSpacing = 0.0f;
        float fontSize = 0.0f;
    };

    engine::Ref<engine::SpriteRenderer> bodyRenderer;
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    engine::Ref<engine::WorldText> textRenderer;
    engine::Color gainMoneyColor{0.2f, 0.62f, 0.3f, 1};
    engine::Color loseMoneyColor{0.85f, 0.25f, 0.2f, 1};
    std::vector<FontSizeThresholds> fontSizeThresholds;
    float amount = 0.0f;

    void SetAmount(float value);
    void SetIcon(SpritePtr icon);
    void FadeIn(float duration);
};

class FinanceAppController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(FinanceAppController)

    struct InitialTransactions {
        float price = 0.0f;
        SpritePtr icon;
    };

    std::shared_ptr<engine::Prefab> logPrefab;
    engine::Ref<engine::Transform> logContainer;
    engine::Ref<engine::Transform> spawnLogPos;
    std::vector<engine::Ref<engine::Transform>> logSlots;
    std::vector<InitialTransactions> initialTransactions;
    float moveLogTime = 0.5f;
    std::vector<engine::Ref<engine::Transform>> logTransforms;

    void Start() override;
    void OnMakeTransaction(const Event::NotifyMakeTransactionArgs& args);
    void SpawnLog(float amount, SpritePtr icon, const engine::Vector3& localPosition);
    void AddTransactionLog(float amount, SpritePtr icon);
    void ArrangeLogs();

private:
    TransactionLog* MakeRow(const engine::Vector3& localPosition);
};

class PhoneController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(PhoneController)
    static constexpr const char* kDropTrigger = "Drop";
    static constexpr const char* kResetTrigger = "Reset";
    static const int DropTriggerId;
    static const int ResetTriggerId;

    engine::Ref<engine::Animator> phoneAnimator;
    engine::Ref<engine::Transform> phoneRoot;
    engine::Ref<engine::Transform> phonePivot;
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<engine::SpriteRenderer> phoneRenderer;
    engine::Ref<engine::Transform> crackGroup;
    float moveTime = 1.0f;
    float rotateTime = 2.0f;
    bool prepCrack = false;
    bool prepReplace = false;
    SpritePtr prepReplaceSprite;
    engine::Color prepReplaceColor = engine::Color::white();

    void Start() override;
    void OnFocusChanged(EFocus focus);
    void MovePhone(const engine::Vector3& localPosition);
    void OnCrackPhone();
    void OnReplacePhone(const Event::NotifyReplacePhoneArgs& args);
    void OnStartMiniGame();
};

class BackgroundController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(BackgroundController)

    engine::Ref<engine::SpriteRenderer> filterRenderer;
    engine::Ref<engine::Transform> homeGroup;
    engine::Ref<engine::Transform> streetGroup;
    engine::Ref<engine::Transform> storeGroup;
    float fadeTime = 0.6f;
    float holdTime = 0.8f;
    int baseFilterOrder = 0;
    int overlayFilterOrder = 10;
    bool prepFilterOverlay = false;

    void Start() override;
    void OnBackgroundChanged(EBackground background);
    void SwitchBackground(engine::Transform* group, bool overlayPhone);
    void OnReplacePhone();
    // The group shown now (null before the first swap).
    engine::Transform* ShownGroup() const;
};

}  // namespace Codes::Levels::L102::Container::ViewController
