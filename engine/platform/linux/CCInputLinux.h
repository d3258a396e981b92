// Desktop device input: SDL2 keyboard and mouse events become engine keyboard and mouse events,
// and typing goes to the focused text field first.
#pragma once

#include "engine/core/CCEventDevice.h"

namespace engine {

class EventSink;

// The engine key code for an SDL key code (SDL_Keycode); KEY_NONE when there is none.
EventKeyboard::KeyCode keyCodeFromSDL(int sdlKeycode);

// Dispatches an SDL_Event that is keyboard, mouse-button, mouse-motion or text
// input through the dispatcher. Text input and the editing keys go to the focused text field
// when there is one. Returns true when the event was used.
bool dispatchSDLInputEvent(const void* sdlEvent, EventSink* dispatcher);

} // namespace engine
