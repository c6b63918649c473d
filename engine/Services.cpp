/*
 * Holds callbacks with a frame countdown and runs them once deliverDue() has counted them down.
 */
#include "engine/Services.hpp"

namespace engine {

void ServiceQueue::post(std::function<void()> callback, int framesLater) {
    // Zero or negative delays become 1, the next deliverDue().
    pending_.push_back({framesLater < 1 ? 1 : framesLater, std::move(callback)});
}

void ServiceQueue::deliverDue() {
    // Callbacks may post more; those wait for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->callback));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Running these after the scan keeps a callback's post() or clear() from invalidating the
    // iterator.
    for (auto& callback : due) {
        if (callback) {
            callback();
        }
    }
}

} // namespace engine
