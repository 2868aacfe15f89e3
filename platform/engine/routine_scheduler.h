#pragma once
// Runs the timed routines and delayed calls of every component. Waiting costs nothing per
// frame: time waits sit in heaps ordered by their wake time and only due ones are touched.
// A routine's id names its slot in a table, so finding it is one index, never a hash.
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "platform/engine/live_table.h"
#include "platform/engine/name_id.h"
#include "platform/engine/routine.h"

namespace rl {

class Component;
class Time;

struct RoutineRecord {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Routine::Handle handle{};
    Component* owner = nullptr;
    NameId name;
    WaitKind waiting = WaitKind::none;
    std::uint64_t wait_token = 0;  ///< bumps on every new wait, so stale heap entries are skipped
    std::uint64_t child = 0;       ///< routine this one waits for
    std::uint64_t parent = 0;      ///< routine waiting for this one
    std::function<bool()> condition;
    std::int64_t wait_frame = 0;   ///< frame the current wait began
    bool running = false;
    bool stopped = false;
    bool nested = false;           ///< started by `co_await Other()`: part of its parent, ends with it
    RoutineRecord* owner_next = nullptr;  ///< the owner's list of routines
    RoutineRecord* owner_prev = nullptr;
    std::uint32_t generation = 0;  ///< of its slot: bumps each time the slot is reused
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    /// Starts `routine` for `owner` and runs it to its first wait.
    RoutineHandle start(Component& owner, NameId name, Routine routine);
    void stop(Component& owner, NameId name);  ///< every routine of that name of the owner
    void stop_all(Component& owner);
    bool running(std::uint64_t id) const;
    int count(const Component& owner) const;
    int count() const { return live_count_; }

    /// Calls `method` of `owner` by name after `seconds` of game time.
    void invoke(Component& owner, NameId method, float seconds);
    void cancel_invokes(const Component& owner, NameId method = NameId());
    bool is_invoking(const Component& owner, NameId method = NameId()) const;

    /// Resumes every routine and delayed call that is due this frame.
    void run_due();

    // Used by the awaiters.
    void wait(RoutineRecord& record, WaitKind kind, float seconds, std::function<bool()> condition);
    void wait_for_child(RoutineRecord& record, std::uint64_t child);
    RoutineRecord* find(std::uint64_t id) const;

private:
    struct TimedEntry {
        double wake;
        std::uint64_t sequence;
        std::uint64_t id;
        std::uint64_t token;
        std::int64_t frame;
        bool operator>(const TimedEntry& o) const {
            return wake != o.wake ? wake > o.wake : sequence > o.sequence;
        }
    };
    struct InvokeEntry {
        double wake;
        std::uint64_t sequence;
        Handle owner;
        NameId method;
        std::int64_t frame;
        bool operator>(const InvokeEntry& o) const {
            return wake != o.wake ? wake > o.wake : sequence > o.sequence;
        }
    };
    template <class E>
    using MinHeap = std::priority_queue<E, std::vector<E>, std::greater<E>>;

    void resume(RoutineRecord& record);
    void finish(RoutineRecord& record);
    void destroy(std::uint64_t id);
    RoutineRecord& allocate(Component& owner);
    void release(RoutineRecord& record);
    /// Ids of the owner's routines with that name (every one if `name` is empty), oldest first.
    std::vector<std::uint64_t> owned(const Component& owner, NameId name) const;
    /// A parent waiting for a child that was stopped goes on at the next routine pass.
    void wake_parent(std::uint64_t parent, std::uint64_t child);
    void report_failure(const RoutineRecord& record, const char* what) const;
    void run_timed(MinHeap<TimedEntry>& heap, double now);
    void run_listed(WaitKind kind);
    void run_invokes();
    bool is_due(const RoutineRecord* record, std::uint64_t token, WaitKind kind) const;
    /// Tests a wait_until condition; one that throws ends its routine with a log line.
    bool condition_holds(std::uint64_t id);

    const Time& time_;
    /// Records by slot, reused once their routine has gone; an id is (generation << 32) | slot,
    /// so an id of a routine that has gone never finds the slot's next routine.
    std::vector<std::unique_ptr<RoutineRecord>> slots_;
    std::vector<std::uint32_t> free_slots_;
    int live_count_ = 0;
    std::uint64_t sequence_ = 0;
    MinHeap<TimedEntry> game_waits_;
    MinHeap<TimedEntry> real_waits_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> frame_waits_;      ///< (id, token)
    std::vector<std::pair<std::uint64_t, std::uint64_t>> condition_waits_;  ///< (id, token)
    std::vector<InvokeEntry> invokes_;  ///< a min-heap kept with std::push_heap and std::pop_heap
    std::vector<TimedEntry> due_scratch_;  ///< run_timed's list of due waits, kept for its capacity
    std::vector<std::pair<std::uint64_t, std::uint64_t>> listed_scratch_;  ///< the same for run_listed
};

}  // namespace rl
