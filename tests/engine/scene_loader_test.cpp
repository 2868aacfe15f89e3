// Scene and prefab files: fields of every kind, prefab instances with overrides, references by
// path, and the messages of broken files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Scene files give a stance as its whole number, from stand 0 to prone 2, and the loader checks
// the number against the range of the underlying int.
enum class Stance { stand, crouch, prone };

// A record inside a component's field: it is read through its own reflect, and a message about it
// carries the whole path, as in 'waves[1].count'.
struct Wave {
    int count = 0;
    std::vector<float> delays;
    static void reflect(Reflect<Wave>& r) { r.field("count", &Wave::count).field("delays", &Wave::delays); }
};

// Its fields cover the kinds of value the loader reads: plain values, an enum, a vector, a
// rotation, lists, records, references and an asset. The initial values matter, since a field
// absent from the file keeps them.
class Sentry : public Component {
public:
    int health = 100;
    float speed = 1.0f;
    bool alert = false;
    std::string callsign;
    Stance stance = Stance::stand;
    Vec3 offset{0.0f};
    Quat facing = identity_rotation();
    std::vector<int> ids;
    std::vector<Wave> waves;
    Ref<Object> post;
    Ref<Sentry> buddy;
    Ref<Object> spawn;
    std::vector<Ref<Object>> route;
    AssetRef whistle;
    static void reflect(Reflect<Sentry>& r) {
        // These strings are the keys in the scene files and the names in the error messages, so
        // changing one breaks the fixtures and the expected texts together.
        r.field("health", &Sentry::health)
            .field("speed", &Sentry::speed)
            .field("alert", &Sentry::alert)
            .field("callsign", &Sentry::callsign)
            .field("stance", &Sentry::stance)
            .field("offset", &Sentry::offset)
            .field("facing", &Sentry::facing)
            .field("ids", &Sentry::ids)
            .field("waves", &Sentry::waves)
            .field("post", &Sentry::post)
            .field("buddy", &Sentry::buddy)
            .field("spawn", &Sentry::spawn)
            .field("route", &Sentry::route)
            .field("whistle", &Sentry::whistle);
    }
};

// lid refers to a child of the same prefab, so that copying a template can be checked for
// references that still point into the template.
class Crate : public Component {
public:
    int supplies = 0;
    Ref<Object> lid;
    static void reflect(Reflect<Crate>& r) { r.field("supplies", &Crate::supplies).field("lid", &Crate::lid); }
};

// For positions that have gone through a parent's rotation and scale, where rounding can make an
// exact comparison fail.
bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; }

