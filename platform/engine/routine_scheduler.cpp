/*
 * Runs routines and delayed method calls once their waits are over. start() puts a coroutine in a
 * slot, links it into its owner's list and resumes it at once; when it awaits, wait() or
 * wait_for_child() records why, and a later pass or the child's end resumes it. Queues hold ids
 * and tokens rather than pointers, so stopping a routine leaves its entries behind to be skipped
 * by is_due(). A routine may stop itself or others while it runs, so code that has let one run
 * looks records up again by id.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_info.h"

namespace rl {
namespace {
/// Waits of no or negative length (or NaN) last until the next pass.
float wait_length(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (const auto& record : slots_) {
        if (record->id != 0 && record->handle) record->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Component& owner, NameId name, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.object().scene() == nullptr || !owner.object().active_in_hierarchy()) {
        log::warning("Coroutine " + name.text() + " couldn't be started because the object '" + owner.object().path() +
                     "' is inactive");
        return {};
    }
    RoutineRecord& record = allocate(owner);
    record.handle = routine.release();
    record.name = name;
    record.handle.promise().record = &record;
    // Kept aside because resume() may finish the routine and reset its record; the returned handle
    // then reports it as not running.
    const std::uint64_t id = record.id;
    resume(record);
    return {this, id};
}

RoutineRecord& RoutineScheduler::allocate(Component& owner) {
    std::uint32_t slot = 0;
    if (free_slots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Records are held by pointer so that their addresses survive growth of slots_; promises
        // and owner lists point straight at them.
        slots_.push_back(std::make_unique<RoutineRecord>());
    } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    RoutineRecord& record = *slots_[slot];
    if (++record.generation == 0) record.generation = 1;  // no id is 0
    // Generation in the high half, slot in the low half: generation 2 in slot 3 gives 8589934595.
    // Reusing the slot raises the generation, so an old id no longer matches.
    record.id = (static_cast<std::uint64_t>(record.generation) << 32) | slot;
    record.scheduler = this;
    record.owner = &owner;
    // New records go in at the head, so the list runs from newest to oldest; owned() reverses it
    // to give the order of starting.
    record.owner_next = std::exchange(owner.routines_, &record);
    if (record.owner_next != nullptr) record.owner_next->owner_prev = &record;
    ++live_count_;
    return record;
}

// Unlinks the record and frees its slot, but leaves the coroutine frame alone: the caller must
// have copied the handle first, since the reset wipes it.
void RoutineScheduler::release(RoutineRecord& record) {
    if (record.owner_prev != nullptr) {
        record.owner_prev->owner_next = record.owner_next;
    } else {
        record.owner->routines_ = record.owner_next;
    }
    if (record.owner_next != nullptr) record.owner_next->owner_prev = record.owner_prev;
    const auto slot = static_cast<std::uint32_t>(record.id);
    const std::uint32_t generation = record.generation;
    const std::function<bool()> condition = std::move(record.condition);  // let go once the slot is free
    record = RoutineRecord{};
    // Carried over the reset so that the next id for this slot differs from the old one.
    record.generation = generation;
    free_slots_.push_back(slot);
    --live_count_;
}

RoutineRecord* RoutineScheduler::find(std::uint64_t id) const {
    const auto slot = static_cast<std::uint32_t>(id);
    if (id == 0 || slot >= slots_.size()) return nullptr;
    RoutineRecord* record = slots_[slot].get();
    return record->id == id ? record : nullptr;
}

std::vector<std::uint64_t> RoutineScheduler::owned(const Component& owner, NameId name) const {
    std::vector<std::uint64_t> ids;
    for (const RoutineRecord* r = owner.routines_; r != nullptr; r = r->owner_next) {
        if (r->scheduler == this && (name.empty() || r->name == name)) ids.push_back(r->id);
    }
    std::reverse(ids.begin(), ids.end());
    return ids;
}

bool RoutineScheduler::running(std::uint64_t id) const {
    const RoutineRecord* r = find(id);
    return r != nullptr && !r->stopped;
}

int RoutineScheduler::count(const Component& owner) const {
    int n = 0;
    for (const RoutineRecord* r = owner.routines_; r != nullptr; r = r->owner_next) {
        if (r->scheduler == this && !r->stopped) ++n;
    }
    return n;
}

// Runs the routine to its next wait or its end. While running is set, destroy() just marks it
// stopped, so a routine that stops itself is freed here after it has suspended. The waiting state
// is cleared first, because an awaiter sets it anew during the run.
void RoutineScheduler::resume(RoutineRecord& record) {
    const std::uint64_t id = record.id;
    record.waiting = WaitKind::none;
    record.condition = nullptr;  // lets go of what the condition held
    record.running = true;
    record.handle.resume();
    RoutineRecord* after = find(id);  // still there: only this function erases records
    after->running = false;
    if (after->stopped) {
        destroy(id);
    } else if (after->handle.done()) {
        finish(*after);
    }
}

void RoutineScheduler::report_failure(const RoutineRecord& record, const char* what) const {
    log::error("routine " + record.name.text() + " of " + record.owner->type().name + " on '" +
               record.owner->object().path() + "' stopped: " + what);
}

void RoutineScheduler::finish(RoutineRecord& record) {
    if (record.handle.promise().exception) {
        try {
            std::rethrow_exception(record.handle.promise().exception);
        } catch (const std::exception& e) {
            report_failure(record, e.what());
        } catch (...) {
            report_failure(record, "unknown exception");
        }
    }
    const std::uint64_t id = record.id;
    const std::uint64_t parent = std::exchange(record.parent, 0);  // resumed here, not woken by destroy()
    destroy(id);
    // Looked up after destroy(), as destructors of the child's locals may have stopped the parent.
    // A parent still waiting on this child goes on at once, even when the child ended with an
    // exception.
    RoutineRecord* waiting = find(parent);
    if (waiting != nullptr && !waiting->stopped && waiting->waiting == WaitKind::child && waiting->child == id) {
        resume(*waiting);
    }
}

void RoutineScheduler::destroy(std::uint64_t id) {
    RoutineRecord* found = find(id);
    if (found == nullptr) return;
    RoutineRecord& record = *found;
    record.stopped = true;
    if (record.running) return;  // freed by resume() once it has suspended
    // Copied out before release() resets the record. The frame is destroyed after that, so
    // destructors that call back in no longer find this id.
    const std::uint64_t child = record.child;
    const std::uint64_t parent = record.parent;
    const Routine::Handle handle = record.handle;
    release(record);
    handle.destroy();  // the routine's locals go now; their destructors may call back in here
    // A nested child ends with its parent; one started on its own goes on and just forgets the
    // parent.
    if (RoutineRecord* c = find(child); c != nullptr && c->parent == id) {
        c->parent = 0;
        if (c->nested) destroy(child);
    }
    if (parent != 0) wake_parent(parent, id);
}

void RoutineScheduler::wake_parent(std::uint64_t parent, std::uint64_t child) {
    RoutineRecord* p = find(parent);
    if (p == nullptr || p->stopped || p->waiting != WaitKind::child || p->child != child) return;
    p->waiting = WaitKind::next_frame;
    p->child = 0;
    // At frame 10 this stores 9, so the wait_frame >= frame test in run_listed() does not hold it
    // back; a plain next_frame wait made in frame 10 would be held until 11.
    p->wait_frame = time_.frame_count() - 1;  // due at this frame's pass if it is still ahead
    frame_waits_.emplace_back(parent, ++p->wait_token);
}

void RoutineScheduler::stop(Component& owner, NameId name) {
    // owned() takes an empty name to mean every routine, so an empty name is turned away here.
    if (owner.routines_ == nullptr || name.empty()) return;
    for (std::uint64_t id : owned(owner, name)) destroy(id);
}

void RoutineScheduler::stop_all(Component& owner) {
    if (owner.routines_ == nullptr) return;  // most components never start one
    for (std::uint64_t id : owned(owner, NameId())) destroy(id);
}

void RoutineScheduler::wait(RoutineRecord& record, WaitKind kind, float seconds, std::function<bool()> condition) {
    record.waiting = kind;
    // The new token makes entries from earlier waits stale, so they need not be searched for and
    // removed.
    const std::uint64_t token = ++record.wait_token;
    const std::int64_t frame = time_.frame_count();
    switch (kind) {
        case WaitKind::game_time:
            game_waits_.push({time_.time() + wait_length(seconds), sequence_++, record.id, token, frame});
            break;
        case WaitKind::real_time:
            real_waits_.push({time_.realtime_since_startup() + wait_length(seconds), sequence_++, record.id, token, frame});
            break;
        case WaitKind::next_frame:
            frame_waits_.emplace_back(record.id, token);
            break;
        case WaitKind::condition:
            record.condition = std::move(condition);
            condition_waits_.emplace_back(record.id, token);
            break;
        default: break;
    }
    record.child = 0;
    record.wait_frame = frame;
}

void RoutineScheduler::wait_for_child(RoutineRecord& record, std::uint64_t child) {
    record.waiting = WaitKind::child;
    ++record.wait_token;
    record.child = child;
    // The link back lets finish() and destroy() reach the parent. The child must still be live:
    // RoutineHandle::await_ready() and NestedAwaiter check that before coming here.
    if (RoutineRecord* c = find(child)) c->parent = record.id;
}

bool RoutineScheduler::is_due(const RoutineRecord* record, std::uint64_t token, WaitKind kind) const {
    return record != nullptr && !record->stopped && record->wait_token == token && record->waiting == kind;
}

void RoutineScheduler::run_timed(MinHeap<TimedEntry>& heap, double now) {
    // Collect first: a routine that waits again during this pass waits at least a frame.
    // The list keeps its capacity from frame to frame (taken out, so a nested pass is safe).
    std::vector<TimedEntry> due = std::move(due_scratch_);
    due.clear();
    const std::int64_t frame = time_.frame_count();
    // The frame test keeps a wait of length 0 from ending in the frame it began: started in frame
    // 10, it is due in frame 11 at the earliest.
    while (!heap.empty() && heap.top().wake <= now && heap.top().frame < frame) {
        due.push_back(heap.top());
        heap.pop();
    }
    const WaitKind kind = &heap == &game_waits_ ? WaitKind::game_time : WaitKind::real_time;
    for (const TimedEntry& entry : due) {
        RoutineRecord* record = find(entry.id);
        if (is_due(record, entry.token, kind)) resume(*record);
    }
    due_scratch_ = std::move(due);
}

void RoutineScheduler::run_listed(WaitKind kind) {
    auto& list = kind == WaitKind::next_frame ? frame_waits_ : condition_waits_;
    if (list.empty()) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pending = std::move(listed_scratch_);
    pending.clear();
    pending.swap(list);  // the list refills into the spare's capacity
    const std::int64_t frame = time_.frame_count();
    for (const auto& [id, token] : pending) {
        RoutineRecord* record = find(id);
        if (!is_due(record, token, kind)) continue;
        // Began waiting in this frame, for instance when resumed by run_timed() just before, so it
        // goes back for a later pass.
        if (record->wait_frame >= frame) {
            list.emplace_back(id, token);
            continue;
        }
        if (kind == WaitKind::condition && !condition_holds(id)) {
            // False also covers a condition that threw and had its routine destroyed; such an id
            // is not listed again.
            if (find(id) != nullptr) list.emplace_back(id, token);
            continue;
        }
        record = find(id);  // the condition may have stopped it
        if (is_due(record, token, kind)) resume(*record);
    }
    listed_scratch_ = std::move(pending);
}

bool RoutineScheduler::condition_holds(std::uint64_t id) {
    RoutineRecord* record = find(id);
    try {
        return record->condition();
    } catch (const std::exception& e) {
        report_failure(*record, e.what());
    } catch (...) {
        report_failure(*record, "unknown exception");
    }
    destroy(id);
    return false;
}

void RoutineScheduler::invoke(Component& owner, NameId method, float seconds) {
    // An unknown method is refused now, so run_invokes() can use the result of the same lookup
    // without a null test.
    if (owner.type().method(method) == nullptr) {
        log::error("Trying to Invoke method: " + owner.type().name + "." + method.text() + " couldn't be called.");
        return;
    }
    // Holds the owner's handle, not a pointer, so a component destroyed before the call is noticed
    // in run_invokes().
    invokes_.push_back({time_.time() + wait_length(seconds), sequence_++, owner.handle(), method, time_.frame_count()});
    std::push_heap(invokes_.begin(), invokes_.end(), std::greater<>());
}

void RoutineScheduler::cancel_invokes(const Component& owner, NameId method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.owner == owner.handle() && (method.empty() || e.method == method);
    });
    // Erasing from the middle can break the heap order, so it is rebuilt.
    std::make_heap(invokes_.begin(), invokes_.end(), std::greater<>());
}

bool RoutineScheduler::is_invoking(const Component& owner, NameId method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == owner.handle() && (method.empty() || e.method == method);
    });
}

void RoutineScheduler::run_invokes() {
    std::vector<InvokeEntry> due;
    const double now = time_.time();
    const std::int64_t frame = time_.frame_count();
    while (!invokes_.empty() && invokes_.front().wake <= now && invokes_.front().frame < frame) {
        std::pop_heap(invokes_.begin(), invokes_.end(), std::greater<>());
        due.push_back(invokes_.back());
        invokes_.pop_back();
    }
    // Called after collecting, so a method that invokes itself again lands in the heap for a later
    // frame.
    for (const InvokeEntry& entry : due) {
        auto* component = static_cast<Component*>(LiveTable::get(entry.owner));
        if (component == nullptr) continue;
        const MethodInfo* method = component->type().method(entry.method);
        component->engine().guarded(*component, entry.method.text().c_str(),
                                    [&] { method->call(*component, Value()); });
    }
}

void RoutineScheduler::run_due() {
    // Timed waits run before the listed ones, so a parent woken by wake_parent() during them still
    // goes on in this pass; invokes come last.
    run_timed(game_waits_, time_.time());
    run_timed(real_waits_, time_.realtime_since_startup());
    run_listed(WaitKind::next_frame);
    run_listed(WaitKind::condition);
    run_invokes();
}

}  // namespace rl
