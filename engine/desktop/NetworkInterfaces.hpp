#pragma once

namespace engine::desktop {

class NetworkInterfaces {
  public:
    // Whether an interface other than loopback is up, running and has an address.
    static bool anyUp();
};

} // namespace engine::desktop
