#pragma once
// Whether this build may start threads. The browser build has none (they would need the page
// served with cross-origin isolation), so its services do their threads' work on the game
// thread, at the moments the game would wait for them.

namespace platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

} // namespace platform
