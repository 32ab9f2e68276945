/*
 * Adds visibility to the X events reported for the window and keeps the latest report as a flag;
 * without X11 both functions do nothing.
 */
#include "platform/sdl/window_cover.hpp"

#include <SDL_syswm.h>

namespace platform {

WindowCover::WindowCover([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL fills in the info only when told which version of the struct the caller was built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL's own choice of events stays; visibility is added to it.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    // SDL leaves these raw window system events off by default.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

void WindowCover::handle([[maybe_unused]] const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // A partly covered window counts as uncovered.
    if (x.type == VisibilityNotify) covered_ = x.xvisibility.state == VisibilityFullyObscured;
#endif
}

} // namespace platform
