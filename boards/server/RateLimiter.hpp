#pragma once
// A token bucket per key (a player, an address): `burst` requests at once, then
// `perMinute` a minute. Kept in the process: with several server processes each one
// limits on its own.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace boards {

class RateLimiter {
  public:
    RateLimiter(double perMinute, double burst) : perMs_(perMinute / 60000.0), burst_(burst) {}
    // Takes a token when one is there.
    bool allow(const std::string& key, std::int64_t nowMs);

  private:
    struct Bucket {
        double tokens;
        std::int64_t filledAt;
    };
    void forgetFullBuckets(std::int64_t nowMs);

    double perMs_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace boards
