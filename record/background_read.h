#pragma once
// A record read on a thread of its own, for a window that stays responsive
// while another program holds the record locked: SQLite waits seconds for the
// lock, and the window's thread must not.

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <optional>
#include <thread>
#include <utility>

namespace record {

template <typename Result>
class BackgroundRead {
  public:
    // arrived: runs on the thread that made this object, with the result of
    // the latest read only.
    explicit BackgroundRead(std::function<void(Result)> arrived) : arrived_(std::move(arrived)) {}

    // The reads still running are waited for: each uses this object until its
    // end. A locked record holds that up for SQLite's busy wait at most.
    ~BackgroundRead() {
        for (Pending& read : pending_) {
            read.thread.join();
        }
    }

    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    // Starts reading; what the reads started before bring is dropped from now
    // on. Waits up to grace for the result, so that a read as quick as most
    // arrives before this returns and the window shows no busy word at all.
    void Start(std::function<Result()> read, std::chrono::milliseconds grace = {}) {
        Collect();
        const std::uint64_t generation = ++generation_;
        std::promise<Result> promise;
        Pending& pending =
            pending_.emplace_back(Pending{generation, promise.get_future(), std::thread()});
        pending.thread =
            std::thread([this, read = std::move(read), promise = std::move(promise)]() mutable {
                promise.set_value(read());
                // Queued to the object's own thread; removed with the receiver
                // if it goes first, which the destructor's wait keeps from
                // happening while this thread runs.
                QMetaObject::invokeMethod(
                    &receiver_, [this] { Collect(); }, Qt::QueuedConnection);
            });
        if (grace.count() > 0 && pending.result.wait_for(grace) == std::future_status::ready) {
            Collect();
        }
    }

    // Drops what the reads running now bring.
    void Drop() { ++generation_; }

    // Some read, the latest or an older one, has not come back yet.
    bool Running() const { return !pending_.empty(); }

  private:
    struct Pending {
        std::uint64_t generation;
        std::future<Result> result;
        std::thread thread;
    };

    // Ends the reads that are done, then hands on the result of the latest,
    // if it is one of them: whatever arrived_ does, a message box's event loop
    // included, the list is no longer being gone through.
    void Collect() {
        std::optional<Result> latest;
        for (auto read = pending_.begin(); read != pending_.end();) {
            if (read->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++read;
                continue;
            }
            // Done but for posting its notice: joined at once.
            read->thread.join();
            if (read->generation == generation_) {
                latest.emplace(read->result.get());
            }
            read = pending_.erase(read);
        }
        if (latest) {
            arrived_(std::move(*latest));
        }
    }

    std::function<void(Result)> arrived_;
    std::uint64_t generation_ = 0;
    std::list<Pending> pending_;
    // Receives the threads' notices on this object's thread; destroyed after
    // the destructor's wait, with whatever notice is still queued.
    QObject receiver_;
};

}  // namespace record