TEST(SceneLoader, ReadsObjectsAndEveryKindOfField) {
    register_types<Sentry, Crate>();
    Engine engine(test_settings());
    const Scene& scene = engine.scenes().load_now("camp");
    Object& camp = *scene.find("Camp");
    EXPECT_EQ(camp.tag(), "Finish");
    EXPECT_EQ(camp.layer(), 4);
    EXPECT_EQ(camp.transform().local_position(), Vec3(1, 2, 3));
    EXPECT_LT(angle(camp.transform().local_rotation(), euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(camp.transform().local_scale(), Vec3(2));
    // Camp stands at (1, 2, 3) with scale 2 and a turn about y, which leaves an offset along y
    // alone. A world y of 12 is therefore 2 + 2 × 5: a child 5 up in its parent's space.
    EXPECT_TRUE(near(scene.find("Camp/Tower")->transform().position(), Vec3(1, 12, 3)));
    EXPECT_FALSE(scene.find("Camp/Gate")->active_self());

    const auto& guard = *scene.find("Guard")->get_component<Sentry>();
    EXPECT_EQ(guard.health, 80);
    EXPECT_EQ(guard.speed, 3.0f);
    EXPECT_TRUE(guard.alert);
    EXPECT_EQ(guard.callsign, "Able");
    EXPECT_EQ(guard.stance, Stance::prone);
    EXPECT_EQ(guard.offset, Vec3(0.5f, 0, -1));
    EXPECT_LT(angle(guard.facing, euler(30, 0, 0)), 1e-3f);
    EXPECT_THAT(guard.ids, ElementsAre(4, 8));
    ASSERT_EQ(guard.waves.size(), 2u);
    EXPECT_EQ(guard.waves[0].count, 3);
    EXPECT_THAT(guard.waves[0].delays, ElementsAre(0.5f, 1.0f));
    EXPECT_EQ(guard.waves[1].count, 5);
    // References are compared by address: a path must lead to the very object in this scene, and
    // spawn to the prefab's shared template rather than to a copy of it.
    EXPECT_EQ(guard.post.get(), scene.find("Camp/Tower"));
    EXPECT_EQ(guard.spawn.get(), &engine.prefabs().get("crate"));
    EXPECT_THAT(guard.route, ElementsAre(Ref<Object>(scene.find("Camp")), Ref<Object>(scene.find("Camp/Gate")),
                                         Ref<Object>()));
    EXPECT_EQ(guard.whistle.name(), "sounds/shot.wav");
    EXPECT_TRUE(std::filesystem::equivalent(guard.whistle.file(), fixture_root() / "sounds/shot.wav"));

    const auto& guard2 = *scene.find("Guard2")->get_component<Sentry>();
    EXPECT_FALSE(guard2.enabled());
    // The two sentries refer to each other, so whichever is read first names one whose component
    // is not there yet; such references can be resolved only once both exist.
    EXPECT_EQ(guard2.buddy.get(), &guard);
    EXPECT_EQ(guard.buddy.get(), &guard2);
    EXPECT_EQ(guard2.health, 100) << "fields not in the file keep their defaults";
    EXPECT_TRUE(guard2.whistle.empty());
}

TEST(SceneLoader, PrefabInstanceTakesOverridesAndKeepsItsTemplateApart) {
    register_types<Sentry, Crate>();
    Engine engine(test_settings());
    const Scene& scene = engine.scenes().load_now("camp");

    Object& supply = *scene.find("Supply");
    EXPECT_EQ(supply.transform().position(), Vec3(10, 0, 0));
    ASSERT_EQ(supply.get_components<Crate>().size(), 1u) << "an override changes the template's component";
    const Crate& crate = *supply.get_component<Crate>();
    // The template says 2 and this instance 9; the checks on plain and on the template below show
    // that the 9 went to this copy alone.
    EXPECT_EQ(crate.supplies, 9);
    Object* lid = supply.find_child("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(supply.child_count(), 2) << "Lid overridden, Label added";
    EXPECT_EQ(crate.lid.get(), lid) << "a reference inside the template points at the copy";
    EXPECT_EQ(lid->tag(), "Player");
    EXPECT_EQ(lid->transform().local_position(), Vec3(0, 1, 0));
    EXPECT_EQ(lid->get_component<Sentry>()->post.get(), lid);
    EXPECT_NE(supply.find_child("Label"), nullptr);

    Object* plain = scene.find("Crate");
    ASSERT_NE(plain, nullptr);
    // A second instance without those overrides: it keeps the template's 2 and an untouched tag,
    // and its lid is its own child, not Supply's or the template's.
    EXPECT_EQ(plain->get_component<Crate>()->supplies, 2);
    EXPECT_EQ(plain->get_component<Crate>()->lid.get(), plain->find_child("Lid"));
    EXPECT_EQ(plain->find_child("Lid")->tag(), "Untagged");
    EXPECT_EQ(engine.prefabs().get("crate").get_component<Crate>()->supplies, 2);
}

TEST(SceneLoader, PlainObjectMayCarryTwoComponentsOfOneType) {
    register_types<Crate>();
    Engine engine(test_settings());
    // Loads text into a scene made by hand, without going through the scene manager. The file name
    // passed beside the text is what error messages begin with.
    Scene scene(engine, "inline");
    SceneLoader(engine.prefabs())
        .load_scene_text(R"({"objects": [{"name": "Dump", "components": [
                               {"type": "Crate", "supplies": 1}, {"type": "Crate", "supplies": 2}]}]})",
                         "inline.scene.json", scene);
    const auto crates = scene.find("Dump")->get_components<Crate>();
    // On a plain object each entry makes a component of its own, in file order, unlike in a prefab
    // instance, where an entry of a type the template has changes that component.
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0]->supplies, 1);
    EXPECT_EQ(crates[1]->supplies, 2);
}

