/*
 * Checks that Instantiate copies a tree of objects with its component fields, and that the type
 * registry can describe those fields. Linker offers one field of several kinds: handles, a list of
 * structs, an enum and a number. A handle to something inside the copied tree must lead to the
 * matching part of the copy, while a handle to something outside keeps its target. The copy must
 * have its values before its Awake runs.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

using namespace engine;

namespace {
enum class Mood { Calm, Angry };
}
// Pairs each name with its value, which is how EnumName(1) comes to give "Angry".
ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 1})

namespace {
struct Slot {
    Handle<GameObject> object;
    int count = 0;
    // Describes the struct to the registry, so that a handle inside a list element can be found
    // and remapped as well.
    static void Reflect(StructBuilder<Slot>& s) { s.Field("object", &Slot::object).Field("count", &Slot::count); }
};

class Linker : public Component {
public:
    Handle<GameObject> m_Inner;
    Handle<GameObject> m_Outer;
    Handle<Transform> m_Self;
    std::vector<Slot> m_Slots;
    Mood m_Mood = Mood::Calm;
    float m_Speed = 1.0f;
    // Left out of Reflect: each Linker fills it in its own Awake with the speed it has at that
    // moment.
    int m_AwakeSawSpeed = 0;
    void Awake() override { m_AwakeSawSpeed = static_cast<int>(m_Speed); }
    static void Reflect(TypeBuilder<Linker>& t) {
        t.Field("m_Inner", &Linker::m_Inner)
            .Field("m_Outer", &Linker::m_Outer)
            .Field("m_Self", &Linker::m_Self)
            .Field("m_Slots", &Linker::m_Slots)
            .Field("m_Mood", &Linker::m_Mood)
            .Field("m_Speed", &Linker::m_Speed);
    }
};
}  // namespace

TEST(Instantiate, RemapsReferencesInsideTheCopyAndKeepsOuterOnes) {
    Runtime rt;
    GameObject* outer = GameObject::Create("outer");
    GameObject* root = GameObject::Create("root");
    GameObject* inner = GameObject::Create("inner");
    inner->GetTransform()->SetParent(root->GetTransform());
    inner->SetLayer(7);
    inner->SetTag("Enemy");
    auto* l = root->AddComponent<Linker>();
    l->m_Inner = inner;
    l->m_Outer = outer;
    l->m_Self = root->GetTransform();
    // One entry points into the tree and one out of it, so both rules are tested inside a list.
    l->m_Slots = {{inner, 2}, {outer, 3}};
    l->m_Mood = Mood::Angry;
    // The original woke inside AddComponent with speed 1 and so has 1 in m_AwakeSawSpeed. The 4
    // expected in the copy can therefore come only from an Awake that ran after the new speed was
    // in place.
    l->m_Speed = 4.0f;
    root->GetTransform()->SetPosition({1, 2, 3});

    GameObject* copy = Instantiate(root);
    auto* c = copy->GetComponent<Linker>();
    ASSERT_NE(c, nullptr);
    // The copied child is reached through the copy's own hierarchy, which gives an independent
    // answer to compare the handles with.
    GameObject* copiedInner = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(c->m_Inner.Get(), copiedInner);
    EXPECT_EQ(c->m_Outer.Get(), outer);
    EXPECT_EQ(c->m_Self.Get(), copy->GetTransform());
    EXPECT_EQ(c->m_Slots[0].object.Get(), copiedInner);
    EXPECT_EQ(c->m_Slots[1].object.Get(), outer);
    EXPECT_EQ(c->m_Slots[1].count, 3);
    EXPECT_EQ(c->m_Mood, Mood::Angry);
    EXPECT_EQ(copiedInner->GetLayer(), 7);
    EXPECT_EQ(copiedInner->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetTransform()->GetPosition(), Vec3(1, 2, 3));
    // Awake ran after the fields were copied.
    EXPECT_EQ(c->m_AwakeSawSpeed, 4);
}

TEST(Instantiate, UnderAParentTakesTheOriginalsLocalPoseAndItsActiveState) {
    Runtime rt;
    GameObject* tmpl = GameObject::Create("template");
    tmpl->GetTransform()->SetLocalPosition({0, 1, 0});
    tmpl->SetActive(false);
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(tmpl, parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->GetParent(), parent->GetTransform());
    // The local pose (0, 1, 0) is kept and taken relative to the parent at (10, 0, 0), which gives
    // (10, 1, 0) in the world.
    EXPECT_EQ(copy->GetTransform()->GetPosition(), Vec3(10, 1, 0));
    EXPECT_FALSE(copy->IsActiveSelf());
    auto* l = copy->AddComponent<Linker>();
    // Awake does not run on an inactive object, so the field still has its initial 0. An Awake
    // would have left 1, the default speed.
    EXPECT_EQ(l->m_AwakeSawSpeed, 0);
}

TEST(Reflection, TypesKnowTheirFieldsAndBases) {
    const ObjectType& t = TypeRegistry::Get().Of<Linker>();
    EXPECT_NE(t.FindField("m_Speed"), nullptr);
    // The description is nested: the field is a list, and its element type is the struct Slot.
    EXPECT_EQ(t.FindField("m_Slots")->type->kind, ValueKind::List);
    EXPECT_EQ(t.FindField("m_Slots")->type->element->kind, ValueKind::Struct);
    EXPECT_EQ(t.FindField("m_Mood")->type->EnumName(1), std::string("Angry"));
    // Linker overrides Awake but neither of these two, and the registry must be able to tell.
    EXPECT_TRUE(t.hasUpdate == false && t.hasFixedUpdate == false);
    ASSERT_NE(TypeRegistry::Get().Find("Transform"), nullptr);
}
