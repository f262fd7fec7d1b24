// Static batching: still meshes fold into one renderer per material, in the group's own space;
// colliders, moving subtrees, named movers and lone materials are left as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds a small group of cubes, hands it to StaticBatch and checks the returned count
// of folded renderers. It then runs one frame, so that the pending destroys take effect, and looks
// at what is left in the hierarchy. Folded geometry turns up under a child of the group called
// Batch, which Parts reads back. The fixture owns the engine and three materials, and cubes given
// the same material pointer are the candidates for one mesh.
class Idle : public engine::Behaviour {};

class StaticBatchTest : public ::testing::Test {
  protected:
    // The physics world is added before any test body runs, because some cases put a BoxCollider
    // or a Rigidbody on a cube.
    StaticBatchTest() { eng_.AddSubsystem<engine::PhysicsWorld>(); }

    // Position and scale are set after parenting, so both are in the parent's space. The parent is
    // dereferenced at once and must not be null.
    GameObject* Cube(const std::string& name, GameObject* parent, Vector3 pos, Vector3 scale,
                     const std::shared_ptr<engine::Material>& mat) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        o->transform().setLocalPosition(pos);
        o->transform().setLocalScale(scale);
        o->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cube),
                                              mat);
        return o;
    }
    // The batch parts under `group`, after the frame's destroys.
    static std::vector<engine::MeshRenderer*> Parts(GameObject* group) {
        engine::Transform* batch = group->transform().Find("Batch");
        // With nothing folded there is no Batch child; the empty list then fails a size check
        // instead of dereferencing null.
        if (!batch) return {};
        return batch->gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    }
    // Objects and renderers taken by the fold disappear during this frame, so checks for missing
    // ones must come after it.
    void EndFrame() { eng_.RunFrame(1.f / 60.f); }

    // Declared before the materials, so it is built first and destroyed last.
    engine::Engine eng_;
    std::shared_ptr<engine::Material> red_ = engine::Material::Lit({1, 0, 0});
    std::shared_ptr<engine::Material> blue_ = engine::Material::Lit({0, 0, 1});
    std::shared_ptr<engine::Material> green_ = engine::Material::Lit({0, 1, 0});
};

TEST_F(StaticBatchTest, FoldsEachSharedMaterialIntoOneMeshInGroupSpace) {
    // The group itself is moved and turned: the batch must land where the originals were.
    GameObject* group = GameObject::Create("Props");
    group->transform().setPosition({100, 5, 200});
    group->transform().setEulerAngles({0, 90, 0});
    Cube("A", group, {0, 0, 0}, {1, 1, 1}, red_);
    Cube("B", group, {10, 0, 0}, {2, 4, 2}, red_);
    // C supplies the red mesh's least x and its greatest z: at z 3 with half a unit on each side
    // it reaches 3.5, while B, 2 deep, stops at 1.
    GameObject* c = Cube("C", group, {-6, 0, 3}, {1, 1, 1}, red_);
    c->transform().setLocalEulerAngles({0, 0, 90});
    Cube("D", group, {0, 3, 0}, {1, 1, 1}, blue_);
    Cube("E", group, {0, 6, 0}, {1, 1, 1}, blue_);
    Cube("Lone", group, {0, 9, 0}, {1, 1, 1}, green_);
    const auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);

    // Three red and two blue renderers; the single green one is not counted.
    EXPECT_EQ(engine::StaticBatch(group), 5);
    EndFrame();
    for (const char* gone : {"A", "B", "C", "D", "E"})
        EXPECT_EQ(group->transform().Find(gone), nullptr) << gone;
    ASSERT_NE(group->transform().Find("Lone"), nullptr);  // a material of its own gains nothing
    const auto parts = Parts(group);
    ASSERT_EQ(parts.size(), 2u);
    for (engine::MeshRenderer* part : parts) {
        // Compares pointers, so the part must carry the very material the cubes were given, not an
        // equal copy.
        const bool red = part->sharedMaterial() == red_;
        EXPECT_TRUE(red || part->sharedMaterial() == blue_);
        // Merging appends whole cubes without welding, so both vertex and triangle data grow by
        // exactly the number of cubes.
        const std::size_t n = red ? 3 : 2;
        EXPECT_EQ(part->mesh->vertices().size(), n * cube->vertices().size());
        EXPECT_EQ(part->mesh->triangles().size(), n * cube->triangles().size());
        // B is scaled 2, 4, 2, which would stretch its normals if they were not brought back to
        // unit length.
        for (const engine::Vertex& v : part->mesh->vertices())
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        // The batch sits at the group's origin, so its mesh is in the group's space.
        EXPECT_LT(glm::length(part->transform().position() - Vector3{100, 5, 200}), 1e-4f);
        // These bounds are in the mesh's own space, so the group's offset and quarter turn do not
        // show in the numbers.
        const engine::Bounds b = part->mesh->bounds();
        if (red) {
            // A spans x -0.5..0.5; B x 9..11, y -2..2; C, turned 90 about z, x -6.5..-5.5.
            EXPECT_NEAR(b.min.x, -6.5f, 1e-4f);
            EXPECT_NEAR(b.max.x, 11.f, 1e-4f);
            EXPECT_NEAR(b.min.y, -2.f, 1e-4f);
            EXPECT_NEAR(b.max.y, 2.f, 1e-4f);
            EXPECT_NEAR(b.max.z, 3.5f, 1e-4f);
        } else {
            // D at y 3 starts at 2.5 and E at y 6 ends at 6.5.
            EXPECT_NEAR(b.min.y, 2.5f, 1e-4f);
            EXPECT_NEAR(b.max.y, 6.5f, 1e-4f);
        }
    }
}

