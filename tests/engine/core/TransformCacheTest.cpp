// Kept world values: after any change a transform reads exactly what its chain of local values
// gives, and its watcher hears what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A three-level chain root -> mid -> leaf with a fourth object to re-parent onto.
struct Chain {
    // The chain holds plain pointers and has no destructor, so its objects stay in the engine
    // after a Chain goes out of scope.
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    GameObject* other = GameObject::Create("other");

    Chain() {
        // False keeps the local values on parenting, so the numbers set below are plain offsets
        // from the parent.
        mid->transform().SetParent(&root->transform(), false);
        leaf->transform().SetParent(&mid->transform(), false);
        root->transform().setLocalPosition({10, -2, 300});
        root->transform().setLocalEulerAngles({0, 30, 0});
        root->transform().setLocalScale({2, 2, 2});
        mid->transform().setLocalPosition({1, 2, 3});
        mid->transform().setLocalEulerAngles({10, 0, 5});
        leaf->transform().setLocalPosition({0, 1.5f, 4});
        leaf->transform().setLocalEulerAngles({0, 77, 0});
        leaf->transform().setLocalScale({1, 0.5f, 1});
        other->transform().setLocalPosition({-5, 0, 0});
        other->transform().setLocalEulerAngles({0, 0, 90});
    }
};

// The world values worked out from the local values up the chain, with nothing kept: the numbers a
// kept value must equal bit for bit.
Vector3 ChainPoint(const Transform& t, const Vector3& local) {
    // Scale, then rotate, then move, one level at a time up to the root. With mid re-parented onto
    // other and its local values kept, {1, 2, 3} turned 90 degrees about z is {-2, 1, 3}, and
    // adding {-5, 0, 0} gives {-7, 1, 3}.
    const Vector3 p = t.localPosition() + t.localRotation() * (t.localScale() * local);
    return t.parent() ? ChainPoint(*t.parent(), p) : p;
}
// Starts at the parent because an object's own rotation and scale don't move its own origin.
Vector3 ChainPosition(const Transform& t) {
    return t.parent() ? ChainPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
// The parent's rotation goes on the left, so the local one acts first. The grouping matters as
// well: float products grouped differently can differ in the last bits, and the checks compare
// bits.
Quaternion ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// A plain product per axis up the chain, which takes no account of rotations between the levels.
Vector3 ChainScale(const Transform& t) {
    return t.parent() ? ChainScale(*t.parent()) * t.localScale() : t.localScale();
}
Matrix4 ChainMatrix(const Transform& t) {
    const Matrix4 local = glm::translate(Matrix4(1.f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1.f), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}

template <class T>
bool Same(const T& x, const T& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Compares against the object's current local values, so it can be used after any change without
// listing expected numbers.
void ExpectChainValues(const Transform& t, const std::string& what) {
    EXPECT_TRUE(Same(t.position(), ChainPosition(t))) << what << ": position";
    EXPECT_TRUE(Same(t.rotation(), ChainRotation(t))) << what << ": rotation";
    EXPECT_TRUE(Same(t.lossyScale(), ChainScale(t))) << what << ": scale";
    EXPECT_TRUE(Same(t.localToWorldMatrix(), ChainMatrix(t))) << what << ": matrix";
    EXPECT_TRUE(Same(t.forward(), ChainRotation(t) * Vec3::forward)) << what << ": forward";
}

// The results are thrown away; the reads are there to fill the kept values. Without them a change
// that failed to mark a value stale would go unnoticed, since the first read would work it out
// afresh anyway.
void ReadAll(const Chain& c) {
    for (GameObject* o : {c.root, c.mid, c.leaf, c.other}) {
        (void)o->transform().position();
        (void)o->transform().rotation();
        (void)o->transform().lossyScale();
        (void)o->transform().localToWorldMatrix();
    }
}

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

// Each entry gets a new chain, so entries don't depend on their order. Together they cover changes
// at the top, middle and bottom of the chain, and changes of parent.
const std::vector<Change> kChanges = {
    {"root moves",
     [](Chain& c) {
         c.root->transform().setPosition({0, 0, 9000});
     }},
    {"root turns",
     [](Chain& c) {
         c.root->transform().Rotate({0, 45, 0});
     }},
    {"root scales",
     [](Chain& c) {
         c.root->transform().setLocalScale({1, 3, 1});
     }},
    {"mid moves",
     [](Chain& c) {
         c.mid->transform().setLocalPosition({0, 0, -7});
     }},
    {"mid turns",
     [](Chain& c) {
         c.mid->transform().Rotate({0, 500.f / 60.f, 0});
     }},
    {"mid scales",
     [](Chain& c) {
         c.mid->transform().setLocalScale({0.5f, 0.5f, 0.5f});
     }},
    {"leaf spins",
     [](Chain& c) {
         c.leaf->transform().Rotate({0, 8.3f, 0});
     }},
    {"leaf moves in world",
     [](Chain& c) {
         // The world position has to be turned into a local one through mid and root. The check is
         // against the chain of the resulting local values, not against {3, 4, 5}, so rounding in
         // that conversion does no harm.
         c.leaf->transform().setPosition({3, 4, 5});
     }},
    {"mid re-parented, world kept",
     [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), true); }},
    {"mid re-parented, local kept",
     [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), false); }},
    {"leaf made a root", [](Chain& c) { c.leaf->transform().SetParent(nullptr, true); }},
};

}  // namespace

