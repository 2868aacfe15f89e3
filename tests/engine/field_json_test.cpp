// Reflected fields written as JSON text, as the automation reads them by name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace rl::test {
namespace {

struct Slot {
    std::string label;
    // std::vector<bool> hands out proxy objects instead of references to bool, so a writer that
    // works for other vectors need not work for this one.
    std::vector<bool> flags;
    static void reflect(Reflect<Slot>& r) { r.field("label", &Slot::label).field("flags", &Slot::flags); }
};

class Holder : public Component {
public:
    bool on = true;
    int count = -3;
    float ratio = 0.25f;
    float broken = std::numeric_limits<float>::quiet_NaN();
    // Holds what JSON must escape: quotes, a newline, a backslash and a control character.
    std::string quote = "say \"hi\"\n\\ \x01";
    Vec3 offset{1.0f, -2.5f, 0.0f};
    Quat turn = euler(0.0f, 90.0f, 0.0f);
    Ref<Object> target;
    Ref<Holder> other;
    std::vector<Slot> slots{{"a", {true, false}}};

    // The names given here are the ones the test looks up, and slots brings in the nested type
    // through its own reflect().
    static void reflect(Reflect<Holder>& r) {
        r.field("on", &Holder::on)
            .field("count", &Holder::count)
            .field("ratio", &Holder::ratio)
            .field("broken", &Holder::broken)
            .field("quote", &Holder::quote)
            .field("offset", &Holder::offset)
            .field("turn", &Holder::turn)
            .field("target", &Holder::target)
            .field("other", &Holder::other)
            .field("slots", &Holder::slots);
    }
};

TEST(FieldJson, EveryKindOfFieldIsWrittenAsJsonText) {
    Engine engine;
    Object& root = engine.scenes().active_scene().create_object("Root");
    Object& child = engine.scenes().active_scene().create_object("Child", &root);
    Holder& holder = child.add_component<Holder>();
    holder.target = &root;
    holder.other = &holder;
    const TypeInfo& info = holder.type();
    // Finds the field by its registered name and writes it from the address that self() gives for
    // this component. The text is made at the call, so later changes to the holder show up.
    auto written = [&](const char* name) { return info.field(name)->write(info.self(&holder)); };

    EXPECT_EQ(written("on"), "true");
    EXPECT_EQ(written("count"), "-3");
    EXPECT_EQ(written("ratio"), "0.25");
    EXPECT_EQ(written("broken"), "null") << "JSON has no NaN";
    EXPECT_EQ(written("quote"), R"("say \"hi\"\n\\ \u0001")");
    EXPECT_EQ(written("offset"), "[1,-2.5,0]");
    // A rotation is written as three angles in degrees, as passed to euler(), and not as the four
    // quaternion components.
    EXPECT_EQ(written("turn"), "[0,90,0]");
    // An object is written as its path from the scene root, which for a root object is just its
    // name.
    EXPECT_EQ(written("target"), R"("Root")");
    EXPECT_EQ(written("other"), R"("Root/Child")") << "a component by its object's path";
    EXPECT_EQ(written("slots"), R"([{"label":"a","flags":[true,false]}])");
    // A cleared reference gives a bare null, unlike the quoted path of a set one.
    holder.target = nullptr;
    EXPECT_EQ(written("target"), "null");
}

}  // namespace
}  // namespace rl::test