// Has a field with the same name as the key that otherwise gives the class of a component.
class Marker : public Component {
public:
    int type = 0;
    static void reflect(Reflect<Marker>& r) { r.field("type", &Marker::type); }
};

TEST(SceneLoader, AClassWithItsOwnTypeFieldIsNamedByComponent) {
    register_types<Marker>();
    Engine engine(test_settings());
    Scene scene(engine, "inline");
    // "component" names the class here, which leaves "type" free to be read as the field; the 3
    // must end in the field and not be taken for a class name.
    SceneLoader(engine.prefabs())
        .load_scene_text(R"({"objects": [{"name": "Flag", "components": [{"component": "Marker", "type": 3}]}]})",
                         "inline.scene.json", scene);
    const Marker* marker = scene.find("Flag")->get_component<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->type, 3);
}

/// The message of loading `text` as "inline.scene.json", or "" when it loads.
std::string load_error(Engine& engine, const std::string& text) {
    // The scene is local, so whatever was made before the error goes with it, and the next case
    // begins with an empty one in the same engine.
    Scene scene(engine, "inline");
    try {
        SceneLoader(engine.prefabs()).load_scene_text(text, "inline.scene.json", scene);
    } catch (const SceneLoadError& e) {
        return e.what();
    }
    return "";
}

std::string sentry_with(const std::string& fields) {
    return R"({"objects": [{"name": "Camp", "children": [{"name": "Tower"}]},
                           {"name": "B"},
                           {"name": "A", "components": [{"type": "Sentry", )" + fields + "}]}]}";
}

