// Reflection: the type registry, message values, named messages and delayed calls by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;

// Tests that call component methods by name, either at once through send_message() or later
// through invoke(). The components list their fields and methods in reflect(), register_types()
// puts them in the registry, and a message's argument travels as a Value that is converted to the
// method's parameter type. The receiver writes what arrived into a list of strings, so one
// comparison checks which calls came, in what order and with which values. The enumeration serves
// as a parameter type that is sent as an int.
enum class FireMode { single, burst, automatic };

class Weapon : public Component {
public:
    int rounds = 0;
};

/// Receives messages of every parameter kind and writes down what it got.
class Gunner : public Weapon {
public:
    float range = 0.0f;
    std::vector<std::string> got;

    void Reload() { got.push_back("Reload"); }
    // std::to_string prints six decimals, which is why the expected lines read like Fire 2.000000.
    void Fire(float power) { got.push_back("Fire " + std::to_string(power)); }
    void Count(int n) { got.push_back("Count " + std::to_string(n)); }
    void SetMode(FireMode mode) { got.push_back("SetMode " + std::to_string(static_cast<int>(mode))); }
    void Shout(const std::string& text) { got.push_back("Shout " + text); }
    void Arm(bool on) { got.push_back(on ? "Arm on" : "Arm off"); }
    void Aim(Object* target) { got.push_back(std::string("Aim ") + (target ? target->name() : "nothing")); }
    // Takes the Value unconverted, so the line shows the kind that was sent.
    void Take(const Value& v) { got.push_back("Take " + v.describe()); }
    void Jam() const { throw std::runtime_error("jammed"); }

    // The expression &Gunner::rounds has type int Weapon::*, so field() has to accept a pointer to
    // a base-class member.
    static void reflect(Reflect<Gunner>& r) {
        r.field("rounds", &Gunner::rounds)  // a field of the base class
            .field("range", &Gunner::range)
            .method("Reload", &Gunner::Reload)
            .method("Fire", &Gunner::Fire)
            .method("Count", &Gunner::Count)
            .method("SetMode", &Gunner::SetMode)
            .method("Shout", &Gunner::Shout)
            .method("Arm", &Gunner::Arm)
            .method("Aim", &Gunner::Aim)
            .method("Take", &Gunner::Take)
            .method("Jam", &Gunner::Jam);
    }
};

/// A second receiver of "Reload" on the same object.
class Loader : public Component {
public:
    int reloads = 0;
    void Reload() { ++reloads; }
    static void reflect(Reflect<Loader>& r) { r.method("Reload", &Loader::Reload); }
};

TEST(Reflection, RegistryKnowsTypesFieldsAndMethodsByName) {
    register_types<Gunner>();
    const TypeInfo* type = TypeRegistry::find("Gunner");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Gunner");
    // Lookup by name and by type give the same TypeInfo object, so types can be compared by
    // address.
    EXPECT_EQ(type, &type_info_of<Gunner>());
    EXPECT_NE(type->field("rounds"), nullptr);
    EXPECT_NE(type->field("range"), nullptr);
    EXPECT_EQ(type->field("got"), nullptr);
    EXPECT_NE(type->method(NameId("Fire")), nullptr);
    EXPECT_EQ(type->method(NameId("Unheard of")), nullptr);
    EXPECT_EQ(TypeRegistry::find("Nobody"), nullptr);
    const auto names = TypeRegistry::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Gunner"), names.end());

    Engine engine(test_settings());
    Object& object = engine.scenes().active_scene().create_object("Made");
    Component& made = object.add_component(*type);
    EXPECT_NE(dynamic_cast<Gunner*>(&made), nullptr);
    EXPECT_EQ(&made.type(), type);
}

