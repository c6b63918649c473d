#pragma once
// Where the house adverts sit on the screen, in world units (the view is 10 units high,
// centred on 0, from x -8.9 to 8.9).
#include "engine/Math.hpp"
#include "engine/Renderer.hpp"

namespace app::advert_layout {

inline const engine::Box screen{{0, 0}, {engine::viewWidth, engine::viewHeight}};

// The banner: a strip of the standard 6.4:1 shape along the top edge.
inline const engine::Box banner{{0, 4.5}, {6.4, 1.0}};

// The interstitial card and its close control.
inline const engine::Box card{{0, 0}, {9.0, 7.2}};
inline const engine::Box cardClose{{4.1, 3.2}, {0.9, 0.9}};

// The video's close control, in the top right corner.
inline const engine::Box videoClose{{8.1, 4.2}, {0.9, 0.9}};

inline const engine::Color white{1, 1, 1, 1};
inline const engine::Color dim{0.02, 0.03, 0.08, 0.7};
inline const engine::Color night{0.04, 0.05, 0.12, 1};
inline const engine::Color ink{0.12, 0.14, 0.22, 1};
inline const engine::Color gold{1, 0.85, 0.3, 1};

} // namespace app::advert_layout
