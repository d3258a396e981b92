// Device services: the fixed DPI, injected acceleration samples, and system-font text drawn into
// premultiplied RGBA bitmaps (sizes, alignment, wrapping, overflow modes, stroke, font lookup).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCDevice.h"
#include "engine/platform/CCFontDefinition.h"

using namespace engine;

namespace {

struct Bitmap {
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Bounding box of the pixels whose alpha reaches the threshold (x1, y1 exclusive), rows top first.
struct Ink {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int count = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

FontDefinition definition(
    const std::string& font, int size, float width = 0, float height = 0, int overflow = 0, bool wrap = true)
{
    FontDefinition def;
    def._fontName = font;
    def._fontSize = size;
    def._dimensions = Size(width, height);
    def._overflow = overflow;
    def._enableWrap = wrap;
    return def;
}

Bitmap render(const char* text, const FontDefinition& def, std::uint8_t align = 0x11)
{
    Bitmap bitmap;
    Data data = Device::drawTextToBitmap(text, def, align, bitmap.width, bitmap.height, bitmap.premultiplied);
    if (!data.isNull())
        bitmap.rgba.assign(data.getBytes(), data.getBytes() + data.getSize());
    return bitmap;
}

Ink inkOf(const Bitmap& bitmap, int threshold = 64)
{
    Ink ink { bitmap.width, bitmap.height, 0, 0, 0 };
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y)[3] >= threshold) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x + 1);
                ink.y1 = std::max(ink.y1, y + 1);
                ++ink.count;
            }
    return ink;
}

const std::string kLatin = "DejaVu Sans";
const std::string kJapanese = "fonts/TT_SPSeurat-EB.ttf";

} // namespace

TEST(DeviceDPI, IsFixedAndRepeatable)
{
    EXPECT_EQ(Device::getDPI(), 163);
    EXPECT_EQ(Device::getDPI(), 163);
}

TEST(DeviceAccelerometer, KeepsTheSwitchAndTheInterval)
{
    Device::setAccelerometerEnabled(true);
    Device::setAccelerometerInterval(0.5f);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.5f);
    Device::setAccelerometerEnabled(false);
    EXPECT_FALSE(Device::isAccelerometerEnabled());
}

struct OrientationCase {
    const char* name;
    int orientation;
    double x;
    double y;
};

