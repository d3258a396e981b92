/*
 * Draws pictures described in JSON with cairo and returns them as straight-alpha RGBA pixels, one
 * frame at a time or packed together into a sprite sheet with its plist. Both drawPicture and
 * buildSheet parse the text, set up a Context and go through render, which paints the background,
 * then the shapes in list order, and converts the pixels. The Context carries the animation time,
 * the options and the list that collects text boxes. Bad input deep in the drawing code throws
 * Failure, which these two entry points turn into a false result and an error text.
 */
#include "tools/art/ArtTool.h"

#include "tools/art/CairoFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <stdexcept>

namespace arttool {
namespace {

using Value = rapidjson::Value;

// A type of its own, so that the entry points catch only faults in the description; other
// exceptions, such as running out of memory, pass through to the caller.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets value-returning helpers such as number() end in a call to it. The place is a
// path built up by the callers, for example "picture.shapes[2].fill: ...".
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw Failure(where + ": " + what);
}

// Passed by const reference through all the drawing helpers. The options are borrowed and must
// outlive the drawing; a null texts list means that no boxes are recorded.
struct Context {
    double t = 0; // 0 on the first frame, 1 on the last
    const DrawOptions* options = nullptr;
    std::vector<TextBox>* texts = nullptr; // where each text drawn stands
};

// Every numeric value of a shape passes through here, which is why any of them can be animated. A
// plain number ignores the time; {"from": 10, "to": 20} gives 12.5 at t = 0.25.
double number(const Value& v, const Context& c, const std::string& where)
{
    if (v.IsNumber())
        return v.GetDouble();
    if (v.IsObject() && v.HasMember("from") && v.HasMember("to") && v["from"].IsNumber() && v["to"].IsNumber())
        return v["from"].GetDouble() + (v["to"].GetDouble() - v["from"].GetDouble()) * c.t;
    fail(where, "a number or {\"from\", \"to\"} expected");
}

// The fallback is used only when the member is absent. A member that is present with a wrong type,
// null included, fails and is not replaced by the default.
double member(const Value& o, const char* name, const Context& c, const std::string& where, double fallback)
{
    auto it = o.FindMember(name);
    return it == o.MemberEnd() ? fallback : number(it->value, c, where + "." + name);
}

// The length must match exactly, so callers can index the result without checking it again. Each
// entry may be a from/to pair of its own.
std::vector<double> numbers(const Value& v, std::size_t n, const Context& c, const std::string& where)
{
    if (!v.IsArray() || v.Size() != n)
        fail(where, "an array of " + std::to_string(n) + " numbers expected");
    std::vector<double> out;
    for (rapidjson::SizeType i = 0; i < n; ++i)
        out.push_back(number(v[i], c, where));
    return out;
}

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// Channels are written as 0 to 255, alpha included, and returned as cairo's 0 to 1. The range is
// checked after interpolation, so it is the value at the current time that counts. [255, 51, 0]
// becomes 1, 0.2, 0 with alpha 1.
Colour colour(const Value& v, const Context& c, const std::string& where)
{
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
        fail(where, "a colour [r, g, b] or [r, g, b, a] expected");
    std::vector<double> n = numbers(v, v.Size(), c, where);
    for (double x : n)
        if (x < 0 || x > 255)
            fail(where, "colour channels run from 0 to 255");
    return { n[0] / 255, n[1] / 255, n[2] / 255, n.size() == 4 ? n[3] / 255 : 1.0 };
}

void setColour(cairo_t* cr, const Colour& k)
{
    cairo_set_source_rgba(cr, k.r, k.g, k.b, k.a);
}

// Works on the path the caller has just built. Both drawing calls keep that path, so the stroke
// follows the same outline and lies over the fill, half of its width inside the edge.
void fillAndStroke(cairo_t* cr, const Value& s, const Context& c, const std::string& where)
{
    if (s.HasMember("fill")) {
        setColour(cr, colour(s["fill"], c, where + ".fill"));
        cairo_fill_preserve(cr);
    }
    if (s.HasMember("stroke")) {
        setColour(cr, colour(s["stroke"], c, where + ".stroke"));
        cairo_set_line_width(cr, member(s, "lineWidth", c, where, 1));
        cairo_stroke_preserve(cr);
    }
    // The path must be dropped here even if nothing was drawn: the next shape would otherwise be
    // added to it, and cairo_arc would draw a line from the old end point.
    cairo_new_path(cr);
}

using Font = CairoFont;

// Draws one line of text with its baseline at "at". The caller must have checked that "text"
// exists. It measures first, since alignment, narrowing and the recorded box all depend on the
// extents, then turns the letters into a path for the outline and the fill.
void drawText(cairo_t* cr, const Value& s, const Context& c, const std::string& where, Font& font)
{
    if (!s["text"].IsString())
        fail(where + ".text", "a string expected");
    // The font is opened at the first text that needs it, so pictures without text can be drawn
    // with no font given. The caller's Font object then serves the later texts too.
    if (!font.cairoFace) {
        if (c.options->fontFile.empty())
            fail(where, "text needs a font (--font FILE)");
        if (!font.open(c.options->fontFile))
            fail(where, "cannot load the font " + c.options->fontFile);
    }
    if (!s.HasMember("at"))
        fail(where, "text needs \"at\"");
    const std::vector<double> at = numbers(s["at"], 2, c, where + ".at");
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, member(s, "size", c, where, 24));
    cairo_text_extents_t ext;
    const char* text = s["text"].GetString();
    cairo_text_extents(cr, text, &ext);
    std::string align = "center";
    if (s.HasMember("align")) {
        if (!s["align"].IsString())
            fail(where + ".align", "left, center or right expected");
        align = s["align"].GetString();
    }
    // A line wider than its room (one language's longer words in a place laid out for all) is
    // narrowed, not cut: its letters keep their height.
    const double room = member(s, "width", c, where, 0);
    // With a room of 100 and an advance of 125 the factor is 0.8 and the line ends up 100 wide;
    // centred at 50 it starts at x = 0. A width of 0, the default, means no limit, and shorter
    // lines are never stretched.
    const double squeeze = room > 0 && ext.x_advance > room ? room / ext.x_advance : 1.0;
    const double wide = ext.x_advance * squeeze;
    double x = at[0];
    if (align == "center")
        x -= wide / 2;
    else if (align == "right")
        x -= wide;
    else if (align != "left")
        fail(where + ".align", "left, center or right expected");
    // The box covers the ink of the letters, without the outline. The bearings lead from the pen
    // position to the ink's top left corner; y_bearing is normally negative because y grows
    // downwards.
    if (c.texts != nullptr) {
        // In the picture's pixels: a picture drawn to cover another size is scaled on the way.
        double x0 = x + ext.x_bearing * squeeze, y0 = at[1] + ext.y_bearing;
        double x1 = x0 + ext.width * squeeze, y1 = y0 + ext.height;
        double capX = 0, cap = capShare(cr) * member(s, "size", c, where, 24);
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        // The cap height is a length, not a position, so it is converted without the translation;
        // only the scale may affect it.
        cairo_user_to_device_distance(cr, &capX, &cap);
        c.texts->push_back({ x0, y0, x1 - x0, y1 - y0, std::fabs(cap) });
    }
    // Only the building of the path is squeezed. cairo_restore brings back the matrix but keeps
    // the path, so the outline below is stroked at an even thickness and not narrowed along with
    // the letters.
    cairo_save(cr);
    cairo_translate(cr, x, at[1]);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    cairo_restore(cr);
    if (s.HasMember("outline")) {
        setColour(cr, colour(s["outline"], c, where + ".outline"));
        // A stroke is centred on the path and the fill below covers its inner half. Doubling the
        // width leaves the requested amount visible outside: 2 is stroked as 4 and shows 2.
        cairo_set_line_width(cr, member(s, "outlineWidth", c, where, 2) * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Filled after the outline, so the letters keep their full weight. Without "color" the text is
    // opaque black. cairo_fill also clears the path, leaving none for the next shape.
    setColour(cr, s.HasMember("color") ? colour(s["color"], c, where + ".color") : Colour {});
    cairo_fill(cr);
}

// Shapes are painted in list order, later ones on top. The kind is the first key found among rect,
// circle, poly and text, so a shape holding two of them is drawn as the earlier kind in that
// order.
void drawShapes(cairo_t* cr, const Value& picture, const Context& c, const std::string& where)
{
    auto it = picture.FindMember("shapes");
    if (it == picture.MemberEnd())
        return;
    if (!it->value.IsArray())
        fail(where + ".shapes", "an array expected");
    // Declared outside the loop so that one loaded face is shared by all texts of the picture.
    Font font;
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Value& s = it->value[i];
        const std::string sw = where + ".shapes[" + std::to_string(i) + "]";
        if (!s.IsObject())
            fail(sw, "an object expected");
        if (s.HasMember("rect")) {
            const std::vector<double> r = numbers(s["rect"], 4, c, sw + ".rect");
            // The radius is held to half of the shorter side, or the corner arcs would overlap: a
            // 40 x 10 rect with radius 8 gets 5, which makes its ends half circles.
            const double radius = std::min({ member(s, "radius", c, sw, 0), r[2] / 2, r[3] / 2 });
            if (radius > 0) {
                // Four quarter circles, clockwise from the top right corner. cairo_arc joins each
                // one to the end of the last with a straight line, which forms the sides; the new
                // sub-path keeps the first arc from being joined to an earlier point.
                cairo_new_sub_path(cr);
                cairo_arc(cr, r[0] + r[2] - radius, r[1] + radius, radius, -M_PI / 2, 0);
                cairo_arc(cr, r[0] + r[2] - radius, r[1] + r[3] - radius, radius, 0, M_PI / 2);
                cairo_arc(cr, r[0] + radius, r[1] + r[3] - radius, radius, M_PI / 2, M_PI);
                cairo_arc(cr, r[0] + radius, r[1] + radius, radius, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
            } else {
                cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
            }
            fillAndStroke(cr, s, c, sw);
        } else if (s.HasMember("circle")) {
            const std::vector<double> k = numbers(s["circle"], 3, c, sw + ".circle");
            // An animated radius may pass below zero on some frames; it is then drawn as 0.
            cairo_arc(cr, k[0], k[1], std::max(0.0, k[2]), 0, 2 * M_PI);
            fillAndStroke(cr, s, c, sw);
        } else if (s.HasMember("poly")) {
            const Value& points = s["poly"];
            if (!points.IsArray() || points.Size() < 3)
                fail(sw + ".poly", "three or more [x, y] points expected");
            for (rapidjson::SizeType k = 0; k < points.Size(); ++k) {
                const std::vector<double> pt = numbers(points[k], 2, c, sw + ".poly[" + std::to_string(k) + "]");
                if (k == 0)
                    cairo_move_to(cr, pt[0], pt[1]);
                else
                    cairo_line_to(cr, pt[0], pt[1]);
            }
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            fillAndStroke(cr, s, c, sw);
        } else if (s.HasMember("text")) {
            drawText(cr, s, c, sw, font);
        } else {
            fail(sw, "a rect, circle, poly or text expected");
        }
    }
}

// Paints the whole surface before any shape. Without a "background" the surface stays as cairo
// creates it, fully transparent. w and h are the picture's own size, not the output's, because the
// scaling is already set on cr.
void drawBackground(cairo_t* cr, const Value& picture, int w, int h, const Context& c, const std::string& where)
{
    auto it = picture.FindMember("background");
    if (it == picture.MemberEnd())
        return;
    const Value& bg = it->value;
    if (bg.IsObject() && bg.HasMember("gradient")) {
        const Value& stops = bg["gradient"];
        if (!stops.IsArray() || stops.Size() < 2)
            fail(where + ".background.gradient", "two or more [stop, colour] pairs expected");
        // Runs from top to bottom when "vertical" is absent or true, and from left to right
        // otherwise.
        const bool vertical = !bg.HasMember("vertical") || (bg["vertical"].IsBool() && bg["vertical"].GetBool());
        cairo_pattern_t* p
            = vertical ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
        for (rapidjson::SizeType i = 0; i < stops.Size(); ++i) {
            const std::string gw = where + ".background.gradient[" + std::to_string(i) + "]";
            if (!stops[i].IsArray() || stops[i].Size() != 2) {
                cairo_pattern_destroy(p);
                fail(gw, "[stop, colour] expected");
            }
            const Colour k = colour(stops[i][1], c, gw);
            cairo_pattern_add_color_stop_rgba(p, number(stops[i][0], c, gw), k.r, k.g, k.b, k.a);
        }
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else {
        setColour(cr, colour(bg, c, where + ".background"));
        cairo_paint(cr);
    }
}

// Unlike the drawing values, a size must be a plain integer and cannot be animated. The limits
// also keep the pixel buffer of a picture bounded.
int sizeMember(const Value& o, const char* name, const std::string& where)
{
    auto it = o.FindMember(name);
    if (it == o.MemberEnd() || !it->value.IsInt() || it->value.GetInt() < 1 || it->value.GetInt() > 8192)
        fail(where + "." + name, "a size from 1 to 8192 expected");
    return it->value.GetInt();
}

// Draws one picture and returns its pixels with the boxes of its texts. The output has the
// picture's own size unless the options give both a width and a height above zero.
Image render(const Value& picture, const Context& c, const std::string& where)
{
    if (!picture.IsObject())
        fail(where, "an object expected");
    const int pw = sizeMember(picture, "width", where);
    const int ph = sizeMember(picture, "height", where);
    const bool resized = c.options->width > 0 && c.options->height > 0;
    const int w = resized ? c.options->width : pw;
    const int h = resized ? c.options->height : ph;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    if (resized) {
        // The larger ratio is taken so that the picture covers the output with no empty bands, and
        // what sticks out is cut equally on both sides. A 100 x 50 picture for a 200 x 200 output
        // is scaled by 4 to 400 x 200 and shifted by -100 in x.
        const double scale = std::max(static_cast<double>(w) / pw, static_cast<double>(h) / ph);
        cairo_translate(cr, (w - pw * scale) / 2, (h - ph * scale) / 2);
        cairo_scale(cr, scale, scale);
    }
    Image out;
    // A copy of the context, so the boxes go into this picture's own list and the caller's context
    // is left alone.
    Context drawing = c;
    drawing.texts = &out.texts;
    try {
        drawBackground(cr, picture, pw, ph, drawing, where);
        drawShapes(cr, picture, drawing, where);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, so that any pending drawing has
    // reached the memory.
    cairo_surface_flush(surface);
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the source is stepped by cairo's stride and the output by exactly w *
    // 4 bytes.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            // ARGB32 stores each pixel as a native 32-bit word with alpha in the top byte. Reading
            // the whole word and shifting gives the right channels on either byte order.
            std::memcpy(&px, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            const unsigned a = px >> 24;
            // Cairo keeps colours multiplied by alpha, while the output is straight alpha. Adding
            // a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has
            // no colour to recover and would divide by zero, so it gives 0.
            auto unpremultiply = [a](unsigned v) { return a == 0 ? 0u : std::min(255u, (v * 255 + a / 2) / a); };
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            o[0] = static_cast<std::uint8_t>(unpremultiply((px >> 16) & 0xff));
            o[1] = static_cast<std::uint8_t>(unpremultiply((px >> 8) & 0xff));
            o[2] = static_cast<std::uint8_t>(unpremultiply(px & 0xff));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    // The data pointer belongs to the surface, so this has to wait until the copy is done.
    cairo_surface_destroy(surface);
    return out;
}

// Refuses any root that is not an object, because the callers go on to look up members on the
// document, which RapidJSON allows only on objects.
bool parse(const std::string& json, rapidjson::Document& doc, std::string& error)
{
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("JSON at offset ") + std::to_string(doc.GetErrorOffset()) + ": "
            + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the description is not an object";
        return false;
    }
    return true;
}

} // namespace

// A description without "frames" is a still picture and counts as 1. Here the member is an
// integer; the list of pictures that buildSheet reads under the same name is refused.
bool frameCount(const std::string& json, int& count, std::string& error)
{
    rapidjson::Document doc;
    if (!parse(json, doc, error))
        return false;
    count = 1;
    if (doc.HasMember("frames")) {
        if (!doc["frames"].IsInt() || doc["frames"].GetInt() < 1 || doc["frames"].GetInt() > 10000) {
            error = "frames: a count from 1 to 10000 expected";
            return false;
        }
        count = doc["frames"].GetInt();
    }
    return true;
}

// The index runs from 0 to count - 1. The document is parsed anew on each call, so frames do not
// depend on one another and can be drawn in any order.
bool drawPicture(
    const std::string& json, int index, int count, const DrawOptions& options, Image& out, std::string& error)
{
    rapidjson::Document doc;
    if (!parse(json, doc, error))
        return false;
    Context c;
    // Dividing by count - 1 puts the last frame exactly on the "to" values: with 11 frames, index
    // 5 gives 0.5 and index 10 gives 1. A single frame stays at 0 and avoids dividing by zero.
    c.t = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
    c.options = &options;
    try {
        out = render(doc, c, "picture");
    } catch (const Failure& f) {
        error = f.what();
        return false;
    }
    return true;
}

// Writes the boxes in the order the texts were drawn. Without any text the table is just its
// heading line.
std::string lettersTable(const std::vector<TextBox>& texts)
{
    std::string out = "# x y w h capHeight: each line of text, pixels from the top left\n";
    char line[128];
    for (const TextBox& t : texts) {
        std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f %.2f\n", t.x, t.y, t.w, t.h, t.capHeight);
        out += line;
    }
    return out;
}

// Gives the height of a capital H as a share of the font size, for the face currently set on cr.
// It measures at size 100 without any scaling, so a height of 72 gives 0.72; the save and restore
// protect the caller's font size and matrix.
double capShare(cairo_t* cr)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "H", &ext);
    cairo_restore(cr);
    return ext.height / 100;
}

// Places items from left to right in rows, in the given order, and returns the height used. With a
// page width of 100 and a gap of 2, items of 40 x 10, 40 x 20 and 30 x 5 land at (2, 2), (44, 2)
// and (2, 24), and the height is 31.
int placeOnShelves(std::vector<ShelfItem>& items, int pageWidth, int gap)
{
    int x = gap, y = gap, row = 0;
    for (ShelfItem& item : items) {
        // An item too wide for the page is passed over: its position is not set and it takes no
        // space. buildSheet picks a width at which this does not happen.
        if (item.width + 2 * gap > pageWidth)
            continue;
        if (pageWidth < item.width + x) {
            x = gap;
            // The next row starts below the tallest item of the finished one, which is why row
            // follows the maximum height until here.
            y += row + gap;
            row = item.height;
        } else {
            row = std::max(row, item.height);
        }
        item.x = x;
        item.y = y;
        x += item.width + gap;
    }
    return y + row + gap;
}

bool buildSheet(const std::string& json, const std::string& textureName, const DrawOptions& options, Image& sheet,
    std::string& plist, std::string& error)
{
    rapidjson::Document doc;
    if (!parse(json, doc, error))
        return false;
    // The time stays at 0, so animated values in a sheet's frames are drawn at their "from" end.
    Context c;
    c.options = &options;
    try {
        if (!doc.HasMember("frames") || !doc["frames"].IsArray() || doc["frames"].Empty())
            fail("sheet", "\"frames\" must list one or more pictures");
        const Value& frames = doc["frames"];
        const int gap = doc.HasMember("gap") && doc["gap"].IsInt() ? doc["gap"].GetInt() : 2;
        std::vector<Image> images;
        std::vector<std::string> names;
        std::vector<ShelfItem> items;
        int widest = 0, area = 0;
        for (rapidjson::SizeType i = 0; i < frames.Size(); ++i) {
            const std::string fw = "sheet.frames[" + std::to_string(i) + "]";
            if (!frames[i].IsObject() || !frames[i].HasMember("name") || !frames[i]["name"].IsString())
                fail(fw, "a picture with a \"name\" expected");
            names.push_back(frames[i]["name"].GetString());
            // The newest name is left out of the search, since it would otherwise find itself.
            // Names become keys of the plist dictionary and must be unique.
            if (std::find(names.begin(), names.end() - 1, names.back()) != names.end() - 1)
                fail(fw, "duplicate frame name " + names.back());
            images.push_back(render(frames[i], c, fw));
            items.push_back({ images.back().width, images.back().height });
            widest = std::max(widest, images.back().width);
            area += (images.back().width + gap) * (images.back().height + gap);
        }
        // A roughly square page: wide enough for the widest frame and the square root of the area.
        int width = std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + gap);
        const int height = placeOnShelves(items, width, gap);
        sheet.width = width;
        sheet.height = height;
        // Cleared to transparent first, because the gaps and the unused ends of the rows are not
        // written by the copy below.
        sheet.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        char buf[512];
        plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Image& im = images[i];
            // Copied row by row because the two images differ in width. Frames do not overlap, so
            // the pixels are taken over unchanged, with no blending.
            for (int row = 0; row < im.height; ++row)
                std::memcpy(&sheet.rgba[(static_cast<std::size_t>(items[i].y + row) * width + items[i].x) * 4],
                    &im.rgba[static_cast<std::size_t>(row) * im.width * 4], static_cast<std::size_t>(im.width) * 4);
            // Names are appended to the string directly, so their length is not bound by the fixed
            // buffer, which only receives numbers.
            plist += "\t\t<key>" + names[i] + "</key>\n\t\t<dict>\n\t\t\t<key>aliases</key>\n\t\t\t<array/>\n";
            // Frames are stored whole and upright: the sprite size equals the source size, the
            // offset is zero and nothing is rotated.
            std::snprintf(buf, sizeof buf,
                "\t\t\t<key>spriteOffset</key>\n\t\t\t<string>{0,0}</string>\n"
                "\t\t\t<key>spriteSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
                "\t\t\t<key>spriteSourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
                "\t\t\t<key>textureRect</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n"
                "\t\t\t<key>textureRotated</key>\n\t\t\t<false/>\n\t\t</dict>\n",
                im.width, im.height, im.width, im.height, items[i].x, items[i].y, im.width, im.height);
            plist += buf;
        }
        std::snprintf(buf, sizeof buf,
            "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>3</integer>\n"
            "\t\t<key>pixelFormat</key>\n\t\t<string>RGBA8888</string>\n"
            "\t\t<key>premultiplyAlpha</key>\n\t\t<false/>\n"
            "\t\t<key>size</key>\n\t\t<string>{%d,%d}</string>\n",
            width, height);
        plist += buf;
        plist += "\t\t<key>realTextureFileName</key>\n\t\t<string>" + textureName
            + "</string>\n\t\t<key>textureFileName</key>\n\t\t<string>" + textureName
            + "</string>\n\t</dict>\n</dict>\n</plist>\n";
    } catch (const Failure& f) {
        error = f.what();
        return false;
    }
    return true;
}

} // namespace arttool
