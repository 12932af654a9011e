/*
 * Checks the helpers that reach an object's parts either from the object or from a component on
 * it. Both forms must agree, so a test often asks through one and compares with what the other
 * gave. The tests that make objects start an engine::Runtime first; the layer mask tests work on
 * plain bits and need none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/util/component_extensions.h"
#include "game/util/layer_mask_extensions.h"
#include "game/util/scene_object_extensions.h"

using namespace Corvane::Extensions;
using engine::GameObject;

namespace {
// Empty on purpose: it serves only to be counted, which shows whether a helper added a component
// or found one.
struct Marker : engine::Component {};

// Gives back the new child so that calls can be nested, as for a2x in the tree walk.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}
}  // namespace

TEST(Extensions, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::Runtime rt;
    GameObject* bare = GameObject::Create("bare");
    Marker* added = SceneObjectExtensions::GetOrAddComponent<Marker>(bare);
    ASSERT_NE(added, nullptr);
    // The same pointer and a count of 1 together rule out a second Marker added unnoticed.
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(bare), added);
    EXPECT_EQ(bare->GetComponents<Marker>().size(), 1u);

    GameObject* holder = GameObject::Create("holder");
    Marker* own = holder->AddComponent<Marker>();
    // Asked through the transform, a different component of the same object, the helper must still
    // find the Marker added directly.
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Marker>(holder->GetTransform()), own);
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 1u);
}

TEST(Extensions, PhysicsFormsFindTheObjectsOwnComponentsOrAddOne) {
    engine::Runtime rt;
    GameObject* go = GameObject::Create("go");
    GameObject* child = Child(go, "child");
    auto* box = child->AddComponent<engine::BoxCollider>();
    // The box sits on the child, so this shows that the lookup does not go down the tree.
    EXPECT_EQ(SceneObjectExtensions::GetCollider(go), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetCollider(child), box);
    EXPECT_EQ(SceneObjectExtensions::GetMeshCollider(child), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetRigidbody(go), nullptr);

    engine::Rigidbody* body = ComponentExtensions::GetOrAddRigidbody(go->GetTransform());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddRigidbody(go), body);
    // The rigidbody sits on the parent, so this shows that the lookup does not go up the tree
    // either.
    EXPECT_EQ(ComponentExtensions::GetRigidbody(box), nullptr);

    // The box already there does not count as a mesh collider, so one is added beside it and the
    // child ends up with two colliders.
    engine::MeshCollider* mesh = SceneObjectExtensions::GetOrAddMeshCollider(child);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(ComponentExtensions::GetOrAddMeshCollider(box), mesh);
    EXPECT_EQ(child->GetComponents<engine::Collider>().size(), 2u);
    // The first collider of the object, whatever its shape.
    EXPECT_EQ(ComponentExtensions::GetCollider(mesh), box);
}

TEST(Extensions, GetMaterialGivesTheRenderersOwnCopyOfTheSharedMaterial) {
    engine::Runtime rt;
    auto* shared = engine::CreateDataAsset<engine::Material>();
    shared->SetColor({1, 0, 0, 1});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<engine::MeshRenderer>();
    auto* rb = b->AddComponent<engine::MeshRenderer>();
    // Both renderers start from the same asset, so a change that leaked into it would show on the
    // second one too.
    ra->SetMaterial(shared);
    rb->SetMaterial(shared);
    EXPECT_EQ(SceneObjectExtensions::GetRenderer(a), ra);
    EXPECT_EQ(ComponentExtensions::GetMeshRenderer(b->GetTransform()), rb);

    engine::Material* own = SceneObjectExtensions::GetMaterial(a);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetColor(), shared->GetColor());
    // A second request, this time through the renderer, must find the copy made by the first
    // instead of making another.
    EXPECT_EQ(ComponentExtensions::GetMaterial(ra), own);
    // Only the copy turns blue; the shared asset has to stay red and b has to go on using it.
    own->SetColor({0, 0, 1, 1});
    EXPECT_EQ(rb->GetMaterial(), shared);
    EXPECT_EQ(shared->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST(Extensions, GetMeshGivesTheFiltersOwnCopyAndSetMeshReplacesWhatIsDrawn) {
    engine::Runtime rt;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* fa = a->AddComponent<engine::MeshFilter>();
    auto* fb = b->AddComponent<engine::MeshFilter>();
    fa->SetMeshName("Cone");
    fb->SetMeshName("Cone");
    EXPECT_EQ(SceneObjectExtensions::GetMeshFilter(a), fa);
    EXPECT_EQ(ComponentExtensions::GetMeshFilter(b->GetTransform()), fb);

    engine::Mesh* own = SceneObjectExtensions::GetMesh(a);
    ASSERT_NE(own, nullptr);
    // Builtin gives the shared shape, so a different pointer with equal vertices proves a copy.
    EXPECT_NE(own, engine::Mesh::Builtin("Cone"));
    EXPECT_EQ(own->GetVertices(), engine::Mesh::Builtin("Cone")->GetVertices());
    EXPECT_EQ(ComponentExtensions::GetMesh(fa), own) << "a second call gives the same copy";
    own->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(fb->GetSharedMesh(), engine::Mesh::Builtin("Cone")) << "the other filter keeps the shared shape";
    EXPECT_EQ(fa->GetSharedMesh(), own);

    // An assigned mesh is used as it is and not copied: from here both filters draw the same one.
    ComponentExtensions::SetMesh(fb, own);
    EXPECT_EQ(fb->GetSharedMesh(), own);
    SceneObjectExtensions::SetMesh(b, nullptr);
    EXPECT_EQ(fb->GetSharedMesh(), engine::Mesh::Builtin("Cone")) << "no mesh asset: the named shape again";

    // An object set up without a filter gives no mesh and takes none.
    GameObject* bare = GameObject::Create("bare");
    EXPECT_EQ(SceneObjectExtensions::GetMeshFilter(bare), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetMesh(bare), nullptr);
    // Unlike the GetOrAdd forms, setting a mesh must not add the part that is lacking.
    SceneObjectExtensions::SetMesh(bare, own);
    EXPECT_EQ(bare->GetComponent<engine::MeshFilter>(), nullptr);
}

TEST(Extensions, TreeWalkTakesEachObjectBeforeItsChildrenAndChildrenInSiblingOrder) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    Child(a, "a1");
    // a2x lies deeper than b and must still come before it, which tells a depth-first walk from
    // one that goes level by level.
    Child(Child(a, "a2"), "a2x");
    GameObject* b = Child(root, "b");
    Child(b, "b1");
    // Sibling order, not creation order, decides.
    GameObject* c = Child(root, "c");
    // c is created last but moved to the front, so it has to be visited right after root.
    c->GetTransform()->SetSiblingIndex(0);

    std::vector<std::string> order;
    VisitTree(root, [&](GameObject* go) { order.push_back(go->GetName()); });
    EXPECT_EQ(order, (std::vector<std::string>{"root", "c", "a", "a1", "a2", "a2x", "b", "b1"}));

    SceneObjectExtensions::SetLayerRecursively(a, 9);
    std::vector<int> layers;
    VisitTree(root, [&](GameObject* go) { layers.push_back(go->GetLayer()); });
    // In visit order: root and c keep 0, then a, a1, a2 and a2x have 9, then b and b1 keep 0.
    EXPECT_EQ(layers, (std::vector<int>{0, 0, 9, 9, 9, 9, 0, 0}));

    ComponentExtensions::SetLayerRecursively(root->GetTransform(), 4);
    layers.clear();
    VisitTree(root, [&](GameObject* go) { layers.push_back(go->GetLayer()); });
    // Eight objects with layer 4, including the four that had 9: the call overwrites layers set
    // earlier.
    EXPECT_EQ(layers, std::vector<int>(8, 4));
}

TEST(Extensions, SetLayerRecursivelyOnALeafChangesItAlone) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = Child(root, "leaf");
    GameObject* sibling = Child(root, "sibling");
    SceneObjectExtensions::SetLayerRecursively(leaf, 11);
    EXPECT_EQ(leaf->GetLayer(), 11);
    EXPECT_EQ(root->GetLayer(), 0);
    EXPECT_EQ(sibling->GetLayer(), 0);
}

TEST(Extensions, ComponentFormsMoveTheWholeObject) {
    engine::Runtime rt;
    GameObject* go = GameObject::Create("go");
    GameObject* child = Child(go, "child");
    // The offset tells world from local positions: with the parent at (3, 0, 2) the child must
    // stand at (3, 1, 2).
    child->GetTransform()->SetLocalPosition({0, 1, 0});
    Marker* m = go->AddComponent<Marker>();

    ComponentExtensions::SetPosition(m, {3, 0, 2});
    EXPECT_EQ(go->GetTransform()->GetPosition(), engine::Vec3(3, 0, 2));
    EXPECT_EQ(child->GetTransform()->GetPosition(), engine::Vec3(3, 1, 2));
    EXPECT_EQ(ComponentExtensions::GetPosition(child->GetTransform()), engine::Vec3(3, 1, 2));

    const engine::Quat turn = engine::EulerToQuat({0, 90, 0});
    ComponentExtensions::SetRotation(m, turn);
    // The dot product of two unit quaternions is 1 when they are equal; the tolerance takes up the
    // rounding.
    EXPECT_NEAR(glm::dot(SceneObjectExtensions::GetRotation(go), turn), 1.0f, 1e-5f);
    ComponentExtensions::SetLocalScale(m, {2, 2, 2});
    // The child's own scale stays 1, while its lossy scale takes in the parent's: 1 x 2 = 2.
    EXPECT_EQ(ComponentExtensions::GetLocalScale(child->GetTransform()), engine::Vec3(1, 1, 1));
    EXPECT_EQ(ComponentExtensions::GetLossyScale(child->GetTransform()), engine::Vec3(2, 2, 2));
}

namespace {
struct IncludesCase {
    // Becomes part of the test name, so it must be unique and hold only letters and digits.
    const char* label;
    std::uint32_t mask;
    int layer;
    bool included;
};

// The layer wraps at 32: 37 - 32 = 5 finds bit 5, 32 finds bit 0, and -1 becomes 31. Bit 31 gives
// false even when it is set, so the full mask holds layer 30 but neither 31 nor -1.
const IncludesCase kIncludesCases[] = {
    {"AllBitsLayer0", 0xffffffffu, 0, true},
    {"AllBitsLayer30", 0xffffffffu, 30, true},
    {"AllBitsLayer31IsTheSignBit", 0xffffffffu, 31, false},
    {"AllBitsMinusOneIsLayer31", 0xffffffffu, -1, false},
    {"AllBits32IsLayer0", 0xffffffffu, 32, true},
    {"Layer5Holds5", 1u << 5, 5, true},
    {"Layer5Holds37", 1u << 5, 37, true},
    {"Layer5Lacks4", 1u << 5, 4, false},
    {"Layer5Lacks6", 1u << 5, 6, false},
    {"OnlyLayer31Lacks31", 1u << 31, 31, false},
    {"EmptyLacks0", 0u, 0, false},
};

class IncludesTest : public ::testing::TestWithParam<IncludesCase> {};
}  // namespace

TEST_P(IncludesTest, LayerIsTakenModulo32AndTheSignBitNeverCounts) {
    const IncludesCase& c = GetParam();
    EXPECT_EQ(LayerMaskExtensions::Includes(engine::LayerMask{c.mask}, c.layer), c.included);
}

TEST(Extensions, IncludesHoldsEveryLayerBelow31OfAFullMask) {
    // Ends at 30 because layer 31 is refused even by a full mask.
    for (int layer = 0; layer <= 30; ++layer)
        EXPECT_TRUE(LayerMaskExtensions::Includes(engine::LayerMask::All(), layer)) << layer;
}

INSTANTIATE_TEST_SUITE_P(Extensions, IncludesTest, ::testing::ValuesIn(kIncludesCases),
                         [](const auto& p) { return std::string(p.param.label); });