// Every case has the same three red cubes: the marked one, a child below it and a plain sibling.
// Only the mark differs, so the count shows whether it holds back the object's own renderer, its
// whole subtree or neither.
TEST_F(StaticBatchTest, LeavesCollidersMoversAndTheirSubtreesAlone) {
    struct Case {
        const char* name;
        void (*mark)(GameObject*);
        bool subtreeFolded;  // whether the red child under the marked object is folded
        bool ownFolded;      // whether the marked object's own renderer is folded
    };
    const Case cases[] = {
        {"Plain", [](GameObject*) {}, true, true},
        {"Collider", [](GameObject* o) { o->AddComponent<engine::BoxCollider>(); }, true, false},
        {"Behaviour", [](GameObject* o) { o->AddComponent<Idle>(); }, false, false},
        {"Body", [](GameObject* o) { o->AddComponent<engine::Rigidbody>(); }, false, false},
        {"Door", [](GameObject*) {}, false, false},  // named as a mover below
        {"Disabled",
         [](GameObject* o) { o->GetComponent<engine::MeshRenderer>()->setEnabled(false); }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = GameObject::Create("Group");
        GameObject* marked = Cube(c.name, group, {0, 0, 0}, {1, 1, 1}, red_);
        c.mark(marked);
        GameObject* child = Cube("Child", marked, {0, 2, 0}, {1, 1, 1}, red_);
        Cube("Other", group, {5, 0, 0}, {1, 1, 1}, red_);
        // The sibling always qualifies, hence the 1. Plain gives 3, Collider and Disabled give 2,
        // and the others give 1, which becomes 0 because a single renderer is not worth a batch.
        const int expected = 1 + (c.subtreeFolded ? 1 : 0) + (c.ownFolded ? 1 : 0);
        // The mover list is passed in every case but matches only the cube called Door.
        EXPECT_EQ(engine::StaticBatch(group, {"Door"}), expected < 2 ? 0 : expected);
        EndFrame();
        ASSERT_NE(group->transform().Find(c.name), nullptr);  // it has a child: never destroyed
        // A folded renderer is removed from the surviving object; one left out stays, even when
        // disabled.
        EXPECT_EQ(marked->GetComponent<engine::MeshRenderer>() != nullptr, !c.ownFolded);
        EXPECT_EQ(group->transform().Find(c.name)->Find("Child") == nullptr, c.subtreeFolded);
        // The child pointer may be used only here: where the subtree was folded, the frame has
        // already destroyed that object.
        if (!c.subtreeFolded) {
            EXPECT_NE(child->GetComponent<engine::MeshRenderer>(), nullptr);
        }
        // Clears the group away before the next case builds its own in the same engine.
        engine::Destroy(group);
        EndFrame();
    }
}

TEST_F(StaticBatchTest, AnObjectKeepsItsOtherComponentsWhenItsRendererIsFolded) {
    GameObject* group = GameObject::Create("Group");
    Cube("Bare", group, {0, 0, 0}, {1, 1, 1}, red_);
    GameObject* anchor = Cube("Anchor", group, {3, 0, 0}, {1, 1, 1}, red_);
    // The child has no renderer, so it adds nothing to the count, but it is what keeps Anchor
    // alive once its mesh is folded.
    GameObject::Create("Marker")->transform().SetParent(&anchor->transform(), false);
    EXPECT_EQ(engine::StaticBatch(group), 2);
    EndFrame();
    EXPECT_EQ(group->transform().Find("Bare"), nullptr);  // nothing else on it: it goes
    ASSERT_NE(group->transform().Find("Anchor"), nullptr);
    EXPECT_EQ(anchor->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(anchor->transform().Find("Marker"), nullptr);
    // A null group is accepted and folds nothing.
    EXPECT_EQ(engine::StaticBatch(nullptr), 0);
}

}  // namespace
