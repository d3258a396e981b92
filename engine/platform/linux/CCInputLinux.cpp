// SDL2 keyboard and mouse events to engine events.
#include "engine/platform/linux/CCInputLinux.h"

#include "engine/core/CCMainLoopServices.h"
#include "engine/platform/linux/CCUIEditBoxImplLinux.h"

#include <SDL.h>

namespace engine {

// Turns SDL2 keyboard and mouse events into engine events and sends them through the dispatcher
// the caller passes in. dispatchSDLInputEvent first offers an event to the text field being edited
// and stops if the field consumes it; the rest is sorted by event type, with key symbols
// translated by keyCodeFromSDL. A key that translates to KEY_NONE is reported as unused and not
// dispatched. No state is kept here between calls.
EventKeyboard::KeyCode keyCodeFromSDL(int sdlKeycode)
{
    using K = EventKeyboard::KeyCode;
    // SDL letter codes are the lowercase ASCII values, so an offset is enough: SDLK_c is SDLK_a +
    // 2 and becomes KEY_A + 2. This needs KEY_A to KEY_Z to stay consecutive in the engine's enum;
    // the digits and function keys below rely on the same layout.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return static_cast<K>(static_cast<int>(K::KEY_A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<K>(static_cast<int>(K::KEY_0) + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return static_cast<K>(static_cast<int>(K::KEY_F1) + (sdlKeycode - SDLK_F1));
    switch (sdlKeycode) {
    case SDLK_ESCAPE:
        return K::KEY_ESCAPE;
    case SDLK_AC_BACK:
        return K::KEY_BACK;
    case SDLK_BACKSPACE:
        return K::KEY_BACKSPACE;
    case SDLK_TAB:
        return K::KEY_TAB;
    case SDLK_RETURN:
        return K::KEY_ENTER;
    case SDLK_KP_ENTER:
        return K::KEY_KP_ENTER;
    case SDLK_SPACE:
        return K::KEY_SPACE;
    case SDLK_LSHIFT:
        return K::KEY_LEFT_SHIFT;
    case SDLK_RSHIFT:
        return K::KEY_RIGHT_SHIFT;
    case SDLK_LCTRL:
        return K::KEY_LEFT_CTRL;
    case SDLK_RCTRL:
        return K::KEY_RIGHT_CTRL;
    case SDLK_LALT:
        return K::KEY_LEFT_ALT;
    case SDLK_RALT:
        return K::KEY_RIGHT_ALT;
    case SDLK_LEFT:
        return K::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return K::KEY_RIGHT_ARROW;
    case SDLK_UP:
        return K::KEY_UP_ARROW;
    case SDLK_DOWN:
        return K::KEY_DOWN_ARROW;
    case SDLK_HOME:
        return K::KEY_HOME;
    case SDLK_END:
        return K::KEY_END;
    case SDLK_PAGEUP:
        return K::KEY_PG_UP;
    case SDLK_PAGEDOWN:
        return K::KEY_PG_DOWN;
    case SDLK_INSERT:
        return K::KEY_INSERT;
    case SDLK_DELETE:
        return K::KEY_DELETE;
    case SDLK_PAUSE:
        return K::KEY_PAUSE;
    case SDLK_MENU:
        return K::KEY_MENU;
    case SDLK_MINUS:
        return K::KEY_MINUS;
    case SDLK_EQUALS:
        return K::KEY_EQUAL;
    case SDLK_COMMA:
        return K::KEY_COMMA;
    case SDLK_PERIOD:
        return K::KEY_PERIOD;
    case SDLK_SLASH:
        return K::KEY_SLASH;
    // Keys without an entry, such as F13 or the keypad digits, end here.
    default:
        return K::KEY_NONE;
    }
}

bool dispatchSDLInputEvent(const void* sdlEvent, EventSink* dispatcher)
{
    if (!sdlEvent)
        return false;
    // A focused text field takes typing first.
    if (ui::UIEditBoxImplLinux::handleSDLEvent(sdlEvent))
        return true;
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    // Checked after the text field has had its turn, so typing still works when there is no
    // dispatcher.
    if (!dispatcher)
        return false;
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto code = keyCodeFromSDL(event->key.keysym.sym);
        if (code == EventKeyboard::KeyCode::KEY_NONE)
            return false;
        // The event lives on the stack, so the pointer given to the dispatcher is valid only
        // during the call. Key repeats from SDL arrive as further key-downs and are dispatched as
        // such.
        EventKeyboard keyEvent(code, event->type == SDL_KEYDOWN);
        dispatcher->dispatchEvent(&keyEvent);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        EventMouse mouse(event->type == SDL_MOUSEBUTTONDOWN ? EventMouse::MouseEventType::MOUSE_DOWN
                                                            : EventMouse::MouseEventType::MOUSE_UP);
        // The position is passed on as SDL gives it, in window coordinates with y growing
        // downwards; nothing is scaled or flipped here.
        mouse.setCursorPosition(static_cast<float>(event->button.x), static_cast<float>(event->button.y));
        switch (event->button.button) {
        case SDL_BUTTON_LEFT:
            mouse.setMouseButton(EventMouse::MouseButton::BUTTON_LEFT);
            break;
        case SDL_BUTTON_RIGHT:
            mouse.setMouseButton(EventMouse::MouseButton::BUTTON_RIGHT);
            break;
        case SDL_BUTTON_MIDDLE:
            mouse.setMouseButton(EventMouse::MouseButton::BUTTON_MIDDLE);
            break;
        // Other buttons, such as the side buttons, are still dispatched, with the button left as
        // the EventMouse constructor set it.
        default:
            break;
        }
        dispatcher->dispatchEvent(&mouse);
        return true;
    }
    case SDL_MOUSEMOTION: {
        EventMouse mouse(EventMouse::MouseEventType::MOUSE_MOVE);
        mouse.setCursorPosition(static_cast<float>(event->motion.x), static_cast<float>(event->motion.y));
        dispatcher->dispatchEvent(&mouse);
        return true;
    }
    // Wheel and touch events end here, as does text input when no field is being edited.
    default:
        return false;
    }
}

} // namespace engine
