/*
 * Runs worker calls on the Qt main thread through a single queue guarded by mutex_. Invoke and
 * Post add an entry and ask for a drain, which is a queued call on context_ that runs RunPending
 * on the main thread. Invoke then waits on done_ until its entry's flag is set, either after the
 * call has run or by Close. A call made on the main thread itself runs at once, because waiting
 * there would block the only thread that drains the queue.
 */
#include "platform/qt/qt_main_thread_invoker.h"

#include <QMetaObject>
#include <QObject>

namespace ss {

QtMainThreadInvoker::QtMainThreadInvoker()
    : context_(std::make_unique<QObject>()),
      mainThread_(std::this_thread::get_id())
{}

QtMainThreadInvoker::~QtMainThreadInvoker()
{
    Close();
}

void QtMainThreadInvoker::Invoke(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == mainThread_) {
        call();
        return;
    }
    bool done = false;
    std::unique_lock lock(mutex_);
    if (closed_)
        return;
    queue_.push_back({call, &done});
    RequestDrain();
    done_.wait(lock, [&] { return done; });
}

void QtMainThreadInvoker::Post(std::function<void()> call)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return;
    queue_.push_back({std::move(call), nullptr});
    RequestDrain();
}

// Called under the lock, so Close() cannot destroy the context in between.
void QtMainThreadInvoker::RequestDrain()
{
    QMetaObject::invokeMethod(
        context_.get(), [this] { RunPending(); }, Qt::QueuedConnection);
}

void QtMainThreadInvoker::Close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (Entry& entry : queue_) {
        if (entry.Done)
            *entry.Done = true;
    }
    queue_.clear();
    done_.notify_all();
}

// Every queued call asks for one drain, so a drain may find the queue already empty.
void QtMainThreadInvoker::RunPending()
{
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return;
            entry = std::move(queue_.front());
            queue_.pop_front();
        }
        // The call runs without the lock held, so it may itself Post or Invoke without deadlock.
        entry.Call();
        if (entry.Done) {
            std::lock_guard lock(mutex_);
            *entry.Done = true;
            done_.notify_all();
        }
    }
}

}  // namespace ss
