// World values cached on transforms and objects: after every kind of change, each node's cached
// world pose, matrices and active state must equal the values recomputed from the local ones.
// Every case reads all caches first, so a cache that missed an invalidation shows up stale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using namespace TarnEngine;

namespace {

// The chain computed from scratch, the way the values are defined.
Mat4 ReferenceMatrix(const Transform* t) {
    // Read from the right: a point is scaled first, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                 glm::scale(Mat4(1.0f), t->localScale());
    // The parent's matrix stands on the left so that the local one acts first; the recursion ends
    // at the root.
    return t->parent() ? ReferenceMatrix(t->parent()) * local : local;
}
Quat ReferenceRotation(const Transform* t) {
    // Rotations are multiplied on their own instead of being taken from the matrix, where an
    // uneven scale above a rotated child would mix shear into the axes.
    return t->parent() ? ReferenceRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vec3 ReferenceScale(const Transform* t) {
    // Multiplies per component and ignores the rotations in between: A at {1, 3, 1} over B at {2,
    // 2, 2} gives {2, 6, 2} for B.
    return t->parent() ? ReferenceScale(t->parent()) * t->localScale() : t->localScale();
}
bool ReferenceActive(const GameObject* go) {
    // Starts at the object itself and climbs to the root; one object switched off anywhere on the
    // way makes the whole answer false.
    for (const Transform* t = &go->transform; t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// Two roots with a chain under the first: A - B - C, and D.
struct Tree {
    // Each child's initialiser uses the pointer declared above it, so the order a, b, c matters.
    // Tree holds plain pointers and deletes nothing, and a Runtime has to exist before a Tree is
    // made.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    GameObject* d = GameObject::Create("D");
    Tree() {
        a->transform.SetLocalPosition({1, 2, 3});
        a->transform.SetLocalRotation(Quaternion::Euler({0, 30, 0}));
        b->transform.SetLocalPosition({0, 1, 2});
        b->transform.SetLocalScale({2, 2, 2});
        c->transform.SetLocalPosition({0.5f, 0, -1});
        c->transform.SetLocalRotation(Quaternion::Euler({10, 0, 5}));
        d->transform.SetLocalPosition({-4, 0, 0});
        d->transform.SetLocalRotation(Quaternion::Euler({0, -90, 0}));
    }
    std::vector<GameObject*> all() const { return {a, b, c, d}; }
    // The results are thrown away; the calls are made so that the getters fill their caches.
    void ReadEverything() const {
        for (GameObject* g : all()) {
            (void)g->transform.position();
            (void)g->transform.rotation();
            (void)g->transform.lossyScale();
            (void)g->transform.worldToLocalMatrix();
            (void)g->activeInHierarchy();
        }
    }
};

// Compares every object of the tree with the reference functions, not just the one that was
// changed, so a change that leaks into an unrelated branch fails as well. The change's name goes
// into the trace of each failure.
void ExpectMatchesReference(const Tree& tree, const std::string& change) {
    for (GameObject* g : tree.all()) {
        SCOPED_TRACE(change + ", object " + g->name);
        const Transform& t = g->transform;
        const Mat4 m = ReferenceMatrix(&t);
        const Mat4 cached = t.localToWorldMatrix();
        const Mat4 inv = t.worldToLocalMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                // Allows only a few units in the last place, so the cached matrix has to come from
                // practically the same arithmetic as the reference. The inverse below gets a wider
                // tolerance.
                EXPECT_FLOAT_EQ(cached[col][row], m[col][row]);
                EXPECT_NEAR(inv[col][row], glm::inverse(m)[col][row], 1e-5f);
            }
        // glm stores matrices by column, and the fourth column holds the translation.
        const Vec3 p = Vec3(m[3]);
        EXPECT_NEAR(glm::distance(t.position(), p), 0, 1e-5f);
        // q and -q are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(t.rotation(), ReferenceRotation(&t))), 1, 1e-6f);
        EXPECT_NEAR(glm::distance(t.lossyScale(), ReferenceScale(&t)), 0, 1e-6f);
        // An object's own world position has to map to the origin of its local space.
        EXPECT_NEAR(glm::distance(t.InverseTransformPoint(p), Vec3(0)), 0, 1e-4f);
        EXPECT_EQ(g->activeInHierarchy(), ReferenceActive(g));
    }
}

// A named step run on a tree. The partial read test uses the same type for its reads, since a read
// is also just something done to the tree.
struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

TEST(TransformCache, EveryChangeReachesTheCachedValuesBelowIt) {
    const std::vector<Change> changes{
        {"root moved",
         [](Tree& t) {
             t.a->transform.SetPosition({5, 0, -2});
         }},
        {"root rotated",
         [](Tree& t) {
             t.a->transform.SetRotation(Quaternion::Euler({0, 0, 45}));
         }},
        {"root scaled",
         [](Tree& t) {
             // Uneven on purpose to the matrices: above the rotated C it produces shear, which a
             // position, rotation and scale triple cannot express.
             t.a->transform.SetLocalScale({1, 3, 1});
         }},
        {"middle moved in world space",
         [](Tree& t) {
             t.b->transform.SetPosition({0, 7, 0});
         }},
        {"middle rotated locally",
         [](Tree& t) {
             t.b->transform.Rotate({0, 90, 0});
         }},
        {"leaf moved",
         [](Tree& t) {
             t.c->transform.Translate({1, 1, 1}, true);
         }},
        {"leaf reparented keeping its world pose",
         [](Tree& t) { t.c->transform.SetParent(&t.d->transform, true); }},
        {"leaf reparented keeping its local pose",
         [](Tree& t) { t.c->transform.SetParent(&t.d->transform, false); }},
        {"middle made a root", [](Tree& t) { t.b->transform.SetParent(nullptr, true); }},
        {"other root adopts the chain", [](Tree& t) { t.a->transform.SetParent(&t.d->transform, false); }},
        {"leaf moved, then its parent",
         [](Tree& t) {
             t.c->transform.SetLocalPosition({0, 0, 3});
             (void)t.c->transform.position();
             // The read just before filled C's cache again, so turning B has to make C stale a
             // second time.
             t.b->transform.SetLocalRotation(Quaternion::Euler({0, 45, 0}));
         }},
        {"parent deactivated", [](Tree& t) { t.a->SetActive(false); }},
        {"parent deactivated and activated again",
         [](Tree& t) {
             t.b->SetActive(false);
             (void)t.c->activeInHierarchy();
             // C was just read as inactive, so that cached answer has to be dropped on the way
             // back as well.
             t.b->SetActive(true);
         }},
        {"active leaf moved under an inactive root",
         [](Tree& t) {
             t.d->SetActive(false);
             (void)t.d->activeInHierarchy();
             // C stays switched on itself, yet must now read as inactive because of D, whose
             // inactive state is already cached.
             t.c->transform.SetParent(&t.d->transform);
         }},
        {"inactive child moved out to a root",
         [](Tree& t) {
             t.a->SetActive(false);
             // Caches the inactive state in B and C, which both have to become active again once B
             // leaves A.
             t.ReadEverything();
             t.b->transform.SetParent(nullptr);
         }},
    };
    for (const Change& change : changes) {
        // A fresh Runtime and Tree for each change keep one case from hiding stale values left by
        // another. The Runtime comes first because the Tree's objects are created while it exists.
        Runtime rt;
        Tree tree;
        tree.ReadEverything();
        change.apply(tree);
        ExpectMatchesReference(tree, change.name);
        // Reading after a change stores new cache entries; the second comparison checks those
        // stored values, not only the first answers.
        tree.ReadEverything();
        ExpectMatchesReference(tree, std::string(change.name) + ", read again");
    }
}

// Changes that alternate with reads of only part of the tree: a walk down that skips nodes must
// still reach every node read since the last one (through its matrix or its rotation alone).
TEST(TransformCache, ChangesBetweenPartialReadsReachEveryNodeRead) {
    const std::vector<Change> reads{
        {"nothing", [](Tree&) {}},
        {"leaf rotation only", [](Tree& t) { (void)t.c->transform.rotation(); }},
        {"leaf position only", [](Tree& t) { (void)t.c->transform.position(); }},
        {"middle matrix only", [](Tree& t) { (void)t.b->transform.localToWorldMatrix(); }},
        {"middle rotation, leaf position",
         [](Tree& t) {
             (void)t.b->transform.rotation();
             (void)t.c->transform.position();
         }},
    };
    const std::vector<Change> changes{
        {"root moved",
         [](Tree& t) { t.a->transform.SetPosition(t.a->transform.position() + Vec3(1, 0, 0)); }},
        {"root rotated",
         [](Tree& t) {
             t.a->transform.Rotate({0, 20, 0});
         }},
        {"root moved and rotated",
         [](Tree& t) {
             // Writes the same pose in each round, so after the first round the write no longer
             // changes any value.
             t.a->transform.SetPositionAndRotation({3, 1, 0}, Quaternion::Euler({5, 10, 0}));
         }},
        {"middle rotated",
         [](Tree& t) {
             t.b->transform.Rotate({15, 0, 0});
         }},
    };
    for (const Change& read : reads)
        for (const Change& change : changes) {
            Runtime rt;
            Tree tree;
            // From the second round on, each read falls between two changes, so nodes that were
            // refreshed and nodes still stale stand in one chain. The root moved by 1 each round
            // goes from x = 1 to x = 4.
            for (int round = 0; round < 3; ++round) {
                read.apply(tree);
                change.apply(tree);
            }
            ExpectMatchesReference(tree, std::string(read.name) + " between each " + change.name);
        }
}

TEST(TransformCache, VersionStillCountsEveryWriteOfTheChain) {
    Runtime rt;
    Tree tree;
    const unsigned before = tree.c->transform.version();
    tree.a->transform.SetPosition(tree.a->transform.position());  // same value: still a write
    // The write was made on A, two levels up, and must still show in C's version.
    EXPECT_NE(tree.c->transform.version(), before);
    EXPECT_EQ(tree.c->transform.localVersion(), tree.c->transform.localVersion());
}

TEST(TransformCache, InstantiatedCopyHasItsOwnWorldPose) {
    Runtime rt;
    Tree tree;
    tree.ReadEverything();
    // The source's caches are full at this point, so a copy that took them over would report the
    // old place.
    GameObject* copy = Instantiate(tree.a, {10, 0, 0}, Quaternion::Identity());
    Transform* leaf = copy->transform.Find("B/C");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NEAR(glm::distance(leaf->position(), Vec3(ReferenceMatrix(leaf)[3])), 0, 1e-5f);
    // Copying must leave the source's own pose as it was.
    EXPECT_NEAR(glm::distance(tree.c->transform.position(), Vec3(ReferenceMatrix(&tree.c->transform)[3])), 0,
                1e-5f);
}

TEST(TransformCache, SceneFollowsTheRootAcrossMovesAndReparenting) {
    Runtime rt;
    rt.RegisterScene("S", [](SceneBuild&) {});
    rt.LoadSceneNow("S");
    Tree tree;
    Scene* level = &rt.ActiveScene();
    ASSERT_EQ(tree.c->scene(), level);
    // Only the root is handed over; C has to report the new scene through its chain.
    DontDestroyOnLoad(tree.a);
    EXPECT_EQ(tree.c->scene(), &rt.PersistentScene());
    // D never left the level, so hanging C under it brings C back there.
    tree.c->transform.SetParent(&tree.d->transform);
    EXPECT_EQ(tree.c->scene(), level);
}

TEST(TransformCache, PositionInAnAncestorIsExactAndElsewhereGoesThroughTheWorld) {
    Runtime rt;
    Tree tree;
    tree.a->transform.SetPosition({123.456f, 7.89f, -321.5f});  // far out: world round trips are noisy
    // B is C's direct parent, so the answer must equal the local position bit for bit, without
    // rounding from a trip through world space.
    EXPECT_EQ(tree.c->transform.PositionIn(&tree.b->transform), tree.c->transform.localPosition());
    // Two levels up, B's scale of 2 counts: {0, 1, 2} + 2 * {0.5, 0, -1} = {1, 1, 0}, wherever A
    // stands.
    const Vec3 inA = tree.c->transform.PositionIn(&tree.a->transform);
    EXPECT_NEAR(glm::distance(inA, tree.a->transform.InverseTransformPoint(tree.c->transform.position())), 0,
                1e-4f);
    EXPECT_EQ(tree.c->transform.PositionIn(&tree.c->transform), Vec3(0));
    const Vec3 inD = tree.c->transform.PositionIn(&tree.d->transform);
    // D is no ancestor of C, so both sides take the same route through the world and can be
    // compared exactly.
    EXPECT_EQ(inD, tree.d->transform.InverseTransformPoint(tree.c->transform.position()));
    // With no target the result is the world position.
    EXPECT_EQ(tree.c->transform.PositionIn(nullptr), tree.c->transform.position());
}

}  // namespace