TEST(Reflection, ValuesConvertBetweenKinds) {
    Engine engine(test_settings());
    Object& target = engine.scenes().active_scene().create_object("Target");
    // Conversions are lenient: a kind that does not fit yields false, 0 or an empty string instead
    // of failing. as_string() gives text only for a string, so Value(3) yields an empty one while
    // describe() gives 3. as_bool() tests the number itself, so 0.5 is true although as_int()
    // makes it 0.
    const struct {
        const char* name;
        Value value;
        Value::Kind kind;
        bool as_bool;
        int as_int;
        float as_float;
        std::string as_string;
        std::string describe;
    } cases[] = {
        {"none", Value(), Value::Kind::none, false, 0, 0.0f, "", "(none)"},
        {"true", Value(true), Value::Kind::boolean, true, 1, 1.0f, "", "true"},
        {"int", Value(3), Value::Kind::integer, true, 3, 3.0f, "", "3"},
        {"zero", Value(0), Value::Kind::integer, false, 0, 0.0f, "", "0"},
        {"float truncates", Value(-2.75f), Value::Kind::floating, true, -2, -2.75f, "", "-2.750000"},
        {"double is a float", Value(0.5), Value::Kind::floating, true, 0, 0.5f, "", "0.500000"},
        {"string", Value("Music"), Value::Kind::string, false, 0, 0.0f, "Music", "\"Music\""},
        {"object", Value(&target), Value::Kind::object, false, 0, 0.0f, "", "object 'Target'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.as_bool(), c.as_bool);
        EXPECT_EQ(c.value.as_int(), c.as_int);
        EXPECT_EQ(c.value.as_float(), c.as_float);
        EXPECT_EQ(c.value.as_string(), c.as_string);
        EXPECT_EQ(c.value.describe(), c.describe);
        EXPECT_EQ(c.value.as_object(), c.kind == Value::Kind::object ? &target : nullptr);
    }
    // A Value follows the object's lifetime: after destruction and a frame it yields null rather
    // than a stale pointer.
    const Value held(&target);
    engine.destroy(target);
    engine.frame();
    EXPECT_EQ(held.as_object(), nullptr);
    EXPECT_EQ(held.describe(), "(destroyed object)");
}

// Declaration order matters: the engine must exist before the object, and the object before its
// two components. Both components have a Reload method, so a test can tell a message to the object
// from a call to one component.
struct Turret {
    Engine engine{test_settings()};
    Object& object = engine.scenes().active_scene().create_object("Turret");
    Gunner& gunner = object.add_component<Gunner>();
    Loader& loader = object.add_component<Loader>();
};

TEST(Reflection, NamedMessageReachesEveryComponentWithTheMethodAndConvertsItsArgument) {
    register_types<Gunner, Loader>();
    Turret t;
    Object& target = t.engine.scenes().active_scene().create_object("Target");
    const NameId reload("Reload");
    EXPECT_TRUE(t.object.send_message(reload));
    EXPECT_EQ(t.loader.reloads, 1);
    EXPECT_TRUE(t.object.send_message("Fire", 2));  // int to float
    t.object.send_message("Fire", 1.5f);
    t.object.send_message("Count", 2.9f);  // float to int truncates
    t.object.send_message("SetMode", static_cast<int>(FireMode::burst));  // an enum travels as int
    t.object.send_message("Shout", "Fire in the hole");
    t.object.send_message("Arm", true);
    t.object.send_message("Aim", &target);
    t.object.send_message("Aim");
    t.object.send_message("Take", 7);
    t.gunner.send_message("Reload");  // from a component to its own object
    EXPECT_THAT(t.gunner.got, ElementsAre("Reload", "Fire 2.000000", "Fire 1.500000", "Count 2", "SetMode 1",
                                          "Shout Fire in the hole", "Arm on", "Aim Target", "Aim nothing",
                                          "Take 7", "Reload"));
    // Only the two Reload messages count here; Loader has no method for the others and is passed
    // over.
    EXPECT_EQ(t.loader.reloads, 2);
}

TEST(Reflection, MessageWithoutReceiverIsSkippedUnlessOneIsRequired) {
    register_types<Gunner, Loader>();
    Turret t;
    const LogCapture log;
    // By default a missing receiver shows only in the false result; Receiver::required adds one
    // error line, and the result is still false.
    EXPECT_FALSE(t.object.send_message("Unheard"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(t.object.send_message("Unheard", {}, Receiver::required));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "SendMessage Unheard has no receiver on object 'Turret'");
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);

    t.gunner.set_enabled(false);  // disabled components still receive messages
    EXPECT_TRUE(t.object.send_message("Reload"));
    t.object.set_active(false);   // inactive objects do not
    EXPECT_FALSE(t.object.send_message("Reload"));
    EXPECT_EQ(t.loader.reloads, 1);
}

TEST(Reflection, DelayedCallRunsByNameAfterGameTime) {
    register_types<Gunner, Loader>();
    Turret t;  // frames are 1/8 s
    // At 1/8 s a frame, 0.5 s falls due on the fourth frame and 0.25 s on the second, so Arm runs
    // first although it was queued later. Invoked without an argument, its bool arrives as false,
    // hence Arm off.
    t.gunner.invoke("Reload", 0.5f);
    t.gunner.invoke("Arm", 0.25f);
    EXPECT_TRUE(t.gunner.is_invoking("Reload"));
    EXPECT_TRUE(t.gunner.is_invoking());
    EXPECT_FALSE(t.loader.is_invoking());
    t.engine.run_frames(2);
    EXPECT_THAT(t.gunner.got, ElementsAre("Arm off"));
    // Three frames make 0.375 s, still short of Reload's 0.5 s.
    t.engine.run_frames(1);
    EXPECT_THAT(t.gunner.got, ElementsAre("Arm off"));
    t.engine.frame();
    EXPECT_THAT(t.gunner.got, ElementsAre("Arm off", "Reload"));
    EXPECT_FALSE(t.gunner.is_invoking());
    EXPECT_EQ(t.loader.reloads, 0) << "a delayed call goes to its own component only";
}

TEST(Reflection, DelayedCallCanBeCancelledAndDiesWithItsComponent) {
    register_types<Gunner, Loader>();
    Turret t;
    const LogCapture log;
    t.gunner.invoke("Reload", 0.25f);
    t.gunner.invoke("Fire", 0.25f);
    t.gunner.cancel_invoke("Reload");
    EXPECT_FALSE(t.gunner.is_invoking("Reload"));
    EXPECT_TRUE(t.gunner.is_invoking("Fire"));
    // Destroying the loader must drop its pending call; otherwise it would run on a dead component
    // during the frames below.
    t.loader.invoke("Reload", 0.25f);
    t.engine.destroy(t.loader);
    t.engine.run_frames(3);
    EXPECT_THAT(t.gunner.got, ElementsAre("Fire 0.000000"));

    t.gunner.invoke("Nope", 0.1f);
    // The unknown name is reported by invoke() itself: no frame runs before this check.
    EXPECT_TRUE(log.contains("Trying to Invoke method: Gunner.Nope couldn't be called."));
    t.gunner.invoke("Reload", 0.1f);
    // Without a name, the cancel drops whatever this component still has pending.
    t.gunner.cancel_invoke();
    t.engine.run_frames(2);
    EXPECT_THAT(t.gunner.got, ElementsAre("Fire 0.000000"));

    // With equal delays the calls run in the order queued, so Jam throws first. The exception is
    // caught and logged with the method, type and object name, and does not stop the Reload after
    // it.
    t.gunner.invoke("Jam", 0.0f);
    t.gunner.invoke("Reload", 0.0f);
    t.engine.frame();
    EXPECT_TRUE(log.contains("exception in Jam of Gunner on 'Turret': jammed"));
    EXPECT_THAT(t.gunner.got, ElementsAre("Fire 0.000000", "Reload")) << "the next call still ran";
}

}  // namespace
}  // namespace rl::test
