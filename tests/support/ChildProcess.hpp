#pragma once
// Runs a piece of a test in a child process with SDL's offscreen video and dummy sound:
// the drivers SDL loads for a real window are loaded and dropped there, out of the test
// process (and its leak check). The child's exit status is its verdict: 0 for good.
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

template <class Body> int inChild(Body body) {
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int verdict = body();
        std::fflush(nullptr);
        ::_exit(verdict);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

} // namespace support
