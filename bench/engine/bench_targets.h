#pragma once
// Components for the message benchmarks. Their methods live in their own file, so neither a
// named message nor the virtual call can be inlined away.
#include "platform/engine/reflect.h"

namespace rl::bench {

class Target : public Component {
public:
    virtual void Hit() = 0;
};

class Soldier : public Target {
public:
    int hits = 0;
    void Hit() override;
    static void reflect(Reflect<Soldier>& r) { r.method("Hit", &Soldier::Hit); }
};

/// A second kind of target, so the compiler cannot guess which Hit a Target* calls.
class Vehicle : public Target {
public:
    int dents = 0;
    void Hit() override;
};

}  // namespace rl::bench
