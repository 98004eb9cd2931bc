/*
 * Loads scene A, then B, then A again, to check that the object carrying DontDestroy outlives the
 * changes with its child, and that the copy built by the second A removes itself.
 */
#include "decor/dont_destroy.h"

#include <gtest/gtest.h>

#include "../runtime/test_world.h"

namespace {

TEST(DontDestroy, TheFirstSurvivesSceneChangesAndALaterOneDestroysItself) {
    TestWorld w;
    w.runtime.registerScene("A", [](rt::Runtime& rt) {
        rt::Object& root = rt.create("Root");
        rt::Object& kept = rt.create("Services", &root);
        kept.add<decor::DontDestroy>();
        rt.create("Part", &kept);
        rt.create("Other", &root);
    });
    w.runtime.registerScene("B", [](rt::Runtime& rt) { rt.create("Fresh"); });
    w.runtime.loadScene("A");
    w.frames(1);
    rt::Object* first = w.runtime.findPath("Services");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), nullptr) << "kept on its own, not with its old root";

    w.runtime.loadScene("B");
    w.frames(1);
    EXPECT_EQ(w.runtime.findPath("Root"), nullptr);
    EXPECT_EQ(w.runtime.findPath("Other"), nullptr);
    // Comparing addresses shows that this is the original object and not a new one of the same
    // name.
    EXPECT_EQ(w.runtime.findPath("Services"), first);
    EXPECT_NE(w.runtime.findPath("Services/Part"), nullptr);

    w.runtime.loadScene("A");  // brings a second one
    w.frames(1);
    int kept = 0;
    // Counts the roots because findPath returns a single object and would not reveal a duplicate.
    for (rt::Object* r : w.runtime.roots())
        if (r->name() == "Services") ++kept;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(w.runtime.findPath("Services"), first);
    EXPECT_EQ(decor::DontDestroy::dd, first->get<decor::DontDestroy>());
}

}  // namespace
