// The engine's outside services: one of each kind, installed and swapped, and a stand-in made
// only for kinds that have one.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"

namespace rl {
namespace {

// Checks how an Engine holds one service of a kind, using two throwaway kinds: Clock has a static
// make_fallback and Mailbox has none. A Clock reports its own destruction through an optional bool
// pointer, which lets the tests tell owned services from borrowed ones. Providing a unique_ptr
// hands the object to the engine, while providing a reference leaves it with the caller.
class Clock {
public:
    explicit Clock(int now, bool* destroyed = nullptr) : now_(now), destroyed_(destroyed) {}
    virtual ~Clock() {
        if (destroyed_) *destroyed_ = true;
    }
    int now() const { return now_; }
    static std::unique_ptr<Clock> make_fallback() { return std::make_unique<Clock>(-1); }

private:
    int now_;
    bool* destroyed_;
};

class Mailbox {
public:
    virtual ~Mailbox() = default;
};

TEST(EngineServices, AKindWithAStandInGetsItWhenNothingIsInstalled) {
    Engine engine;
    EXPECT_EQ(engine.services().find<Clock>(), nullptr);
    Clock& clock = engine.service<Clock>();
    EXPECT_EQ(clock.now(), -1);
    EXPECT_EQ(&engine.service<Clock>(), &clock) << "made once, then kept";
}

TEST(EngineServices, InstallingAgainReplacesAndDropsTheOwnedOne) {
    // Both flags sit outside the block because the second Clock writes to its flag when the engine
    // is destroyed at the closing brace.
    bool first_destroyed = false;
    bool second_destroyed = false;
    {
        Engine engine;
        engine.provide(std::make_unique<Clock>(1, &first_destroyed));
        EXPECT_EQ(engine.service<Clock>().now(), 1);
        engine.provide(std::make_unique<Clock>(2, &second_destroyed));
        EXPECT_TRUE(first_destroyed);
        EXPECT_EQ(engine.service<Clock>().now(), 2);
        EXPECT_FALSE(second_destroyed);
    }
    EXPECT_TRUE(second_destroyed) << "owned services go with the engine";
}

TEST(EngineServices, ABorrowedServiceStaysWithItsOwner) {
    bool destroyed = false;
    // Declared after its flag and before the engine, so the flag outlives the clock and the clock
    // outlives its borrower.
    Clock kept(7, &destroyed);
    {
        Engine engine;
        engine.provide(kept);
        EXPECT_EQ(&engine.service<Clock>(), &kept);
    }
    EXPECT_FALSE(destroyed);
}

TEST(EngineServices, AKindWithoutAStandInMustBeInstalled) {
    Engine engine;
    try {
        engine.service<Mailbox>();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no Mailbox service is installed"), std::string::npos) << e.what();
    }
    Mailbox mailbox;
    engine.provide(mailbox);
    EXPECT_EQ(&engine.service<Mailbox>(), &mailbox);
}

}  // namespace
}  // namespace rl
