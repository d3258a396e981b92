// Device: the screen's dots per inch, the accelerometer switch and its samples, system-font text
// drawn into an RGBA bitmap, keeping the screen awake and vibration.
// Thread note: main thread only.
#pragma once

#include <cstdint>

#include "engine/core/CCData.h"

namespace engine {

class Acceleration;
struct FontDefinition;

class Device {
public:
    // The alignment byte of drawTextToBitmap: horizontal code in the low four bits
    // (1 left, 2 right, 3 centre), vertical code in the high four bits (1 top, 2 bottom, 3 centre).
    enum class TextAlign : std::uint8_t {
        CENTER = 0x33,
        TOP = 0x13,
        TOP_RIGHT = 0x12,
        RIGHT = 0x32,
        BOTTOM_RIGHT = 0x22,
        BOTTOM = 0x23,
        BOTTOM_LEFT = 0x21,
        LEFT = 0x31,
        TOP_LEFT = 0x11,
    };

    // Interface orientations an acceleration sample is mapped by.
    enum Orientation {
        ORIENTATION_PORTRAIT = 1,
        ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
        ORIENTATION_LANDSCAPE_RIGHT = 3,
        ORIENTATION_LANDSCAPE_LEFT = 4,
    };

    // A fixed value (a phone screen of scale 1) so that touch distances in inches repeat.
    static int getDPI();

    // There is no sensor here: the switch and the interval are only kept. Samples come from
    // injectAcceleration whatever the switch says.
    static void setAccelerometerEnabled(bool isEnabled);
    static void setAccelerometerInterval(float interval);
    static bool isAccelerometerEnabled();
    static float getAccelerometerInterval();

    // One sensor sample: its axes are mapped by the interface orientation, and an acceleration
    // event carrying it is dispatched at once through the director's event dispatcher. A sample
    // for an orientation outside the four is dropped with a log line.
    static void injectAcceleration(const Acceleration& sample, int orientation = ORIENTATION_PORTRAIT);

    // Renders UTF-8 text into width x height premultiplied RGBA bytes (R, G, B, A per pixel, rows
    // top first). The definition's font size is in pixels. Empty on failure, with the out values
    // untouched.
    static Data drawTextToBitmap(const char* text, const FontDefinition& definition, std::uint8_t align, int& width,
        int& height, bool& hasPremultipliedAlpha);

    // Switches the desktop's screen saver off (true) or on when a window exists.
    static void setKeepScreenOn(bool value);
    // No vibrator here.
    static void vibrate(float duration);

private:
    Device() = delete;
};

} // namespace engine
