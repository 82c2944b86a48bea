#pragma once
// A notification: callbacks without arguments that its owner raises. Anyone may
// subscribe and unsubscribe; only Owner can raise it. The list of subscribers
// is replaced as a whole on every change, so a subscription made while the
// notification runs takes effect from the next time it is raised.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class Owner>
class Notification {
  public:
    using Callback = std::function<void()>;
    using SubscriptionId = unsigned;

    // Adds a callback at the end; returns the id that unsubscribes it.
    SubscriptionId subscribe(Callback callback) {
        auto next = std::make_shared<std::vector<Entry>>(*subscribers_);
        next->push_back({++lastId_, std::move(callback)});
        subscribers_ = std::move(next);
        return lastId_;
    }
    void unsubscribe(SubscriptionId id) {
        auto next = std::make_shared<std::vector<Entry>>(*subscribers_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        subscribers_ = std::move(next);
    }
    bool hasSubscribers() const { return !subscribers_->empty(); }

  private:
    friend Owner;
    struct Entry {
        SubscriptionId id;
        Callback callback;
    };
    // Calls the subscribers, in subscription order, as they were when it began.
    void raise() const {
        std::shared_ptr<const std::vector<Entry>> current = subscribers_;
        for (const Entry& e : *current) e.callback();
    }

    std::shared_ptr<const std::vector<Entry>> subscribers_ =
        std::make_shared<const std::vector<Entry>>();
    SubscriptionId lastId_ = 0;
};

}  // namespace game
