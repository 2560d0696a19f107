// Shared materials and meshes versus per-object copies.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"

using namespace TarnEngine;

namespace {

// Checks when renderers, mesh filters and projectors work on shared data and when on a copy of
// their own. The tests edit one object through material(), mesh() or materialInstance(), then
// compare what the others still see. Those three accessors put a private copy in place of the
// shared one, so checks that must not cause a copy read sharedMaterial(), sharedMesh or the
// projector's material field instead.
class MaterialTest : public ::testing::Test {
protected:
    GameObject* Car(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>(mesh);
        go->AddComponent<MeshRenderer>(paint);
        return go;
    }
    Runtime runtime;
    MaterialPtr paint = Material::Create("Paint", ShaderKind::Lit, Color(1, 0, 0, 1));
    // A unit cube around the origin, so its undented bounds run from -0.5 to 0.5 on each axis.
    MeshPtr mesh = MeshKit::Box({1, 1, 1});
};

TEST_F(MaterialTest, RepaintingOneCarLeavesTheOthersAndTheSharedMaterialAlone) {
    auto* a = Car("A")->GetComponent<MeshRenderer>();
    auto* b = Car("B")->GetComponent<MeshRenderer>();
    // This call makes the copy and puts it in A's slot, which is why a->sharedMaterial() below
    // returns the blue instance and no longer paint.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    own->SetColor("_Color", Color(0, 0, 1, 1));
    own->SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(a->material(), own);  // the copy is made once
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_FALSE(b->HasOwnMaterial());
    EXPECT_EQ(b->sharedMaterial(), paint);
    EXPECT_EQ(paint->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(a->sharedMaterial()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(a->sharedMaterial()->name, "Paint (Instance)");
    // Editing the shared material reaches those still sharing it, not the copy.
    paint->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(a->sharedMaterial()->color(), Color(0, 0, 1, 1));
    // Setting a shared material again drops the copy.
    a->SetSharedMaterial(paint);
    EXPECT_FALSE(a->HasOwnMaterial());
    // With the old copy dropped, material() makes a new one from paint and never hands out paint
    // itself.
    EXPECT_NE(a->material(), paint.get());
}

TEST_F(MaterialTest, ACloneSharesUntilItAsksForItsOwnCopy) {
    GameObject* original = Car("Original");
    // The original gets its own grey copy before it is cloned, so what the two share afterwards is
    // that copy and not the fixture's paint.
    original->GetComponent<MeshRenderer>()->material()->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
    GameObject* clone = Instantiate(original, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    auto* o = original->GetComponent<MeshRenderer>();
    auto* c = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sharedMaterial(), o->sharedMaterial());
    // The clone must copy here although the material it holds is already an instance; writing to
    // it in place would turn the original yellow too.
    c->material()->SetColor(Color(1, 1, 0, 1));
    EXPECT_EQ(o->sharedMaterial()->color(), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(c->sharedMaterial()->color(), Color(1, 1, 0, 1));
}

TEST_F(MaterialTest, DentingOneMeshLeavesTheSharedMeshAlone) {
    auto* fa = Car("A")->GetComponent<MeshFilter>();
    auto* fb = Car("B")->GetComponent<MeshFilter>();
    Mesh* own = fa->mesh();
    // A copy of the list, so the dent reaches the mesh only through SetVertices.
    auto v = own->vertices();
    v[0] += Vec3(0, -0.3f, 0);
    own->SetVertices(v);
    // The bounds are refreshed by hand after the edit. Vertex 0 lies on the bottom face, so the
    // lowest point becomes -0.5 - 0.3 = -0.8.
    own->RecalculateBounds();
    EXPECT_EQ(fb->sharedMesh, mesh);
    EXPECT_NE(fa->sharedMesh, mesh);
    EXPECT_EQ(mesh->vertices()[0], fb->sharedMesh->vertices()[0]);
    EXPECT_NEAR(own->bounds().min().y, -0.8f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min().y, -0.5f, 1e-5f);
    // World bounds follow the object and the dented mesh.
    fa->gameObject()->transform.SetPosition({10, 0, 0});
    Bounds wb = fa->gameObject()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(wb.center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(wb.min().y, -0.8f, 1e-4f);
}

TEST_F(MaterialTest, PropertiesByNameWithSafeDefaults) {
    LogCapture logs;
    EXPECT_TRUE(paint->HasProperty("_Color"));
    EXPECT_TRUE(paint->HasProperty("_EmissionColor"));
    EXPECT_FALSE(paint->HasProperty("_Nope"));
    // An unknown name is no error: a colour reads as white, a float as 0, and each read logs the
    // name in quotes.
    EXPECT_EQ(paint->GetColor("_Nope"), Color::White());
    EXPECT_FLOAT_EQ(paint->GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(logs.Contains("'_Nope'"));
    EXPECT_TRUE(logs.Contains("'_Missing'"));
    paint->EnableKeyword("_EMISSION");
    EXPECT_TRUE(paint->IsKeywordEnabled("_EMISSION"));
    // The copy has its own keyword set, so disabling one on it leaves paint's enabled.
    Material copy(*paint);
    copy.DisableKeyword("_EMISSION");
    EXPECT_TRUE(paint->IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, ProjectorRecolourIsPrivate) {
    auto glow = Material::Create("Neon", ShaderKind::Unlit, Color(0, 1, 1, 1));
    glow->blend = BlendMode::Additive;
    GameObject* a = GameObject::Create("NeonA");
    GameObject* b = GameObject::Create("NeonB");
    auto* pa = a->AddComponent<Projector>();
    auto* pb = b->AddComponent<Projector>();
    pa->material = pb->material = glow;
    pa->materialInstance()->SetColor(Color(1, 0, 1, 1));
    EXPECT_EQ(pb->material->color(), Color(0, 1, 1, 1));
    EXPECT_EQ(pa->material->color(), Color(1, 0, 1, 1));
    // A second call returns the instance already in place, so the recolour is kept.
    EXPECT_EQ(pa->materialInstance(), pa->material.get());
}

}  // namespace
