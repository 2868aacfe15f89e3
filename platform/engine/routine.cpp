/*
 * Joins coroutine frames to the scheduler: a Routine owns and destroys its frame until release()
 * passes it on, and the awaiters find the scheduler through the record in the waiting coroutine's
 * promise.
 */
#include "platform/engine/routine.h"

#include "platform/engine/routine_scheduler.h"

namespace rl {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::running() const { return scheduler_ != nullptr && scheduler_->running(id_); }

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    scheduler_->wait_for_child(*awaiting.promise().record, id_);
}

void WaitAwaiter::await_suspend(Routine::Handle awaiting) {
    RoutineRecord& record = *awaiting.promise().record;
    record.scheduler->wait(record, kind, seconds, std::move(condition));
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), {}}; }

// start() runs the child up to its first wait, so it may already be finished here; returning false
// then resumes the parent at once. Setting nested makes stopping the parent stop the child too.
bool Routine::NestedAwaiter::await_suspend(Routine::Handle awaiting) {
    RoutineRecord& parent = *awaiting.promise().record;
    started = parent.scheduler->start(*parent.owner, NameId(), std::move(routine));
    if (!started.running()) return false;  // it finished at once: go on without waiting
    parent.scheduler->find(started.id())->nested = true;
    parent.scheduler->wait_for_child(parent, started.id());
    return true;
}

}  // namespace rl
