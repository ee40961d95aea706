/*
 * Builds the credit roll out of unit templates and later checks how many of its letters are lit.
 * Creation clears the old units, then copies a template for each credit unit, fills in its two
 * texts, places it and breaks the texts into single letter objects. At run time Start gathers
 * those letters from the children, and the trigger reads that list when Adam enters it.
 */
#include "Codes/Levels/L101/CreditRoll/CreditRollCreateViewController.h"

#include <string>

#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L101::CreditRoll {

namespace Kit = Common::Kit;

// Running x of the last placed unit. It is static, so all controllers share it, and CreateInEditor
// must reset it before placing the first unit.
float CreditRollCreateViewController::nextUnitOffset = 0.0f;

namespace {
// Takes `go` out of its parent at once, then destroys it.
void RemoveNow(engine::GameObject& go) {
    // Detaching comes first so that the parent's childCount drops immediately; the loop in
    // GenerateSeparateLightUpText::ClearInEditor runs until that count is 0.
    go.transform().SetParent(nullptr, false);
    go.SetActive(false);
    engine::Destroy(go);
}
// Null, tab, line feed, carriage return and space have nothing to light up, so they get no letter
// object.
bool SkippedCharacter(char32_t c) { return c == 0 || c == 9 || c == 10 || c == 13 || c == 32; }
std::string Utf8(char32_t c) {
    std::string s;
    engine::utf8::Append(s, c);
    return s;
}
}  // namespace

// Undoes GenerateInEditor: the letters go and the whole text is shown again.
void GenerateSeparateLightUpText::ClearInEditor() {
    auto& t = transform();
    while (t.childCount() > 0) RemoveNow(t.GetChild(0)->gameObject());
    if (auto* text = gameObject().GetComponent<engine::WorldText>()) text->SetEnabled(true);
}

void GenerateSeparateLightUpText::GenerateInEditor() {
    // Clearing first lets the method be run repeatedly without doubling the letters.
    ClearInEditor();
    auto* text = gameObject().GetComponent<engine::WorldText>();
    if (!text) return;
    const engine::Vector3 origin = transform().position();
    const auto& info = text->textInfo();
    for (const auto& ch : info.characterInfo) {
        if (SkippedCharacter(ch.character)) continue;
        if (!lightUpTextPrefab) {
            engine::Log::Error("GenerateSeparateLightUpText: " + gameObject().name() + " has no letter template");
            break;
        }
        // The mean of the four corners is the middle of the glyph: corners at x 0 and 2 and y 0
        // and 4 give (1, 2). It is added to the text's world position, and the letter is parented
        // afterwards with that position kept.
        const engine::Vector2 centre = (ch.topLeft + ch.bottomLeft + ch.topRight + ch.bottomRight) * 0.25f;
        auto& letter = engine::Instantiate(*lightUpTextPrefab, origin + engine::Vector3(centre.x, centre.y, 0), engine::Quaternion::identity());
        letter.transform().SetParent(&transform(), true);
        if (auto* light = letter.GetComponent<LightUpText>()) light->InitializeText(Utf8(ch.character));
    }
    // The letters now stand in for the text, which would otherwise be drawn beneath them.
    text->SetEnabled(false);
}

// Stops at the first unit that fails. Those made before it stay in the scene and in
// generatedUnits, so the next clear removes them.
bool CreditRollCreateViewController::CreateInEditor() {
    ClearInEditor();
    nextUnitOffset = 0.0f;
    for (const auto& unit : Define::CreditUnits())
        if (!CreateUnit(unit)) return false;
    return true;
}

void CreditRollCreateViewController::ClearInEditor() {
    for (auto& unit : generatedUnits)
        if (auto* go = unit.get()) RemoveNow(*go);
    generatedUnits.clear();
}

