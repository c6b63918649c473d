/*
 * Walks the system's list of network interfaces and stops at the first one that could carry
 * traffic beyond this machine.
 */
#include "engine/desktop/NetworkInterfaces.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::desktop {

bool NetworkInterfaces::anyUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    for (ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
        // An interface can be listed without an address, and reading its family would then follow
        // a null pointer.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        int family = entry->ifa_addr->sa_family;
        unsigned flags = entry->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
             (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return up;
}

} // namespace engine::desktop
