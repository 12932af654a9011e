/*
 * Checks which material a MeshRenderer uses and what a copy of it takes along, each test in a
 * Runtime of its own and without drawing.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

TEST(MeshRenderer, MaterialInstanceBelongsToOneRenderer) {
    Runtime runtime;
    auto* shared = CreateDataAsset<Material>();
    shared->SetColor({0, 0, 1, 1});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetMaterial(shared);
    b->SetMaterial(shared);
    // The first call gives `a` a copy of the shared material and puts it in place; later calls
    // return that same copy. Colouring it must therefore leave `b` and the shared asset blue.
    Material* own = a->GetMaterialInstance();
    EXPECT_EQ(a->GetMaterialInstance(), own) << "made once";
    EXPECT_EQ(a->GetMaterial(), own);
    EXPECT_EQ(own->GetColor(), shared->GetColor());
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(b->GetMaterial(), shared);
    EXPECT_EQ(shared->GetColor(), (Color{0, 0, 1, 1}));
}

TEST(MeshRenderer, CopyKeepsTheSharedMaterialAndMesh) {
    Runtime runtime;
    auto* shared = CreateDataAsset<Material>();
    GameObject* balloon = GameObject::Create("balloon");
    balloon->AddComponent<MeshFilter>()->SetMeshName("Sphere");
    auto* original = balloon->AddComponent<MeshRenderer>();
    original->SetMaterial(shared);
    original->SetColor({1, 0.5f, 0, 1});
    // Copying the component brings its object's other components too, so the copy has a filter of
    // its own. Mesh and material are assets, and both objects point to the same ones.
    auto* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetMeshFilter(), nullptr);
    EXPECT_NE(copy->GetMeshFilter(), original->GetMeshFilter());
    EXPECT_EQ(copy->GetMeshFilter()->GetSharedMesh(), Mesh::Builtin("Sphere"));
    EXPECT_EQ(copy->GetMaterial(), shared);
    EXPECT_EQ(copy->GetColor(), (Color{1, 0.5f, 0, 1}));
}

}  // namespace
}  // namespace engine
