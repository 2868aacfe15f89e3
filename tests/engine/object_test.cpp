// Scene objects: finding them, their components by type, copying templates, and keeping
// objects across scene loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Tests that look up scene objects by path, tag and component type, copy object trees, and carry
// objects across scene loads. The two empty component types, one derived from the other, show that
// a search for a base type also matches derived components. The first two tests each build the
// same small object tree; the later ones make their own or load it from files. Where hooks matter,
// take() empties the journal, so a check sees only the lines since the previous take().
class Marker : public Component {};
class SpecialMarker : public Marker {};

/// A small village: Village/Church/Door, a hidden object and a well.
struct Village {
    // Members are initialised in declaration order, so the engine must stay first: scene refers
    // into it, and the add() calls below use scene.
    Engine engine{test_settings()};
    Scene& scene = engine.scenes().active_scene();
    // The order of these members fixes the scene order that the searches report, and a parent must
    // be declared before its child, which is created under it at once.
    Object& village = add("Village", nullptr, "Finish");
    Object& church = add("Church", &village, "Untagged");
    Object& door = add("Door", &church, "Respawn");
    Object& hidden = add("Hidden", nullptr, "Respawn");
    Object& inner = add("Inner", &hidden, "Untagged");
    Object& well = add("Well", nullptr, "Respawn");

    // Five of the six objects get a marker; Well has none. Inner stays active in itself but counts
    // as inactive because its parent Hidden is switched off.
    Village() {
        village.add_component<Marker>();
        church.add_component<SpecialMarker>();
        door.add_component<Marker>();
        hidden.add_component<Marker>();
        inner.add_component<Marker>();
        hidden.set_active(false);
    }
    Object& add(std::string name, Object* parent, std::string tag) {
        Object& o = scene.create_object(std::move(name), parent);
        o.set_tag(std::move(tag));
        return o;
    }
};

TEST(Objects, FoundByNamePathAndTagWhenActive) {
    Village v;
    // A bare name matches at any depth, so Door is found, but a query with a slash starts at a
    // root, so Church/Door finds nothing. Inner is null by name and by full path because Hidden is
    // inactive.
    const struct {
        const char* query;
        Object* expected;
    } finds[] = {
        {"Door", &v.door},           {"Village/Church/Door", &v.door}, {"/Village/Church", &v.church},
        {"Inner", nullptr},          {"Hidden/Inner", nullptr},        {"Church/Door", nullptr},
        {"Village/Nope", nullptr},   {"Nope", nullptr},
    };
    for (const auto& f : finds) EXPECT_EQ(v.engine.find(f.query), f.expected) << f.query;

    // Door, Hidden and Well carry this tag, but Hidden is inactive and left out. ElementsAre also
    // checks the order: scene order, of which the single lookup returns the first.
    EXPECT_EQ(v.engine.find_with_tag("Respawn"), &v.door);
    EXPECT_THAT(v.engine.find_objects_with_tag("Respawn"), ElementsAre(&v.door, &v.well));
    EXPECT_EQ(v.engine.find_with_tag("Player"), nullptr);
    EXPECT_EQ(v.village.find_child("Church/Door"), &v.door);
    EXPECT_EQ(v.scene.find("Hidden/Inner"), &v.inner);  // the scene itself sees hidden ones
    EXPECT_EQ(v.door.path(), "Village/Church/Door");

    Object& kept = v.scene.create_object("Radio");
    kept.set_tag("Respawn");
    v.engine.keep_across_loads(kept);
    EXPECT_EQ(v.engine.find("Radio"), &kept);
    EXPECT_THAT(v.engine.find_objects_with_tag("Respawn"), ElementsAre(&v.door, &v.well, &kept));

    // No frame runs between destroy() and the lookups, so a destroyed object must drop out of the
    // searches at once.
    v.engine.destroy(v.door);
    EXPECT_EQ(v.engine.find("Door"), nullptr);
    EXPECT_EQ(v.engine.find_with_tag("Respawn"), &v.well);
}

