// Designers set these values in scene and prefab files, and copies of pooled objects get
// them by cloning: each must be a stored field under the name the files use.
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"

namespace engine {
namespace {

// One registered type and the fields it must have. Both are matched as plain strings at run time,
// so a renamed member still compiles and only this test notices.
struct StoredFields {
    const char* type;
    std::vector<const char*> fields;
};

class RenderTypes : public ::testing::TestWithParam<StoredFields> {};

// Runs once for each row of kTypes and needs no object of the type, since the registry alone
// answers.
TEST_P(RenderTypes, StoreEveryDesignerValue) {
    const ObjectType* type = TypeRegistry::Get().Find(GetParam().type);
    // A fatal check, because the loop below dereferences the type.
    ASSERT_NE(type, nullptr) << GetParam().type << " is not registered";
    // A non-fatal check, so one run names every missing field of the type instead of stopping at
    // the first.
    for (const char* field : GetParam().fields) EXPECT_NE(type->FindField(field), nullptr) << field;
}

// A designer value that has no entry here is not covered by the test.
const StoredFields kTypes[] = {
    {"Camera",
     {"m_FieldOfView", "m_NearClipPlane", "m_FarClipPlane", "m_ClearFlags", "m_BackgroundColor", "m_SkyTopColor",
      "m_SkyHorizonColor", "m_CullingMask"}},
    {"Light", {"m_Color", "m_Intensity", "m_AmbientSkyColor", "m_AmbientGroundColor"}},
    {"Material", {"m_Color", "m_Texture", "m_Shading", "m_Gloss"}},
    {"MeshFilter", {"m_Mesh", "m_SharedMesh"}},
    {"MeshRenderer", {"m_Material", "m_Color"}},
    {"Mesh", {"m_Vertices", "m_Normals", "m_Uv", "m_Triangles"}},
    {"LineRenderer", {"m_Positions", "m_UseWorldSpace", "m_StartWidth", "m_EndWidth", "m_StartColor", "m_EndColor"}},
    {"TrailRenderer",
     {"m_Time", "m_MinVertexDistance", "m_Emitting", "m_StartWidth", "m_EndWidth", "m_StartColor", "m_EndColor"}},
    {"ParticleSystem",
     {"m_Duration", "m_Looping", "m_PlayOnAwake", "m_StartLifetime", "m_StartSpeed", "m_StartSize", "m_StartRotation",
      "m_StartColors", "m_ColorOverLifetime", "m_SizeOverLifetime", "m_GravityModifier", "m_EmissionRate", "m_Bursts",
      "m_Shape", "m_ShapeRadius", "m_ConeAngle", "m_MaxParticles", "m_SimulationSpace"}},
};
// Uses the type as the case name. Test names must be unique, so a type gets one row.
INSTANTIATE_TEST_SUITE_P(All, RenderTypes, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<StoredFields>& c) { return std::string(c.param.type); });

}  // namespace
}  // namespace engine