void PrintTo(const OrientationCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceAccelerometerOrientation : public testing::TestWithParam<OrientationCase> { };

// A sample (x 0.25, y -0.5, z 0.75) mapped by each orientation; unknown ones are dropped.
TEST_P(DeviceAccelerometerOrientation, MapsTheAxesAndDispatches)
{
    const auto& c = GetParam();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    // The director enables its dispatcher once it has a view; there is none here.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    int seen = 0;
    Acceleration got;
    auto* listener = EventListenerAcceleration::create([&](Acceleration* a, Event*) {
        ++seen;
        got.x = a->x;
        got.y = a->y;
        got.z = a->z;
        got.timestamp = a->timestamp;
    });
    dispatcher->addListenerWithFixedPriority(listener, 1);
    Acceleration sample;
    sample.x = 0.25;
    sample.y = -0.5;
    sample.z = 0.75;
    sample.timestamp = 12.5;
    Device::setAccelerometerEnabled(false); // no sensor: the switch does not gate injected samples
    Device::injectAcceleration(sample, c.orientation);
    dispatcher->removeEventListener(listener);
    dispatcher->setEnabled(wasEnabled);
    if (c.orientation < 1 || c.orientation > 4) {
        EXPECT_EQ(seen, 0);
        return;
    }
    ASSERT_EQ(seen, 1);
    EXPECT_DOUBLE_EQ(got.x, c.x);
    EXPECT_DOUBLE_EQ(got.y, c.y);
    EXPECT_DOUBLE_EQ(got.z, 0.75);
    EXPECT_DOUBLE_EQ(got.timestamp, 12.5);
}

// columns: orientation, mapped x, mapped y
INSTANTIATE_TEST_SUITE_P(Table, DeviceAccelerometerOrientation,
    testing::Values(OrientationCase { "portrait", 1, 0.25, -0.5 }, OrientationCase { "upsideDown", 2, 0.5, -0.25 },
        OrientationCase { "landscapeRight", 3, 0.5, 0.25 }, OrientationCase { "landscapeLeft", 4, -0.5, -0.25 },
        OrientationCase { "unknown", 7, 0, 0 }),
    [](const testing::TestParamInfo<OrientationCase>& p) { return p.param.name; });

// --- text bitmaps -------------------------------------------------------------------------------

TEST(DeviceText, WithoutDimensionsTheBitmapIsTheMeasuredText)
{
    const Bitmap one = render("Hello", definition(kLatin, 24));
    const Bitmap two = render("Hello\nHello", definition(kLatin, 24));
    const Bitmap wide = render("Hello Hello", definition(kLatin, 24));
    ASSERT_FALSE(one.empty());
    EXPECT_TRUE(one.premultiplied);
    EXPECT_EQ(one.rgba.size(), static_cast<std::size_t>(one.width * one.height * 4));
    EXPECT_GE(one.height, 24);
    EXPECT_LE(one.height, 24 * 2);
    EXPECT_EQ(two.height, one.height * 2);
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(wide.width, one.width * 2);
    // The ink spans the bitmap from side to side (advances, so a pixel or two of side bearing).
    const Ink ink = inkOf(one);
    EXPECT_LE(ink.x0, 3);
    EXPECT_GE(ink.x1, one.width - 3);
}

TEST(DeviceText, DimensionsFixTheBitmapWhateverTheText)
{
    for (const char* text : { "A", "A much longer line of text that cannot fit into the box",
             "one\ntwo\nthree\nfour\nfive\nsix", "日本語のテキスト" }) {
        const Bitmap bitmap = render(text, definition(kJapanese, 20, 200, 100), 0x33);
        EXPECT_EQ(bitmap.width, 200) << text;
        EXPECT_EQ(bitmap.height, 100) << text;
        EXPECT_GT(inkOf(bitmap).count, 0) << text;
    }
}

struct AlignCase {
    const char* name;
    std::uint8_t code;
    int horizontal; // 0 left, 1 centre, 2 right
    int vertical; // 0 top, 1 centre, 2 bottom
};

void PrintTo(const AlignCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceTextAlignment : public testing::TestWithParam<AlignCase> { };

// The text keeps its free-size look and moves by the alignment offset inside a 200 x 100 box.
TEST_P(DeviceTextAlignment, PlacesTheTextRectangle)
{
    const auto& c = GetParam();
    const Bitmap free = render("Hi there", definition(kLatin, 20));
    const Bitmap boxed = render("Hi there", definition(kLatin, 20, 200, 100), c.code);
    ASSERT_FALSE(free.empty());
    ASSERT_EQ(boxed.width, 200);
    const Ink a = inkOf(free);
    const Ink b = inkOf(boxed);
    const int dx = c.horizontal == 0 ? 0 : c.horizontal == 1 ? (200 - free.width) / 2 : 200 - free.width;
    const int dy = c.vertical == 0 ? 0 : c.vertical == 1 ? (100 - free.height) / 2 : 100 - free.height;
    EXPECT_NEAR(b.x0, a.x0 + dx, 1);
    EXPECT_NEAR(b.y0, a.y0 + dy, 1);
    EXPECT_NEAR(b.width(), a.width(), 1);
    EXPECT_NEAR(b.height(), a.height(), 1);
}

// columns: alignment code, horizontal (0 left, 1 centre, 2 right), vertical (0 top, 1 centre, 2 bottom)
INSTANTIATE_TEST_SUITE_P(Table, DeviceTextAlignment,
    testing::Values(AlignCase { "topLeft", 0x11, 0, 0 }, AlignCase { "centre", 0x33, 1, 1 },
        AlignCase { "bottomRight", 0x22, 2, 2 }, AlignCase { "top", 0x13, 1, 0 }, AlignCase { "left", 0x31, 0, 1 },
        AlignCase { "bottomLeft", 0x21, 0, 2 }, AlignCase { "unknownCodesAreLeftTop", 0x00, 0, 0 }),
    [](const testing::TestParamInfo<AlignCase>& p) { return p.param.name; });

TEST(DeviceText, DrawingIsClippedToTheTextRectangle)
{
    // A wide outline reaches past the measured text; the text rectangle cuts it off.
    FontDefinition def = definition(kLatin, 16, 200, 100);
    def._stroke._strokeEnabled = true;
    def._stroke._strokeSize = 6;
    const Bitmap free = render("Text", definition(kLatin, 16));
    const Bitmap boxed = render("Text", def, 0x33);
    const int left = (200 - free.width) / 2;
    const int top = (100 - free.height) / 2;
    const Ink ink = inkOf(boxed, 1);
    EXPECT_GE(ink.x0, left);
    EXPECT_LE(ink.x1, left + free.width + 1);
    EXPECT_GE(ink.y0, top);
    EXPECT_LE(ink.y1, top + free.height + 1);
}

struct MeasureCase {
    const char* name;
    int overflow;
    bool wrap;
    bool oneLine;
};

void PrintTo(const MeasureCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceTextMeasure : public testing::TestWithParam<MeasureCase> { };

// With a width of 80 and no height: clamp without wrapping measures one unlimited line; every
// other combination wraps at the width (the default mode even with wrapping off).
TEST_P(DeviceTextMeasure, WrapsOrKeepsOneLine)
{
    const auto& c = GetParam();
    const Bitmap line = render("one", definition(kLatin, 20));
    const Bitmap bitmap = render("one two three four five", definition(kLatin, 20, 80, 0, c.overflow, c.wrap));
    ASSERT_FALSE(bitmap.empty());
    EXPECT_EQ(bitmap.width, 80);
    if (c.oneLine) {
        EXPECT_EQ(bitmap.height, line.height);
    } else {
        EXPECT_GE(bitmap.height, line.height * 3);
    }
}

// columns: overflow mode, wrap enabled, measured on one line
INSTANTIATE_TEST_SUITE_P(Table, DeviceTextMeasure,
    testing::Values(MeasureCase { "clampNoWrap", 1, false, true }, MeasureCase { "clampWrap", 1, true, false },
        MeasureCase { "noneNoWrap", 0, false, false }, MeasureCase { "noneWrap", 0, true, false }),
    [](const testing::TestParamInfo<MeasureCase>& p) { return p.param.name; });

TEST(DeviceText, HeightCutsLinesInTheDefaultModeButNotInClamp)
{
    const Bitmap line = render("one", definition(kLatin, 20));
    const float box = static_cast<float>(line.height * 2 + 1);
    // Two visible lines are measured, the last one ending in an ellipsis.
    const Bitmap cut = render("one\ntwo\nthree\nfour", definition(kLatin, 20, 0, box));
    EXPECT_EQ(cut.height, line.height * 2 + 1);
    EXPECT_EQ(cut.rgba, render("one\ntwo\u2026", definition(kLatin, 20, 0, box)).rgba);
    // Clamp measures all four lines; aligned to the bottom, the last two show.
    const Bitmap clamp = render("one\ntwo\nthree\nfour", definition(kLatin, 20, 0, box, 1), 0x21);
    EXPECT_EQ(clamp.rgba, render("three\nfour", definition(kLatin, 20, 0, box, 1), 0x21).rgba);
}

TEST(DeviceText, LatinWrapsAtSpacesAndLongWordsBetweenCharacters)
{
    const Bitmap line = render("aaa", definition(kLatin, 20));
    const Bitmap first = render("aaa bbb", definition(kLatin, 20));
    const Bitmap wrapped = render("aaa bbb ccc", definition(kLatin, 20, static_cast<float>(first.width + 1)));
    EXPECT_EQ(wrapped.height, line.height * 2);
    // The first line holds "aaa bbb" whole: its ink reaches nearly the first line's width.
    Bitmap top = wrapped;
    top.height = line.height;
    top.rgba.resize(static_cast<std::size_t>(top.width * top.height * 4));
    EXPECT_GE(inkOf(top).x1, first.width - 3);

    const Bitmap word = render("abcdefghijklmnopqrstuvwxyz", definition(kLatin, 20, 60));
    EXPECT_GE(word.height, line.height * 4);
    EXPECT_LE(inkOf(word).x1, 60);
}

TEST(DeviceText, CJKBreaksBetweenAnyTwoCharacters)
{
    const Bitmap three = render("日本語", definition(kJapanese, 20));
    const Bitmap one = render("日", definition(kJapanese, 20));
    ASSERT_FALSE(three.empty());
    const Bitmap wrapped = render("日本語日本語日本語", definition(kJapanese, 20, static_cast<float>(three.width + 1)));
    EXPECT_EQ(wrapped.height, one.height * 3);
    // Mixed text: the Latin word stays whole, the ideographs break anywhere.
    const Bitmap mixed = render("word日本語日本語", definition(kJapanese, 20, static_cast<float>(three.width + 1)));
    EXPECT_GE(mixed.height, one.height * 3);
}

TEST(DeviceText, FontsResolveAsResourceFilesThenByFamilyThenTheFallback)
{
    const char* text = "Hello World 123";
    const Bitmap resource = render(text, definition(kJapanese, 20));
    const Bitmap family = render(text, definition("IPAPGothic", 20));
    const Bitmap byPath = render(text, definition("some/folder/IPAPGothic.ttf", 20));
    const Bitmap latin = render(text, definition(kLatin, 20));
    const Bitmap unknown = render(text, definition("fonts/NoSuchFontAnywhere.ttf", 20));
    ASSERT_FALSE(resource.empty());
    EXPECT_EQ(resource.rgba, family.rgba) << "the resource font is IPA P Gothic";
    EXPECT_EQ(byPath.rgba, family.rgba) << "the family is the last path component without extension";
    EXPECT_NE(resource.width, latin.width);
    EXPECT_EQ(unknown.rgba, latin.rgba) << "the fallback is DejaVu Sans";
}

// A text field names its font by the font's own name (no folder, no extension): the app's font
// file of that name draws it, in the face the labels beside it draw, not an installed fallback.
TEST(DeviceText, AFontNamedWithoutItsFileIsTheAppsFontOfThatName)
{
    const char* text = "Sora rolled by 123";
    const Bitmap byName = render(text, definition("TT_SPSeurat-EB", 20));
    const Bitmap byFile = render(text, definition(kJapanese, 20));
    ASSERT_FALSE(byFile.empty());
    EXPECT_EQ(byName.rgba, byFile.rgba) << "drawn in another face than the app's TT_SPSeurat-EB";
    EXPECT_EQ(render(text, definition("NotoSansTC-Bold", 20)).rgba,
        render(text, definition("fonts/NotoSansTC-Bold.otf", 20)).rgba)
        << "drawn in another face than the app's NotoSansTC-Bold";
}

TEST(DeviceText, CharactersMissingFromTheFontComeFromAnotherInstalledFont)
{
    const Bitmap bitmap = render("日本", definition(kLatin, 20));
    ASSERT_FALSE(bitmap.empty());
    // Real ideographs have many inked pixels; an empty-box glyph has only its frame.
    const Ink ink = inkOf(bitmap, 128);
    EXPECT_GT(ink.count, 60);
}

TEST(DeviceText, ShrinkKeepsTheSizeWhenTheTextFits)
{
    const Bitmap plain = render("Fits", definition(kLatin, 20, 200, 60));
    const Bitmap shrunk = render("Fits", definition(kLatin, 20, 200, 60, 2));
    EXPECT_EQ(shrunk.rgba, plain.rgba);
}

TEST(DeviceText, ShrinkDrawsAtTheFirstSmallerSizeThatFits)
{
    const char* text = "Shrinking text";
    const float boxW = 120;
    const float boxH = 40;
    int expected = 0;
    Bitmap atExpected;
    for (int size = 40; size >= 1; --size) {
        Bitmap free = render(text, definition(kLatin, size));
        if (free.width <= boxW && free.height <= boxH) {
            expected = size;
            atExpected = free;
            break;
        }
    }
    ASSERT_GT(expected, 1);
    ASSERT_LT(expected, 40);
    const Bitmap shrunk = render(text, definition(kLatin, 40, boxW, boxH, 2, false));
    ASSERT_EQ(shrunk.width, 120);
    ASSERT_EQ(shrunk.height, 40);
    const Ink a = inkOf(atExpected);
    const Ink b = inkOf(shrunk);
    EXPECT_NEAR(b.width(), a.width(), 1);
    EXPECT_NEAR(b.height(), a.height(), 1);
    // One size larger would not have fitted.
    const Bitmap larger = render(text, definition(kLatin, expected + 1));
    EXPECT_TRUE(larger.width > boxW || larger.height > boxH);
}

TEST(DeviceText, ShrinkStopsAtTheSmallestSize)
{
    // Nothing fits in 2 x 2: the procedure ends at size 1 instead of 0 and still gives the box.
    const Bitmap bitmap = render("A text far too long for any box this small", definition(kLatin, 30, 2, 2, 2));
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 2);
}

TEST(DeviceText, StrokeIsDrawnBeforeTheFill)
{
    FontDefinition fill = definition(kLatin, 20);
    FontDefinition stroked = fill;
    stroked._stroke._strokeEnabled = true;
    stroked._stroke._strokeSize = 2; // 10 per cent of the size
    stroked._stroke._strokeColor = Color3B(255, 0, 0);
    const Bitmap plain = render("HOH", fill);
    const Bitmap outlined = render("HOH", stroked);
    ASSERT_EQ(outlined.width, plain.width);
    ASSERT_EQ(outlined.height, plain.height);
    int red = 0;
    for (int y = 0; y < outlined.height; ++y)
        for (int x = 0; x < outlined.width; ++x) {
            const std::uint8_t* p = outlined.at(x, y);
            if (p[3] > 200 && p[0] > 200 && p[1] < 60 && p[2] < 60)
                ++red;
            // Where the fill is solid, the fill covers the outline.
            if (plain.at(x, y)[3] == 255) {
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[1], 255);
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(inkOf(outlined).count, inkOf(plain).count);
}

TEST(DeviceText, BytesArePremultiplied)
{
    FontDefinition def = definition(kLatin, 24);
    def._fontFillColor = Color3B(255, 200, 100);
    def._fontAlpha = 128;
    const Bitmap bitmap = render("Alpha", def);
    ASSERT_FALSE(bitmap.empty());
    EXPECT_TRUE(bitmap.premultiplied);
    int full = 0;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        const std::uint8_t a = bitmap.rgba[i + 3];
        ASSERT_LE(a, 128);
        ASSERT_LE(bitmap.rgba[i], a);
        ASSERT_LE(bitmap.rgba[i + 1], a);
        ASSERT_LE(bitmap.rgba[i + 2], a);
        if (a == 128) {
            ++full;
            EXPECT_EQ(bitmap.rgba[i], 128);
            EXPECT_NEAR(bitmap.rgba[i + 1], 100, 1);
            EXPECT_NEAR(bitmap.rgba[i + 2], 50, 1);
        }
    }
    EXPECT_GT(full, 0);
}

TEST(DeviceText, EmptyOrInvalidTextGivesNothingAndLeavesTheOutValues)
{
    for (const char* text : { static_cast<const char*>(nullptr), "", "\xff", "abc\xc3", "\xed\xa0\x80", "\xc0\xaf" }) {
        int width = -7;
        int height = -7;
        bool premultiplied = false;
        const Data data = Device::drawTextToBitmap(text, definition(kLatin, 20), 0x33, width, height, premultiplied);
        EXPECT_TRUE(data.isNull());
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -7);
        EXPECT_FALSE(premultiplied);
    }
    // A box no bitmap can have.
    EXPECT_TRUE(render("Text", definition(kLatin, 20, 1e12f, 10)).empty());
    // Only line breaks: nothing to measure.
    EXPECT_TRUE(render("\n\n", definition(kLatin, 20)).empty());
}
