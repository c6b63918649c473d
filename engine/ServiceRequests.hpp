#pragma once
// What the game asked of its services, frame by frame: each service the engine hands to
// the game is wrapped so that every call is written down with its frame and arguments
// before it goes on to the real service. The state dump shows the list, so a check can
// see that an advert was asked for or a score posted without a real service behind it.
#include "Json.hpp"
#include "Services.hpp"

#include <deque>
#include <memory>
#include <string>

namespace engine {

struct ServiceRequest {
    long frame = 0;
    std::string service;
    std::string call;
    Json::Array args;
};

class ServiceRequests {
  public:
    // Kept to the newest ones, so that hours of windowed play do not grow it for ever.
    static constexpr std::size_t kept = 4096;

    explicit ServiceRequests(const long& frame) : frame_(frame) {}
    void record(std::string service, std::string call, Json::Array args = {});
    const std::deque<ServiceRequest>& all() const { return requests_; }

  private:
    const long& frame_;
    std::deque<ServiceRequest> requests_;
};

// The wrapped services; `inner` may hold null services, which stay null.
class RecordingServices {
  public:
    RecordingServices(const Services& inner, ServiceRequests& requests);
    ~RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    Services& services() { return wrapped_; }

  private:
    class Advertising;
    class Placements;
    class Leaderboard;
    class System;
    std::unique_ptr<Advertising> advertising_;
    std::unique_ptr<Placements> placements_;
    std::unique_ptr<Leaderboard> leaderboard_;
    std::unique_ptr<System> system_;
    Services wrapped_;
};

} // namespace engine
