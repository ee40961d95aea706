/*
 * Checks how renderers hand out materials and how a material stores its values. A renderer is
 * given a shared material, and its first material() call swaps in a private copy, so writes
 * through one renderer must not reach the others. The property tests then work on a single
 * Material: reads across types, listing order, keywords and independent copies. The last test runs
 * a table of setter pairs and watches version(), which must move only on a real change. The tests
 * build their materials mostly on one small shader with a float and two textures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {
// Builds a new shader on each call, so tests share no shader state. Only the float gets an
// explicit default; the textures stay null until set.
std::shared_ptr<Shader> BubbleShader() {
    ShaderProperty sample;
    sample.name = "_SampleValue";
    sample.type = ShaderPropertyType::Float;
    sample.floatValue = 0.5f;
    ShaderProperty tex;
    tex.name = "_MainTex";
    tex.type = ShaderPropertyType::Texture;
    ShaderProperty mask;
    mask.name = "_MaskTex";
    mask.type = ShaderPropertyType::Texture;
    // The order of this list matters: BagOfTypedValues expects _MainTex before _MaskTex among the
    // texture names.
    return std::make_shared<Shader>("Test/Bubble", std::vector<ShaderProperty>{sample, tex, mask});
}
}  // namespace

// The first material() access copies the shared material; the copy is reused, the shared one
// and every other renderer using it stay as they were.
TEST(MaterialInstance, CopyOnFirstAccessLeavesSharedMaterialUntouched) {
    // Declared first, so it is destroyed last, after the material pointers below.
    HeadlessEngine e;
    auto shared = std::make_shared<Material>(BubbleShader());
    shared->name = "BubbleCorner";
    shared->EnableKeyword("OUTLINE");
    const int sample = Shader::PropertyToID("_SampleValue");

    // These references are used until the end of the test, across later Create and AddComponent
    // calls, so components must keep their addresses.
    auto& a = GameObject::Create("CornerMain").AddComponent<SpriteRenderer>();
    auto& b = GameObject::Create("CornerOutline").AddComponent<SpriteRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // This must be an ASSERT: if material() returned the shared object, the writes below would
    // change it and the later comparisons would mean nothing.
    auto own = a.material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "BubbleCorner (Instance)");
    EXPECT_TRUE(own->IsKeywordEnabled("OUTLINE"));
    EXPECT_FLOAT_EQ(own->GetFloat(sample), 0.5f);
    // Both a value and a keyword are changed, so a copy that still shared either with its source
    // would show up in the checks on the shared material.
    own->SetFloat(sample, 0.4f);
    own->DisableKeyword("OUTLINE");

    EXPECT_EQ(a.material(), own);  // the same copy on later calls
    // After the first access sharedMaterial() returns the copy as well; the original is reachable
    // here only through the local pointer.
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_FLOAT_EQ(shared->GetFloat(sample), 0.5f);
    EXPECT_TRUE(shared->IsKeywordEnabled("OUTLINE"));
    EXPECT_EQ(b.sharedMaterial(), shared);

    // The outline corner gets its own copy too, one lower than the main corner's value.
    b.material()->SetFloat(sample, a.material()->GetFloat(sample) - 0.1f);
    // b copied 0.5 from the shared material, then took 0.4 - 0.1 = 0.3. EXPECT_FLOAT_EQ absorbs
    // the rounding of that subtraction.
    EXPECT_FLOAT_EQ(b.material()->GetFloat(sample), 0.3f);
    EXPECT_FLOAT_EQ(a.material()->GetFloat(sample), 0.4f);
    EXPECT_FLOAT_EQ(shared->GetFloat(sample), 0.5f);

    // A new shared material is copied again at the next access; an assigned own one is not.
    a.SetSharedMaterial(shared);
    // The old copy is still held by a local pointer, so its address cannot be reused and the
    // inequality below really means a new object.
    auto second = a.material();
    EXPECT_NE(second, own);
    EXPECT_NE(second, shared);
    // Made by the copy constructor, not by the renderer. SetMaterial marks it as the renderer's
    // own, so material() returns this very object.
    auto mine = std::make_shared<Material>(*shared);
    a.SetMaterial(mine);
    EXPECT_EQ(a.material(), mine);

    // Changing the shared material itself reaches every renderer still using it.
    shared->SetFloat(sample, 0.9f);
    EXPECT_FLOAT_EQ(b.sharedMaterial()->GetFloat(sample), 0.3f);  // b has its copy
    auto& c = GameObject::Create("Third").AddComponent<MeshRenderer>();
    // One material fills both slots, yet each slot gets its own copy. The copies are made after
    // the change to 0.9, so they carry that value.
    c.SetSharedMaterials({shared, shared});
    auto copies = c.materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_FLOAT_EQ(copies[1]->GetFloat(sample), 0.9f);
}

TEST(MaterialInstance, SpriteRendererStartsWithTheSharedDefaultMaterial) {
    HeadlessEngine e;
    auto& r = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    // A new SpriteRenderer holds no material until one is assigned.
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    r.SetSharedMaterial(SpriteRenderer::DefaultMaterial());
    EXPECT_EQ(r.material()->name, "Sprites-Default (Instance)");
    // The default keeps its plain name, which shows that the suffix went to the copy and not to
    // the object other sprites use.
    EXPECT_EQ(SpriteRenderer::DefaultMaterial()->name, "Sprites-Default");
}

TEST(MaterialProperties, IdsAreStablePerName) {
    int id = Shader::PropertyToID("_StencilRef");
    EXPECT_EQ(Shader::PropertyToID("_StencilRef"), id);
    // A name that merely extends another must get a different id.
    EXPECT_NE(Shader::PropertyToID("_StencilRefX"), id);
    EXPECT_EQ(Shader::IDToName(id), "_StencilRef");
    // An id that stands for no name gives an empty string.
    EXPECT_EQ(Shader::IDToName(-5), "");
}

TEST(MaterialProperties, BagOfTypedValues) {
    auto shader = BubbleShader();
    Material m(shader);
    // With no name assigned, the material takes its shader's name.
    EXPECT_EQ(m.name, "Test/Bubble");
    // Declared properties exist at their defaults; others only once set.
    EXPECT_TRUE(m.HasProperty("_SampleValue"));
    // A declared texture counts as present even while it is null.
    EXPECT_TRUE(m.HasProperty("_MaskTex"));
    EXPECT_FALSE(m.HasProperty("_SourceTex"));
    EXPECT_FLOAT_EQ(m.GetFloat("_SampleValue"), 0.5f);

    // Missing reads are zero values.
    EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
    EXPECT_EQ(m.GetInt("_Nothing"), 0);
    EXPECT_EQ(m.GetColor("_Nothing"), Color::clear());
    EXPECT_EQ(m.GetVector("_Nothing"), Vector4::zero());
    EXPECT_EQ(m.GetTexture("_Nothing"), nullptr);

    // Ints and floats can be read as each other. Reading a float as an int cuts toward zero: 1.75
    // gives 1 and -1.75 gives -1, where rounding down would give -2.
    m.SetInt("_BlendOpValue", 2);
    EXPECT_EQ(m.GetInt("_BlendOpValue"), 2);
    EXPECT_FLOAT_EQ(m.GetFloat("_BlendOpValue"), 2.0f);
    m.SetFloat("_StencilRef", 1.75f);
    EXPECT_EQ(m.GetInt("_StencilRef"), 1);
    m.SetFloat("_StencilRef", -1.75f);
    EXPECT_EQ(m.GetInt("_StencilRef"), -1);

    // Colours and vectors exchange their four components unchanged, r, g, b, a as x, y, z, w,
    // without clamping: components of 2, 3 and 4 survive below.
    m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Offset", Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetColor("_Offset"), Color(1, 2, 3, 4));

    // Texture properties: declared ones in declaration order, then set ones in set order.
    auto tex = std::make_shared<Texture2D>(2, 2);
    // _SourceTex is set before _MainTex but is listed last, because declared names come first.
    // _MaskTex is listed although it holds no texture.
    m.SetTexture("_SourceTex", tex);
    m.SetMainTexture(tex);
    EXPECT_EQ(m.GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex", "_MaskTex", "_SourceTex"}));
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_TRUE(m.HasProperty(Shader::PropertyToID("_SourceTex")));

    m.EnableKeyword("A");
    m.EnableKeyword("B");
    // Enabling a keyword twice keeps one entry in its first place, so a single disable removes it.
    m.EnableKeyword("A");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"A", "B"}));
    m.DisableKeyword("A");
    EXPECT_FALSE(m.IsKeywordEnabled("A"));
    EXPECT_TRUE(m.IsKeywordEnabled("B"));

    // A copy is independent.
    Material copy(m);
    copy.SetFloat("_SampleValue", 9.0f);
    copy.SetTexture("_MaskTex", tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_SampleValue"), 0.5f);
    EXPECT_EQ(m.GetTexture("_MaskTex"), nullptr);
    // The copy has its own property values but refers to the same texture object.
    EXPECT_EQ(copy.mainTexture(), tex);
}

// The version counts changes only: a setter that leaves a property's kind and value as they
// were (a script setting its values every frame) keeps it, so what the drawing derived from the
// material stays; any other value, a change of kind or another texture moves it.
TEST(MaterialProperties, TheVersionMovesOnlyWhenSomethingChanges) {
    // Same size and never written to, so the two differ only in which object they are.
    auto tex = std::make_shared<Texture2D>(2, 2), other = std::make_shared<Texture2D>(2, 2);
    // NaN never equals itself and -0.0f equals 0.0f under ==, so comparing with == would get both
    // of those cases wrong.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first step prepares the material, the second is the one measured, and the flag says
    // whether the second must move the version.
    struct Case {
        const char* what;
        std::function<void(Material&)> first, again;
        bool moves;
    };
    // A change of kind counts even where the numbers agree: float 2 then int 2 moves the version.
    // The lambdas that capture by reference use locals that outlive this table.
    const std::vector<Case> cases = {
        {"the same float", [](Material& m) { m.SetFloat("_Fill", 0.25f); }, [](Material& m) { m.SetFloat("_Fill", 0.25f); }, false},
        {"another float", [](Material& m) { m.SetFloat("_Fill", 0.25f); }, [](Material& m) { m.SetFloat("_Fill", 0.5f); }, true},
        {"a NaN again", [&](Material& m) { m.SetFloat("_Fill", nan); }, [&](Material& m) { m.SetFloat("_Fill", nan); }, false},
        {"minus zero after zero", [](Material& m) { m.SetFloat("_Fill", 0.0f); }, [](Material& m) { m.SetFloat("_Fill", -0.0f); }, true},
        {"the same number as an int", [](Material& m) { m.SetFloat("_Fill", 2.0f); }, [](Material& m) { m.SetInt("_Fill", 2); }, true},
        {"the same int", [](Material& m) { m.SetInt("_BlendOpValue", 2); }, [](Material& m) { m.SetInt("_BlendOpValue", 2); }, false},
        {"another int", [](Material& m) { m.SetInt("_BlendOpValue", 2); }, [](Material& m) { m.SetInt("_BlendOpValue", 0); }, true},
        {"the same colour", [](Material& m) { m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1)); },
         [](Material& m) { m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1)); }, false},
        {"another colour", [](Material& m) { m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1)); },
         [](Material& m) { m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.5f)); }, true},
        {"the same values as a vector", [](Material& m) { m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1)); },
         [](Material& m) { m.SetVector("_Tint", Vector4(0.1f, 0.2f, 0.3f, 1)); }, true},
        {"the same vector", [](Material& m) { m.SetVector("_ClipRange", Vector4(1, 1e4f, -1e4f, 1e4f)); },
         [](Material& m) { m.SetVector("_ClipRange", Vector4(1, 1e4f, -1e4f, 1e4f)); }, false},
        {"another vector", [](Material& m) { m.SetVector("_ClipRange", Vector4(1, 1e4f, -1e4f, 1e4f)); },
         [](Material& m) { m.SetVector("_ClipRange", Vector4(2, 1e4f, -1e4f, 1e4f)); }, true},
        {"the same texture", [&](Material& m) { m.SetTexture("_MaskTex", tex); }, [&](Material& m) { m.SetTexture("_MaskTex", tex); }, false},
        {"another texture", [&](Material& m) { m.SetTexture("_MaskTex", tex); }, [&](Material& m) { m.SetTexture("_MaskTex", other); }, true},
        {"no texture after one", [&](Material& m) { m.SetTexture("_MaskTex", tex); }, [&](Material& m) { m.SetTexture("_MaskTex", nullptr); }, true},
        {"a new property", [](Material&) {}, [](Material& m) { m.SetFloat("_NotYetThere", 0.0f); }, true},
        {"a keyword enabled again", [](Material& m) { m.EnableKeyword("A"); }, [](Material& m) { m.EnableKeyword("A"); }, false},
        {"a keyword not there disabled", [](Material&) {}, [](Material& m) { m.DisableKeyword("A"); }, false},
        {"a keyword disabled", [](Material& m) { m.EnableKeyword("A"); }, [](Material& m) { m.DisableKeyword("A"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new material for each case, so no value or keyword carries over.
        Material m(BubbleShader());
        c.first(m);
        // Read after the first step, so changes made while preparing do not count. Only a
        // difference is tested, not how far the version moves.
        const uint64_t before = m.version();
        c.again(m);
        EXPECT_EQ(m.version() != before, c.moves);
    }
}
