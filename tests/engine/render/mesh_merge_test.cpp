// A swarm of tiny meshes put together on the CPU into one mesh must draw the picture the
// same meshes drawn one instance at a time do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/gl_framebuffer.h"
#include "engine/render/detail/gl_mesh_pass.h"
#include "engine/render/detail/gl_renderer.h"
#include "engine/render/detail/offscreen_gl.h"

namespace engine::detail {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Knives in rings, blades and handles at a few pixels each (turned, stretched, some seen
// through), a mirrored one and two big spheres that stay instanced, on a ground plane.
RenderFrame Swarm(bool withKnives) {
    RenderFrame f;
    f.camera.position = {0.0f, 6.0f, -9.0f};
    // The engine's camera looks along +z: a left-handed view.
    f.camera.view = glm::lookAtLH(f.camera.position, glm::vec3(0.0f, 2.0f, 6.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The NO variant maps depth to -1..1, the clip range OpenGL uses by default.
    f.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f);
    f.light.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    MeshDraw ground;
    ground.mesh = static_cast<std::uint16_t>(BuiltinMesh::Plane);
    ground.model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 3.0f));
    ground.color = {0.9f, 0.9f, 0.85f, 1.0f};
    f.meshes.push_back(ground);
    // Without knives the ground, the mirrored cube and the spheres remain, so a bare picture
    // differs from a full one by the knives alone. With them, 600 small draws are added.
    for (int i = 0; i < (withKnives ? 300 : 0); ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        // The radius starts again every 60 knives, running from 0.4 to 1.58, while z keeps growing
        // by 0.01 a knife, so the rings lie one behind the other.
        const float r = 0.4f + 0.02f * static_cast<float>(i % 60);
        glm::mat4 knife = glm::translate(glm::mat4(1.0f), {r * std::cos(a), 2.5f + r * std::sin(a), 0.01f * i});
        knife = glm::rotate(knife, a, glm::normalize(glm::vec3(1.0f, 0.5f, 0.2f)));
        MeshDraw blade;
        blade.mesh = static_cast<std::uint16_t>(BuiltinMesh::Cube);
        // The stretch goes into the blade's own matrix and not into `knife`, which the handle is
        // built from as well.
        blade.model = glm::scale(knife, {0.12f, 0.03f, 0.6f});
        // Every tenth blade is half transparent, 30 of the 300, so blending is compared too.
        blade.color = {0.78f, 0.8f, 0.85f, i % 10 == 0 ? 0.5f : 1.0f};
        blade.gloss = 0.5f;
        f.meshes.push_back(blade);
        MeshDraw handle;
        handle.mesh = static_cast<std::uint16_t>(BuiltinMesh::Cylinder);
        // Turned about x so that the cylinder's y, its longer side, runs along the knife's z, and
        // moved back by 0.3, half of the blade's 0.6.
        handle.model = glm::scale(glm::rotate(glm::translate(knife, {0.0f, 0.0f, -0.3f}), glm::radians(90.0f), {1, 0, 0}),
                                  {0.07f, 0.12f, 0.07f});
        handle.color = {0.25f, 0.15f, 0.1f, 1.0f};
        handle.shading = i % 2 ? Shading::Banded : Shading::Smooth;
        f.meshes.push_back(handle);
    }
    MeshDraw mirrored;
    mirrored.mesh = static_cast<std::uint16_t>(BuiltinMesh::Cube);
    // One negative factor makes the determinant negative (-0.064), which reverses the winding of
    // the triangles on screen.
    mirrored.model = glm::scale(glm::translate(glm::mat4(1.0f), {1.5f, 1.0f, 0.0f}), {-0.4f, 0.4f, 0.4f});
    mirrored.color = {0.2f, 0.6f, 0.2f, 1.0f};
    f.meshes.push_back(mirrored);
    for (float x : {-1.8f, 1.8f}) {
        MeshDraw sphere;
        sphere.mesh = static_cast<std::uint16_t>(BuiltinMesh::Sphere);
        sphere.model = glm::translate(glm::mat4(1.0f), {x, 3.5f, 2.0f});
        sphere.color = {0.9f, 0.3f, 0.2f, 1.0f};
        f.meshes.push_back(sphere);
    }
    return f;
}

// Needs a current GL context. Each call makes its own target and renderer, so no state passes from
// one picture to the next, and the limit is set before the only Render. A limit of 0 gives the
// picture with nothing merged.
std::vector<std::uint8_t> Draw(std::size_t mergeLimit, bool withKnives = true) {
    GlFramebuffer target(kWidth, kHeight, 0);
    GlRenderer renderer("");
    renderer.SetMergeLimit(mergeLimit);
    target.Bind();
    const std::string error = renderer.Render(Swarm(withKnives), kWidth, kHeight);
    EXPECT_EQ(error, "");
    return target.ReadRgba();
}

TEST(MeshMerge, ASwarmPutTogetherDrawsWhatItsInstancesDraw) {
    // Declared outside the try block so that the context stays alive for all three Draw calls.
    std::unique_ptr<OffscreenGl> context;
    try {
        context = std::make_unique<OffscreenGl>();
    } catch (const std::runtime_error& e) {
        // A machine that can't give an offscreen context skips the test instead of failing it.
        GTEST_SKIP() << "no offscreen GL: " << e.what();
    }
    const std::vector<std::uint8_t> instanced = Draw(0);
    const std::vector<std::uint8_t> merged = Draw(GlMeshPass::kDefaultMergeLimit);
    const std::vector<std::uint8_t> bare = Draw(0, false);
    ASSERT_EQ(instanced.size(), merged.size());
    // Compares red, green and blue and leaves alpha out. A pixel differs when some channel is off
    // by more than 3 of 255: 100 against 103 is equal, 100 against 104 is not. The bytes are
    // promoted to int, so the subtraction can go below zero before abs.
    auto differs = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t i) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        return worst > 3;
    };
    // The two differ only where the CPU's rounding moves an edge by a pixel.
    std::size_t differing = 0;
    std::size_t swarm = 0;
    for (std::size_t i = 0; i < instanced.size(); i += 4) {
        differing += differs(instanced, merged, i);
        swarm += differs(instanced, bare, i);
    }
    const std::size_t pixels = instanced.size() / 4;
    // Guards the check below: if the knives were out of view, both pictures would match and prove
    // nothing. Of 129600 pixels, more than 2592 must show the swarm.
    EXPECT_GT(swarm, pixels / 50) << "the swarm should cover part of the picture";
    // Here 129600 / 500 allows at most 258 differing pixels.
    EXPECT_LT(differing, pixels / 500) << differing << " of " << pixels << " pixels differ";
}

}  // namespace
}  // namespace engine::detail