// Opens depth objects one inside the other and then closes them all; the innermost gets an empty
// children list. Depth 2 gives one N holding another.
std::string nested_objects(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

std::string nested_path(int depth) {
    std::string path = "N";
    for (int i = 1; i < depth; ++i) path += "/N";
    return path;
}

TEST(SceneLoader, BrokenSceneNamesTheFileTheObjectAndTheField) {
    register_types<Sentry, Crate>();
    Engine engine(test_settings());
    const std::string crate_file = (fixture_root() / "prefabs/nothing.prefab.json").string();
    const std::string sound_file = (fixture_root() / "sounds/none.wav").string();
    // An object whose name is not yet known or not a string is called 'Object' in messages. The
    // two large speeds fail at different stages: 1e400 is beyond a double (about 1.8e308) and is
    // refused while parsing, so its message has a line number and no object; 1e300 fits a double
    // but not a float and is refused at the field.
    const struct {
        const char* name;
        std::string text;
        // Range must be tested before narrowing. Layer 4294967297 is 2^32 + 1 and would become 1
        // in 32 bits, a valid layer; 18446744073709551615 is 2^64 - 1 and would become -1 if taken
        // as signed. With 70 nested objects the limit of 64 is passed at the 65th, so the expected
        // path has 65 names.
        std::string message;
    } cases[] = {
        {"unknown component type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Bogus"}]}]}]})",
         "inline.scene.json: object 'A/B', component Bogus: unknown component type 'Bogus'"},
        {"unknown field", sentry_with(R"("helth": 3)"),
         "inline.scene.json: object 'A', component Sentry: unknown field 'helth'"},
        {"unknown field of a record", sentry_with(R"("waves": [{"cnt": 1}])"),
         "inline.scene.json: object 'A', component Sentry, field 'waves[0]': unknown field 'cnt' of Wave"},
        {"string for a whole number", sentry_with(R"("health": "lots")"),
         "inline.scene.json: object 'A', component Sentry, field 'health': expected a whole number, found a string"},
        {"fraction for a whole number deep down", sentry_with(R"("waves": [{"count": 1}, {"count": 1.5}])"),
         "inline.scene.json: object 'A', component Sentry, field 'waves[1].count': expected a whole number, found a number"},
        {"number for a flag", sentry_with(R"("alert": 1)"),
         "inline.scene.json: object 'A', component Sentry, field 'alert': expected true or false, found a number"},
        {"short vector", sentry_with(R"("offset": [1, 2])"),
         "inline.scene.json: object 'A', component Sentry, field 'offset': expected an array of 3 numbers, found 2 elements"},
        {"object for a list", sentry_with(R"("ids": {"a": 1})"),
         "inline.scene.json: object 'A', component Sentry, field 'ids': expected an array, found an object"},
        {"dangling reference", sentry_with(R"("post": "Camp/Nowhere")"),
         "inline.scene.json: object 'A', component Sentry, field 'post': reference 'Camp/Nowhere' does not resolve to an object"},
        {"dangling reference in a list", sentry_with(R"("route": ["Camp", "Gone"])"),
         "inline.scene.json: object 'A', component Sentry, field 'route[1]': reference 'Gone' does not resolve to an object"},
        {"referenced object lacks the component", sentry_with(R"("buddy": "B")"),
         "inline.scene.json: object 'A', component Sentry, field 'buddy': object 'B' has no Sentry component"},
        {"number for a reference", sentry_with(R"("post": 5)"),
         "inline.scene.json: object 'A', component Sentry, field 'post': expected an object path (a string) or null, found a number"},
        {"missing asset", sentry_with(R"("whistle": "sounds/none.wav")"),
         "inline.scene.json: object 'A', component Sentry, field 'whistle': asset 'sounds/none.wav' not found (looked for " + sound_file + ")"},
        {"component without a type", R"({"objects": [{"name": "A", "components": [{"health": 1}]}]})",
         "inline.scene.json: object 'A': each component needs a \"type\" naming its class"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
         "inline.scene.json: object 'A': 'layer' must be a whole number from 0 to 31"},
        {"name that is not a string", R"({"objects": [{"name": 5}]})",
         "inline.scene.json: object 'Object': 'name' must be a string"},
        {"position that is not a vector", R"({"objects": [{"name": "A", "position": "up"}]})",
         "inline.scene.json: object 'A', field 'position': expected an array of 3 numbers, found a string"},
        {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "inline.scene.json: object 'A': unknown key 'colour' (known: name, tag, layer, active, position, rotation, "
         "scale, prefab, components, children)"},
        {"unknown prefab", R"({"objects": [{"prefab": "nothing"}]})",
         "inline.scene.json: object 'Object': prefab 'nothing' could not be loaded: " + crate_file +
             ": cannot be opened (does the file exist?)"},
        {"no object list", "{}", "inline.scene.json: a scene file needs an \"objects\" array at its top"},
        {"number beyond a double", sentry_with("\"speed\":\n 1e400"),
         "inline.scene.json: not valid JSON: line 4: the number 1e400 is out of range"},
        {"number beyond a float", sentry_with(R"("speed": 1e300)"),
         "inline.scene.json: object 'A', component Sentry, field 'speed': expected a number from -3.40282e+38 to "
         "3.40282e+38, found 1e+300"},
        {"vector element beyond a float", sentry_with(R"("offset": [0, -1e39, 0])"),
         "inline.scene.json: object 'A', component Sentry, field 'offset': expected a number from -3.40282e+38 to "
         "3.40282e+38, found -1e+39"},
        {"whole number beyond an int", sentry_with(R"("health": 3000000000)"),
         "inline.scene.json: object 'A', component Sentry, field 'health': expected a whole number from -2147483648 "
         "to 2147483647, found 3000000000"},
        {"whole number beyond 64 bits", sentry_with(R"("ids": [1, 18446744073709551615])"),
         "inline.scene.json: object 'A', component Sentry, field 'ids[1]': expected a whole number from -2147483648 "
         "to 2147483647, found 18446744073709551615"},
        {"enum value beyond its type", sentry_with(R"("stance": -9999999999)"),
         "inline.scene.json: object 'A', component Sentry, field 'stance': expected a whole number from -2147483648 "
         "to 2147483647, found -9999999999"},
        {"layer that wraps to a small number", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
         "inline.scene.json: object 'A': 'layer' must be a whole number from 0 to 31"},
        {"prefab reference that is not a name", sentry_with(R"("spawn": {"prefab": 5})"),
         "inline.scene.json: object 'A', component Sentry, field 'spawn': 'prefab' must be the name of a prefab"},
        {"objects nested past any scene", nested_objects(70),
         "inline.scene.json: object '" + nested_path(65) + "': objects nest deeper than 64 levels"},
    };
    // One engine serves all cases, so a failed load must leave nothing behind that changes the
    // next message. EXPECT, not ASSERT, lets the rest run after a mismatch.
    for (const auto& c : cases) EXPECT_EQ(load_error(engine, c.text), c.message) << c.name;
    EXPECT_THAT(load_error(engine, "{\"objects\": [}"), StartsWith("inline.scene.json: not valid JSON: "));
}