TEST(EngineTransformCache, EveryChangeReadsAsAFreshHierarchy) {
    Engine e;
    for (const Change& change : kChanges) {
        // Earlier chains remain in the same engine, but nothing touches them again.
        Chain c;
        ReadAll(c);  // fill what is kept
        // All four objects are checked afterwards, not just the changed one, so both a missed
        // descendant and a wrongly altered bystander show up.
        change.apply(c);
        // Twice in a row: the second read comes from what the first kept.
        for (int read = 0; read < 2; ++read)
            for (GameObject* o : {c.root, c.mid, c.leaf, c.other})
                ExpectChainValues(o->transform(), std::string(change.name) + ", " + o->name +
                                                      ", read " + std::to_string(read));
    }
}

TEST(EngineTransformCache, WatcherHearsWhatChangedAtAndBelowTheChange) {
    struct Recorder final : TransformWatcher {
        std::vector<std::pair<std::string, TransformChange>> heard;
        void TransformChanged(Transform& t, TransformChange what) override {
            heard.emplace_back(t.gameObject().name, what);
        }
    };
    Engine e;
    Chain c;
    Recorder rec;
    // Set only after the chain is built, so the set-up is not heard. Root and other have no
    // watcher; their changes show only through the objects below them.
    for (GameObject* o : {c.mid, c.leaf}) o->transform().setWatcher(&rec);
    using TC = TransformChange;
    using Heard = std::vector<std::pair<std::string, TransformChange>>;
    // These cases share one chain and run in order, each starting from the state the last one
    // left. A change to an object's own local value is heard there as an Own kind, and below it as
    // Hierarchy.
    const struct {
        const char* name;
        std::function<void()> apply;
        Heard expected;
    } cases[] = {
        {"mid moves",
         [&] {
             c.mid->transform().setLocalPosition({0, 0, 1});
         },
         {{"mid", TC::OwnPosition}, {"leaf", TC::Hierarchy}}},
        {"mid turns",
         [&] {
             c.mid->transform().Rotate({0, 5, 0});
         },
         {{"mid", TC::OwnRotation}, {"leaf", TC::Hierarchy}}},
        {"mid scales",
         [&] {
             c.mid->transform().setLocalScale({2, 2, 2});
         },
         {{"mid", TC::OwnScale}, {"leaf", TC::Hierarchy}}},
        {"leaf spins",
         [&] {
             c.leaf->transform().Rotate({0, 5, 0});
         },
         {{"leaf", TC::OwnRotation}}},
        {"root moves",
         [&] {
             c.root->transform().Translate({1, 0, 0});
         },
         {{"mid", TC::Hierarchy}, {"leaf", TC::Hierarchy}}},
        {"unwatched sibling moves",
         [&] {
             // Other has no children yet, so nobody watched is affected.
             c.other->transform().Translate({0, 1, 0});
         },
         {}},
        {"mid re-parented",
         [&] { c.mid->transform().SetParent(&c.other->transform()); },
         {{"mid", TC::Hierarchy}, {"leaf", TC::Hierarchy}}},
        {"new parent moves",
         [&] {
             // The same kind of move as the sibling case, but now heard by both, because the case
             // before hung mid under other. Swapping the two would break the expectation.
             c.other->transform().Translate({0, 1, 0});
         },
         {{"mid", TC::Hierarchy}, {"leaf", TC::Hierarchy}}},
    };
    for (const auto& tc : cases) {
        // Leaves only this case's calls to compare. The comparison is exact, so it also demands
        // one call per object, with mid before leaf.
        rec.heard.clear();
        tc.apply();
        EXPECT_EQ(rec.heard, tc.expected) << tc.name;
    }
    // The recorder is declared last and so destroyed first, while the objects live on in the
    // engine; they must not keep a pointer to it.
    for (GameObject* o : {c.mid, c.leaf}) o->transform().setWatcher(nullptr);
}
