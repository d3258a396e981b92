// The GL surface attributes the application asks for before the GL view is made.
#pragma once

namespace engine {

// Bits per channel of the surface, plus the multisampling count (not used by the Linux views).
struct GLContextAttrs {
    int redBits = 5;
    int greenBits = 6;
    int blueBits = 5;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    int multisamplingCount = 0;
};

} // namespace engine