TEST(Objects, ComponentsByTypeOnTheObjectItsChildrenAndItsParents) {
    Village v;
    auto* village_marker = v.village.get_component<Marker>();
    auto* church_marker = v.church.get_component<SpecialMarker>();
    auto* door_marker = v.door.get_component<Marker>();
    ASSERT_NE(village_marker, nullptr);
    ASSERT_NE(church_marker, nullptr);

    EXPECT_EQ(v.church.get_component<Marker>(), church_marker);  // a derived type counts
    EXPECT_EQ(v.village.get_component<SpecialMarker>(), nullptr);
    // Lookup by name compares the exact type name, unlike the template lookup: the church's
    // SpecialMarker is not found as Marker.
    EXPECT_EQ(v.church.find_component("SpecialMarker"), church_marker);
    EXPECT_EQ(v.church.find_component("Marker"), nullptr);
    EXPECT_THAT(v.village.get_components_in_children<Marker>(), ElementsAre(village_marker, church_marker, door_marker));
    EXPECT_EQ(v.village.get_component_in_children<SpecialMarker>(), church_marker);
    EXPECT_EQ(v.door.get_component_in_parent<Marker>(), door_marker);  // itself first
    EXPECT_EQ(v.door.get_component_in_parent<SpecialMarker>(), church_marker);
    EXPECT_EQ(door_marker->get_component_in_parent<SpecialMarker>(), church_marker);
    EXPECT_EQ(v.well.get_component_in_parent<Marker>(), nullptr);

    // Inactive objects are skipped by default, even the one searched from. Passing true includes
    // them: Hidden's own marker and Inner's make two.
    EXPECT_EQ(v.hidden.get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(v.hidden.get_components_in_children<Marker>(true).size(), 2u);
    EXPECT_THAT(v.engine.find_objects_of_type<Marker>(),
                UnorderedElementsAre(village_marker, church_marker, door_marker));
    EXPECT_EQ(v.engine.find_objects_of_type<Marker>(true).size(), 5u);
    EXPECT_EQ(v.engine.find_object_of_type<SpecialMarker>(), church_marker);
    EXPECT_EQ(v.engine.find_object_of_type<Marker>(), village_marker) << "the first in scene order";
    v.church.set_active(false);
    EXPECT_EQ(v.engine.find_object_of_type<SpecialMarker>(), nullptr);
    EXPECT_EQ(v.engine.find_object_of_type<SpecialMarker>(true), church_marker);
}

// Its references cover the cases a copy has to tell apart: a child object, the object itself, an
// object outside the tree, a component on a child, and a list mixing inner and outer targets.
class Rifle : public Component {
public:
    int ammo = 0;
    std::vector<float> spread;
    Ref<Object> muzzle;
    Ref<Object> owner;
    Ref<Object> target;
    Ref<Rifle> partner;
    std::vector<Ref<Object>> points;
    int shots_fired = 0;  // not reflected: a copy starts from its default
    // A field has to be listed here to be carried over by instantiate(); one left out keeps its
    // default in the copy.
    static void reflect(Reflect<Rifle>& r) {
        r.field("ammo", &Rifle::ammo)
            .field("spread", &Rifle::spread)
            .field("muzzle", &Rifle::muzzle)
            .field("owner", &Rifle::owner)
            .field("target", &Rifle::target)
            .field("partner", &Rifle::partner)
            .field("points", &Rifle::points);
    }
};

TEST(Objects, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    Engine engine(test_settings());
    HookJournal journal;
    Object& target = engine.scenes().active_scene().create_object("Target");
    Object& original = engine.scenes().active_scene().create_object("Sniper");
    Object& scope = engine.scenes().active_scene().create_object("Scope", &original);
    scope.transform().set_local_position({0, 0, 2});
    scope.set_active(false);
    auto& rifle = original.add_component<Rifle>();
    auto& spare = scope.add_component<Rifle>();
    rifle.ammo = 7;
    rifle.spread = {1.0f, 2.0f};
    rifle.muzzle = scope;
    rifle.owner = original;
    rifle.target = target;
    rifle.partner = spare;
    rifle.points = {Ref<Object>(scope), Ref<Object>(target)};
    rifle.shots_fired = 3;
    original.add_component<HookRecorder>();
    journal.take();

    Object& copy = engine.instantiate(original, {5, 0, 5}, euler(0, 90, 0));
    // HookRecorder sits only on the root, so the copy yields two lines, creation before enabling,
    // and the name already ends in (Clone) when on_create runs.
    EXPECT_THAT(journal.take(), ElementsAre("Sniper(Clone).on_create", "Sniper(Clone).on_enable"));
    EXPECT_EQ(copy.name(), "Sniper(Clone)");
    EXPECT_EQ(copy.scene(), &engine.scenes().active_scene());
    EXPECT_EQ(copy.transform().position(), Vec3(5, 0, 5));
    EXPECT_LT(angle(copy.transform().rotation(), euler(0, 90, 0)), 1e-3f);
    ASSERT_EQ(copy.child_count(), 1);
    Object& copied_scope = copy.child(0);
    EXPECT_FALSE(copied_scope.active_self());
    // Scope's local offset (0, 0, 2) turned by 90 degrees about y becomes (2, 0, 0); added to the
    // root's (5, 0, 5) it gives (7, 0, 5). The turn goes through floating point, hence the
    // tolerance.
    EXPECT_NEAR(distance(copied_scope.transform().position(), Vec3(7, 0, 5)), 0.0f, 1e-5f);

    const auto* copied = copy.get_component<Rifle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ammo, 7);
    EXPECT_EQ(copied->spread, rifle.spread);
    EXPECT_EQ(copied->muzzle.get(), &copied_scope);
    EXPECT_EQ(copied->owner.get(), &copy);
    EXPECT_EQ(copied->target.get(), &target);  // outside the copied tree: kept
    EXPECT_EQ(copied->partner.get(), copied_scope.get_component<Rifle>());
    EXPECT_THAT(copied->points, ElementsAre(Ref<Object>(copied_scope), Ref<Object>(target)));
    EXPECT_EQ(copied->shots_fired, 0);
    EXPECT_EQ(rifle.muzzle.get(), &scope);  // the original is untouched

    Object& under = engine.instantiate(original, {0, 0, 0}, identity_rotation(), &target);
    EXPECT_EQ(under.parent(), &target);
    EXPECT_EQ(under.path(), "Target/Sniper(Clone)");
}

