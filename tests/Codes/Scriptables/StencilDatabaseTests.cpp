/*
 * Checks how stencil values travel between the database's records and the materials of the objects
 * they point to. ApplyStencilValues writes a record's gameplay or scene value into the material,
 * RecordStencilValues reads the material back into the record, and CollectStencilsInScene picks
 * the records of the active scene. The tests build real objects in a headless engine and compare
 * the material values, the records and the exact log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Scriptables/StencilDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Scriptables::SpineStencil;
using Codes::Scriptables::StencilDatabase;
using Type = StencilDatabase::EStencilType;

namespace {
// The material is shared with the renderer, so a test sees what the database wrote without going
// through the object. The object is only pointed to, not owned.
struct Character {
    engine::GameObject* object;
    std::shared_ptr<engine::Material> material;
};

Character MakeCharacter(const std::string& name, bool withRenderer = true) {
    auto& go = engine::GameObject::Create(name);
    auto material = std::make_shared<engine::Material>();
    // Without a renderer the material is still created but attached to nothing, which gives the
    // tests an object that must be skipped.
    if (withRenderer) go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    return {&go, material};
}

// Leaves both stencil values at their defaults. The record keeps the transform's address, so the
// object has to outlive it.
SpineStencil Record(const Character& c, const std::string& level) {
    SpineStencil s;
    s.target = &c.object->transform();
    s.objectName = c.object->name();
    s.levelName = level;
    s.instanceId = c.object->GetInstanceID();
    return s;
}
}  // namespace

TEST(StencilDatabaseTest, ApplyWritesTheChosenValueWithItsLogLine) {
    engine::HeadlessEngine e;
    Character hero = MakeCharacter("Hero");
    Character prop = MakeCharacter("Prop", false);
    StencilDatabase db;
    SpineStencil fresh = Record(hero, "L001");  // a new record: gameplay 1, scene 0
    db.SpineStencils = {fresh, Record(prop, "L001")};

    engine::LogCapture log;
    db.ApplyStencilValues(db.SpineStencils, Type::Gameplay);
    EXPECT_EQ(hero.material->GetFloat("_StencilRef"), 1.0f);
    db.ApplyStencilValues(db.SpineStencils, Type::Scene);
    EXPECT_EQ(hero.material->GetFloat(StencilDatabase::StencilRef), 0.0f);
    // The list holds copies, so the change goes to the element in the database; changing fresh
    // would have no effect.
    db.SpineStencils[0].sceneStencilVal = 3;
    db.ApplyStencilValues(db.SpineStencils, static_cast<Type>(7));  // any other type: the scene value
    EXPECT_EQ(hero.material->GetFloat("_StencilRef"), 3.0f);

    // Three passes over two records give three lines. A type without a name is printed as its
    // number, here 7.
    const std::string id = std::to_string(hero.object->GetInstanceID());
    // The record without a mesh renderer is skipped silently; each line names the value applied.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"处理 " + id + " : 设置 Gameplay - 1", "处理 " + id + " : 设置 Scene - 0",
                                                     "处理 " + id + " : 设置 7 - 3"}));
}

TEST(StencilDatabaseTest, RecordWalksTheWholeDatabase) {
    engine::HeadlessEngine e;
    Character a = MakeCharacter("A");
    Character b = MakeCharacter("B");
    Character bare = MakeCharacter("Bare", false);
    // The two materials get different values so that a mix-up between records would show.
    a.material->SetFloat("_StencilRef", 4);
    b.material->SetFloat("_StencilRef", 5);
    StencilDatabase db;
    db.SpineStencils = {Record(a, "L001"), Record(bare, "L001"), Record(b, "L002")};

    engine::LogCapture log;
    db.RecordStencilValues({}, Type::Scene);  // the list argument is not read
    EXPECT_EQ(db.SpineStencils[0].sceneStencilVal, 4.0f);
    EXPECT_EQ(db.SpineStencils[2].sceneStencilVal, 5.0f);
    // Only the field of the chosen type is written; the gameplay value keeps its default of 1.
    EXPECT_EQ(db.SpineStencils[0].gameplayStencilVal, 1.0f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{std::to_string(a.object->GetInstanceID()) + " : 4",
                                                     "no mesh render found , skip",
                                                     std::to_string(b.object->GetInstanceID()) + " : 5"}));

    a.material->SetFloat("_StencilRef", 9);
    db.RecordStencilValues({}, Type::Gameplay);
    EXPECT_EQ(db.SpineStencils[0].gameplayStencilVal, 9.0f);

    try {
        // Recording refuses an unknown type, unlike applying, which falls back to the scene value.
        // The message names the offending argument.
        db.RecordStencilValues({}, static_cast<Type>(2));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'type'"), std::string::npos);
    }
}

TEST(StencilDatabaseTest, CollectsTheActiveScenesRecords) {
    engine::HeadlessEngine e;
    Character a = MakeCharacter("A");
    StencilDatabase db;
    const std::string active = engine::SceneManager::GetActiveScene().name();
    // All three records point to the same object, so the match is made on the stored level name
    // and not on the target. Both matching records are kept although they are equal.
    db.SpineStencils = {Record(a, active), Record(a, "Elsewhere"), Record(a, active)};
    auto found = db.CollectStencilsInScene();
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(db.StencilsInScene.size(), 2u);

    // The earlier two results must be gone: each collection replaces StencilsInScene instead of
    // adding to it.
    db.SpineStencils = {Record(a, "Elsewhere")};
    EXPECT_TRUE(db.CollectStencilsInScene().empty());
    EXPECT_TRUE(db.StencilsInScene.empty());
}
