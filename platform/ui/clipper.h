#pragma once
// Clipper: implemented by a component (a rectangular mask, a scroll view's viewport) whose
// object's UiRect clips every graphic below it, including its own.
namespace rl {

class Clipper {
public:
    virtual ~Clipper() = default;
    /// False lets the graphics below draw unclipped (a disabled mask).
    virtual bool clips() const = 0;
};

}  // namespace rl