TEST(Objects, InstantiatesATemplateFromAPrefabFile) {
    register_types<Rifle, HookRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    Object& prefab = engine.prefabs().get("soldier");
    EXPECT_EQ(&engine.prefabs().get("soldier"), &prefab) << "loaded once";
    // The template belongs to no scene, so the tag lookup further down finds the copy and not the
    // template.
    EXPECT_EQ(prefab.scene(), nullptr);
    EXPECT_TRUE(journal.take().empty()) << "a template gets no hooks";

    Object& soldier = engine.instantiate(prefab, {1, 2, 3}, identity_rotation());
    EXPECT_THAT(journal.take(), ElementsAre("Soldier(Clone).on_create", "Soldier(Clone).on_enable"));
    EXPECT_EQ(soldier.tag(), "Enemy");
    EXPECT_EQ(soldier.layer(), 9);
    const auto* rifle = soldier.get_component<Rifle>();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->ammo, 5);
    EXPECT_THAT(rifle->spread, ElementsAre(0.5f, 1.5f));
    EXPECT_EQ(rifle->muzzle.get(), soldier.find_child("Body/Muzzle"));
    EXPECT_EQ(rifle->owner.get(), &soldier);
    EXPECT_EQ(engine.find_with_tag("Enemy"), &soldier);
    // With no rotation the offsets simply add: (1, 2, 3) plus Muzzle's (0, 1.5, 1) from the root
    // gives (1, 3.5, 4).
    EXPECT_NEAR(distance(soldier.find_child("Body/Muzzle")->transform().position(), Vec3(1, 3.5f, 4)), 0.0f, 1e-5f);
}

/// Keeps its object across scene loads as soon as it is created.
class KeepAcrossLoads : public Component {
public:
    // Runs during the scene load itself, so the object has changed scenes before the next load can
    // destroy it.
    void on_create() override { engine().keep_across_loads(object()); }
};

TEST(Objects, KeptObjectSurvivesASceneLoadAndTheOthersAreDestroyed) {
    register_types<KeepAcrossLoads, HookRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().load_now("keep");
    engine.frame();
    // Refs rather than raw pointers, because a Ref turns false once its object is destroyed, which
    // is checked after the second load.
    const Ref<Object> manager = engine.find("Manager"), radio = engine.find("Manager/Radio"), level = engine.find("Level");
    ASSERT_TRUE(manager && radio && level);
    EXPECT_EQ(manager->scene(), &engine.scenes().persistent_scene());
    journal.take();

    engine.scenes().load_now("next");
    // The old scene is torn down before the new one is created, and the kept objects get no hooks
    // from the load: neither Manager nor Radio appears.
    EXPECT_THAT(journal.take(), ElementsAre("Level.on_disable", "Level.on_destroy", "Next.on_create", "Next.on_enable"));
    EXPECT_TRUE(manager);
    EXPECT_TRUE(radio);
    EXPECT_FALSE(level);
    EXPECT_EQ(engine.find("Manager/Radio"), radio.get());

    engine.frame();
    const auto lines = journal.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Manager.on_update"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Radio.on_update"), lines.end());
}

TEST(Objects, KeepingAChildMovesItToTheTopKeepingItsPose) {
    register_types<HookRecorder>();
    Engine engine(test_settings());
    Object& parent = engine.scenes().active_scene().create_object("Parent");
    parent.transform().set_position({3, 0, 0});
    Object& child = engine.scenes().active_scene().create_object("Child", &parent);
    child.transform().set_local_position({0, 1, 0});
    child.add_component<Marker>();
    engine.keep_across_loads(child);
    EXPECT_EQ(child.parent(), nullptr);
    // Parent's (3, 0, 0) plus the local (0, 1, 0) was the world position, and it must stay the
    // same once the parent is gone.
    EXPECT_EQ(child.transform().position(), Vec3(3, 1, 0));
    engine.scenes().load_now("next");
    EXPECT_EQ(engine.find("Child"), &child);
    EXPECT_TRUE(child.get_component<Marker>()->is_active_and_enabled());
}

}  // namespace
}  // namespace rl::test
