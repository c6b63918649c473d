/*
 * Refills buckets lazily: allow tops up a key's bucket for the time since its last call, then
 * spends one token or refuses.
 */
#include "boards/server/RateLimiter.hpp"

#include <algorithm>

namespace boards {

namespace {
constexpr std::size_t bucketsKept = 100'000; // past this, buckets back to full are dropped
}

bool RateLimiter::allow(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= bucketsKept) {
        forgetFullBuckets(nowMs);
    }
    auto [place, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& bucket = place->second;
    if (!fresh) {
        const auto elapsed =
            static_cast<double>(std::max<std::int64_t>(0, nowMs - bucket.filledAt));
        // At 60 a minute perMs_ is 0.001, so 500 ms add half a token; burst_ caps the sum.
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perMs_);
        bucket.filledAt = nowMs;
    }
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

// The caller holds mutex_. A full bucket acts like a new one, so dropping it changes no answer.
void RateLimiter::forgetFullBuckets(std::int64_t nowMs) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& bucket = entry.second;
        return bucket.tokens + static_cast<double>(nowMs - bucket.filledAt) * perMs_ >= burst_;
    });
}

} // namespace boards