TEST(SceneLoader, BrokenFilesOnDiskAreNamedByTheirPath) {
    register_types<Sentry, Crate>();
    const TempFolder assets;
    const auto scene_file = assets.write("scenes/bad.scene.json", R"({"objects": [{"prefab": "box"}]})");
    const auto prefab_file =
        assets.write("prefabs/box.prefab.json", R"({"name": "Box", "components": [{"type": "Crate", "lid": "Nope"}]})");
    EngineSettings settings = test_settings();
    settings.asset_root = assets.path();
    Engine engine(settings);
    try {
        engine.scenes().load_now("bad");
        FAIL() << "no error";
    } catch (const SceneLoadError& e) {
        // Each layer adds its own place in front: the scene file and the object that asked for the
        // prefab, then the prefab file with the object, component and field at fault.
        EXPECT_EQ(std::string(e.what()), scene_file.string() + ": object 'Object': prefab 'box' could not be loaded: " +
                                             prefab_file.string() +
                                             ": object 'Box', component Crate, field 'lid': reference 'Nope' does not "
                                             "resolve to an object");
    }
    // The same engine reads the rewritten prefab and reports the new mistake, so a prefab that
    // failed to load is not remembered.
    assets.write("prefabs/box.prefab.json", R"({"name": "Box", "colour": 3})");
    EXPECT_THAT(load_error(engine, R"({"objects": [{"prefab": "box"}]})"), HasSubstr(": object 'Box': unknown key 'colour'"));
}

TEST(SceneLoader, FolderOrDeviceNamedAsASceneIsRefusedByName) {
    const TempFolder assets;
    assets.write("scenes/folder.scene.json/inside.txt", "");
    EngineSettings settings = test_settings();
    settings.asset_root = assets.path();
    Engine engine(settings);
    // On a Unix system both paths can be opened for reading, so a failed open would not catch
    // them; /dev/zero also has no end, so reading it whole would not return.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {(assets.path() / "scenes/folder.scene.json").string(), ": is a folder, not a file"},
        {"/dev/zero", ": is a device or a pipe, not a file"},
    };
    for (const auto& c : cases) {
        try {
            engine.scenes().load_now(c.path);
            // Records the failure and goes on, where FAIL would return and skip the next case.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const SceneLoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.path + c.message);
        }
    }
}

TEST(SceneLoader, PrefabThatIncludesItselfIsRejected) {
    register_types<Crate>();
    const TempFolder assets;
    assets.write("prefabs/loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
    EngineSettings settings = test_settings();
    settings.asset_root = assets.path();
    Engine engine(settings);
    // The template can be finished only after its child, which needs the same template; unless the
    // loop is noticed, loading goes on without end.
    EXPECT_THAT(load_error(engine, R"({"objects": [{"prefab": "loop"}]})"), HasSubstr("prefab 'loop' includes itself"));
    // Loading again checks that the failed attempt left no half-made template or mark that would
    // change the answer.
    EXPECT_THAT(load_error(engine, R"({"objects": [{"prefab": "loop"}]})"), HasSubstr("includes itself")) << "and again";
}

}  // namespace
}  // namespace rl::test
