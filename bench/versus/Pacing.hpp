/*
 * Times each call of the work and sleeps until the next 1/60 s mark, kept as an absolute time so
 * that small sleep errors do not add up. `sharedClock` must be declared before this is included.
 */
#pragma once
#include <SDL.h>

namespace versus {

template <class Work> double paced(int frames, Work work) {
    const double step = 1.0 / 60;
    double next = sharedClock();
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
        double begun = sharedClock();
        work(i);
        double took = sharedClock() - begun;
        worst = took > worst ? took : worst;
        next += step;
        double now = sharedClock();
        if (next > now) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000));
        } else {
            next = now; // a frame too long is dropped, not caught up
        }
    }
    return worst * 1000;
}

} // namespace versus
