// Still scenery folded into one mesh per material, and groups built the same way sharing those
// meshes instead of making them again.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/run/Build.h"
#include "engine/render/StaticBatch.h"

using namespace engine;
using engine::MergedMeshes;
using engine::StaticBatch;

namespace {

// Three crates and two balls, the balls placed by `ballX`.
GameObject* Scenery(const scenes::run::MaterialPtr& wood, const scenes::run::MaterialPtr& stone,
                    float ballX = 4.f) {
    GameObject* group = scenes::run::Empty("Props", nullptr, {0, 0, 500});
    for (int i = 0; i < 3; ++i)
        scenes::run::Block("Crate", group, {static_cast<float>(i) * 3.f, 0.5f, 10.f}, {2, 1, 2},
                           wood);
    for (float z : {20.f, 30.f})
        scenes::run::Shape(PrimitiveType::Sphere, "Ball", group, {ballX, 1.f, z}, {2, 2, 2}, stone);
    return group;
}

// The folded meshes of a group, by material.
std::map<const Material*, std::shared_ptr<const Mesh>> Folded(GameObject* group) {
    std::map<const Material*, std::shared_ptr<const Mesh>> out;
    for (auto* r : group->GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().name == "BatchPart") out[r->sharedMaterial().get()] = r->mesh;
    return out;
}

std::vector<float> Positions(const Mesh& m) {
    std::vector<float> out;
    for (const Vertex& v : m.vertices())
        out.insert(out.end(), {v.position.x, v.position.y, v.position.z});
    return out;
}

}  // namespace

TEST(StaticBatchShare, GroupsBuiltAlikeShareTheirMergedMeshes) {
    Engine e;
    const auto wood = scenes::run::Lit({0.5f, 0.3f, 0.1f});
    const auto stone = scenes::run::Lit({0.5f, 0.5f, 0.5f});
    MergedMeshes merged;
    GameObject* first = Scenery(wood, stone);
    GameObject* second = Scenery(wood, stone);
    GameObject* moved = Scenery(wood, stone, 4.001f);  // the balls a millimetre aside
    GameObject* alone = Scenery(wood, stone);
    EXPECT_EQ(StaticBatch(first, {}, &merged), 5);
    EXPECT_EQ(StaticBatch(second, {}, &merged), 5);
    EXPECT_EQ(StaticBatch(moved, {}, &merged), 5);
    EXPECT_EQ(StaticBatch(alone), 5);
    EXPECT_EQ(merged.size(), 3u);  // crates, balls, and the moved balls

    const auto a = Folded(first), b = Folded(second), c = Folded(moved), d = Folded(alone);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a.at(wood.get()), b.at(wood.get()));
    EXPECT_EQ(a.at(stone.get()), b.at(stone.get()));
    EXPECT_EQ(a.at(wood.get()), c.at(wood.get()));
    EXPECT_NE(a.at(stone.get()), c.at(stone.get()));
    EXPECT_NE(Positions(*a.at(stone.get())), Positions(*c.at(stone.get())));
    // Without sharing the same scenery makes its own meshes, equal to the shared ones.
    for (const auto* m : {wood.get(), stone.get()}) {
        EXPECT_NE(a.at(m), d.at(m));
        EXPECT_EQ(Positions(*a.at(m)), Positions(*d.at(m)));
        EXPECT_EQ(a.at(m)->triangles(), d.at(m)->triangles());
    }
    // Three crates of the cube's vertices, in the group's own space.
    const Mesh& crates = *a.at(wood.get());
    EXPECT_EQ(crates.vertices().size(),
              3 * Mesh::Primitive(PrimitiveType::Cube)->vertices().size());
    for (const Vertex& v : crates.vertices()) {
        EXPECT_GE(v.position.z, 9.f - 1e-5f);
        EXPECT_LE(v.position.z, 11.f + 1e-5f);
    }
}
