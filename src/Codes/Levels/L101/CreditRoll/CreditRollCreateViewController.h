#pragma once
// The credit roll's strip: CreditRollCreateViewController builds it from Define when the scene
// is built (CreateInEditor: one unit template copy a row, each of its two text lines split into
// LightUpText letters by its GenerateSeparateLightUpText), and at run time collects the letters
// and answers whether all of them, or none, were lit. CheckLightUpTextTrigger, near the end of
// the strip, turns those answers into "L101_A3" and "L101_A2".
//
// A build starts its running offset at 0 (a rebuild lands where the first build did), and the
// clear removes only the units the builder made, never another object placed under it. A strip
// without letters cannot be earned: its start logs an error, and the check unlocks nothing.
#include <memory>
#include <vector>

#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "Codes/Levels/L101/CreditRoll/Define.h"
#include "Codes/Levels/L101/CreditRoll/LightUpText.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L101::CreditRoll {

class GenerateSeparateLightUpText : public engine::Component {
public:
    ENGINE_TYPE_NAME(GenerateSeparateLightUpText)

    std::shared_ptr<engine::Prefab> lightUpTextPrefab;

    void GenerateInEditor();
    void ClearInEditor();
};

class CreditRollCreateViewController : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(CreditRollCreateViewController)

    std::vector<std::shared_ptr<engine::Prefab>> creditUnitPrefabList;
    float gridUnitSize = 1.52f;
    float defaultInterval = 14.0f;
    std::vector<engine::Ref<LightUpText>> lightUpTexts;
    // The running offset of the build in progress.
    static float nextUnitOffset;
    // The units this builder made (what its clear removes).
    std::vector<engine::Ref<engine::GameObject>> generatedUnits;

    // Clears, then builds every row of Define in order. False when a row was refused.
    bool CreateInEditor();
    void ClearInEditor();
    // Builds one unit; false (with an error line, nothing made) for a template index outside the
    // list or a template without its two text lines.
    bool CreateUnit(const CreditUnit& unit);
    bool IsAllLightUp() const;
    bool IsNoneLightUp() const;

    void Start() override;
};

class CheckLightUpTextTrigger : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(CheckLightUpTextTrigger)

    engine::Ref<CreditRollCreateViewController> creditRollCreateViewController;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L101::CreditRoll