// The template index and the two text lines are checked before nextUnitOffset moves, so a unit
// that fails leaves no gap.
bool CreditRollCreateViewController::CreateUnit(const CreditUnit& unit) {
    const int index = unit.TemplateIndex();
    if (index < 0 || index >= static_cast<int>(creditUnitPrefabList.size()) || !creditUnitPrefabList[static_cast<size_t>(index)]) {
        engine::Log::Error("CreditRollCreateViewController: the unit \"" + unit.HeaderText() + "\" names template " +
                           std::to_string(index) + ", which " + gameObject().name() + " does not have");
        return false;
    }
    auto& copy = engine::Instantiate(*creditUnitPrefabList[static_cast<size_t>(index)], &transform(), false);
    // Child 0 is the header and child 1 the body; a template with fewer than two children counts
    // as having neither.
    auto* header = copy.transform().childCount() > 1 ? copy.transform().GetChild(0) : nullptr;
    auto* body = copy.transform().childCount() > 1 ? copy.transform().GetChild(1) : nullptr;
    auto* headerText = header ? header->gameObject().GetComponent<engine::WorldText>() : nullptr;
    auto* bodyText = body ? body->gameObject().GetComponent<engine::WorldText>() : nullptr;
    if (!headerText || !bodyText) {
        RemoveNow(copy);
        engine::Log::Error("CreditRollCreateViewController: template " + std::to_string(index) + " of " + gameObject().name() +
                           " lacks its two text lines (the unit \"" + unit.HeaderText() + "\")");
        return false;
    }
    generatedUnits.emplace_back(&copy);
    headerText->SetText(unit.HeaderText());
    bodyText->SetText(unit.BodyText());
    // GenerateInEditor reads the character positions from textInfo, so the meshes must be brought
    // up to date with the new strings first.
    headerText->ForceMeshUpdate();
    bodyText->ForceMeshUpdate();
    // A negative interval asks for the default; 0 is a real value and puts the unit at the same
    // offset as the one before.
    const float interval = unit.Interval() < 0.0f ? defaultInterval : unit.Interval();
    nextUnitOffset += interval;
    // The grid level shifts this unit alone, diagonally. With the offset at 10, a gridUnitSize of
    // 2 and level 3, it lands at (16, 6), and the next unit still counts on from 10.
    const float grid = gridUnitSize * static_cast<float>(unit.GridLevel());
    copy.transform().SetLocalPosition({nextUnitOffset + grid, grid, 0});
    if (auto* g = header->gameObject().GetComponent<GenerateSeparateLightUpText>()) g->GenerateInEditor();
    if (auto* g = body->gameObject().GetComponent<GenerateSeparateLightUpText>()) g->GenerateInEditor();
    return true;
}

// Letters that no longer exist are passed over. For an empty list both this and IsNoneLightUp
// return true, which is why the trigger tests for emptiness before asking.
bool CreditRollCreateViewController::IsAllLightUp() const {
    for (const auto& t : lightUpTexts)
        if (auto* l = t.get(); l && !l->IsLightedUp()) return false;
    return true;
}

bool CreditRollCreateViewController::IsNoneLightUp() const {
    for (const auto& t : lightUpTexts)
        if (auto* l = t.get(); l && l->IsLightedUp()) return false;
    return true;
}

void CreditRollCreateViewController::Start() {
    lightUpTexts.clear();
    for (auto* t : gameObject().GetComponentsInChildren<LightUpText>()) lightUpTexts.emplace_back(t);
    if (lightUpTexts.empty())
        engine::Log::Error("CreditRollCreateViewController: the credit roll " + gameObject().name() +
                           " has no letters; its light-up achievements cannot be earned");
}

void CheckLightUpTextTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // Other colliders are ignored; only an object carrying Adam's controller starts the check.
    if (!other.gameObject().GetComponent<AdamInCreditRollMainActorController>()) return;
    auto* roll = creditRollCreateViewController.get();
    if (!roll || roll->lightUpTexts.empty()) {
        engine::Log::Error("CheckLightUpTextTrigger: no letters to check; nothing is unlocked");
        return;
    }
    // This count serves the log line alone; the achievements ask the two methods below.
    size_t lit = 0;
    for (const auto& t : roll->lightUpTexts)
        if (auto* l = t.get(); l && l->IsLightedUp()) ++lit;
    engine::Log::Info("CheckLightUpTextTrigger: " + std::to_string(lit) + " of " + std::to_string(roll->lightUpTexts.size()) +
                      " letters lit");
    // Both tests look at the letters as they are at this moment. A mixed result, such as 3 of 10
    // lit, unlocks neither.
    if (roll->IsAllLightUp()) Kit::UnlockAchievement("L101_A3", {.logFirst = true});
    if (roll->IsNoneLightUp()) Kit::UnlockAchievement("L101_A2", {.logFirst = true});
}

}  // namespace Codes::Levels::L101::CreditRoll
