#include "tools/art/WordsTool.h"

#include "tools/art/CairoFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <set>
#include <stdexcept>

namespace arttool {
namespace {

using Value = rapidjson::Value;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what)
{
    throw Failure(what);
}

constexpr double kFontSize = 44;
constexpr double kLineHeight = 52;
constexpr int kPadding = 12;
constexpr int kIconSize = 64;
constexpr int kPageWidth = 1024;
// The tallest picture every device loads as one texture: past it the page widens instead.
constexpr int kPageHeight = 2048;
// How far a line may grow past the font size to fill its cell: short words stay words, not banners.
constexpr double kMostGrowth = 2.0;
// Words on buttons side by side stand no more than this much taller than the smallest of them.
constexpr double kRowAllowance = 1.1;
// Past this the row reads as uneven, as the fill walk measures it on screen.
constexpr double kRowUneven = 1.15;
// The least capital height a word reads at, in design units: the default window shows 18 of them
// as 9 pixels. A word held back to its row keeps a little more, for what rounds down.
constexpr double kLeastRead = 18;
constexpr double kLeastLetters = 20;
constexpr const char* kMapName = "words";
constexpr const char* kWordPart = "word_label";

// One thing a part says: per language lines of text, or a drawn sign.
struct Label {
    std::string key;
    std::string icon;
    std::map<std::string, std::vector<std::string>> lines;
    int width = 0;
    int height = 0;
    // Height over width of the room the label gets on its buttons (the flattest of them); zero
    // when a title or a plain part shows it, which keep the cell its lines need.
    double aspect = -1;
    // Its buttons measure the word by its letters rather than its cell (see wordRoom below).
    bool inked = false;
    // Drawn in dark ink without the outline: small words on a light plate, where the outline
    // would cover the white of their strokes.
    bool dark = false;
    // The largest and the least share of its drawn size any of its parts shows it at (0 before
    // any is fitted).
    double shown = 0;
    double least = 0;
    // How far each language's lines grow in their cell, once the rows the label stands in are even.
    std::map<std::string, double> grow;
    ShelfItem slot;
};

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find('\n', from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return lines;
        from = at + 1;
    }
}

// "KEY" = "text"; per line, with \n, \" and \\ escapes.
std::map<std::string, std::string> parseTexts(const std::string& file)
{
    std::map<std::string, std::string> texts;
    std::size_t from = 0;
    while (from < file.size()) {
        std::size_t end = file.find('\n', from);
        if (end == std::string::npos)
            end = file.size();
        const std::string line = file.substr(from, end - from);
        from = end + 1;
        const std::size_t k0 = line.find('"');
        const std::size_t k1 = k0 == std::string::npos ? k0 : line.find('"', k0 + 1);
        const std::size_t v0 = k1 == std::string::npos ? k1 : line.find('"', k1 + 1);
        const std::size_t v1 = line.rfind('"');
        if (v0 == std::string::npos || v1 <= v0 || line.compare(0, 2, "//") == 0)
            continue;
        std::string value;
        for (std::size_t i = v0 + 1; i < v1; ++i) {
            if (line[i] == '\\' && i + 1 < v1) {
                ++i;
                value += line[i] == 'n' ? '\n' : line[i];
            } else {
                value += line[i];
            }
        }
        texts[line.substr(k0 + 1, k1 - k0 - 1)] = value;
    }
    return texts;
}

const std::set<std::string>& icons()
{
    static const std::set<std::string> known { "close", "plus", "minus", "left", "right", "endless", "box", "tick" };
    return known;
}

std::string withoutNumber(const std::string& name)
{
    const std::size_t bar = name.rfind('_');
    if (bar == std::string::npos || bar + 1 == name.size())
        return {};
    for (std::size_t i = bar + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return {};
    return name.substr(0, bar);
}

// The font the words are drawn with; the tool stops when it cannot be read.
struct FontFace : CairoFont {
    explicit FontFace(const std::string& file)
    {
        if (file.empty())
            fail("the words need a font (--font FILE)");
        if (!open(file))
            fail("cannot load the font " + file);
    }
};

class Labeller {
public:
    Labeller(const std::string& tableJson, const WordsOptions& options)
        : _project(options.project)
    {
        _table.Parse(tableJson.c_str(), tableJson.size());
        if (_table.HasParseError())
            fail("label table: JSON at offset " + std::to_string(_table.GetErrorOffset()) + ": "
                + rapidjson::GetParseError_En(_table.GetParseError()));
        if (!_table.IsObject())
            fail("label table: not an object");
        for (const auto& [language, text] : options.texts)
            _texts[language] = parseTexts(text);
    }

    // The table's entry for a part, resolved into its words; null when the part says nothing.
    Label* labelFor(const std::string& pack, const std::string& part)
    {
        // A part name used for different things (the rows of two help indexes, a plate of one
        // layout that another shows as a picture) is told apart by its project, or its project and
        // pack: "<project>:<pack>/<part>" comes first, then "<project>:<part>".
        const std::string inPack = _project + ":" + pack + "/" + part;
        const std::string inProject = _project + ":" + part;
        std::string key;
        for (const std::string& candidate : { inPack, inProject, part, withoutNumber(part) })
            if (!candidate.empty() && _table.HasMember(candidate.c_str())) {
                key = candidate;
                break;
            }
        if (key.empty())
            return nullptr;
        auto found = _labels.find(key);
        if (found != _labels.end())
            return &found->second;
        Label label = resolve(key, _table[key.c_str()]);
        // The key names cells and animations, where a colon or a slash has no place.
        if (key == inPack)
            label.key = _project + "__" + pack + "__" + part;
        else if (key == inProject)
            label.key = _project + "__" + part;
        return &_labels.emplace(key, std::move(label)).first->second;
    }

    std::map<std::string, Label>& labels() { return _labels; }

private:
    Label resolve(const std::string& key, const Value& entry)
    {
        const std::string where = "label table: " + key;
        if (!entry.IsObject())
            fail(where + ": an object expected");
        Label label;
        label.key = key;
        if (entry.HasMember("icon")) {
            if (!entry["icon"].IsString() || !icons().count(entry["icon"].GetString()))
                fail(where + ": icon is one of close, plus, minus, left, right, endless, box, tick");
            label.icon = entry["icon"].GetString();
            return label;
        }
        if (entry.HasMember("ink")) {
            if (!entry["ink"].IsString() || std::string(entry["ink"].GetString()) != "dark")
                fail(where + ": ink is \"dark\" when given");
            label.dark = true;
        }
        if (entry.HasMember("text")) {
            if (!entry["text"].IsString())
                fail(where + ": text names a key of the localized texts");
            const std::string textKey = entry["text"].GetString();
            for (const std::string& language : wordsLanguages()) {
                const auto texts = _texts.find(language);
                if (texts == _texts.end())
                    fail(where + ": no localized texts for " + language);
                const auto text = texts->second.find(textKey);
                if (text == texts->second.end() || text->second.empty())
                    fail(where + ": " + textKey + " has no " + language + " text");
                label.lines[language] = splitLines(text->second);
            }
            return label;
        }
        for (const std::string& language : wordsLanguages()) {
            if (!entry.HasMember(language.c_str()) || !entry[language.c_str()].IsString()
                || entry[language.c_str()].GetStringLength() == 0)
                fail(where + ": no " + language + " word");
            label.lines[language] = splitLines(entry[language.c_str()].GetString());
        }
        return label;
    }

    std::string _project;
    rapidjson::Document _table;
    std::map<std::string, std::map<std::string, std::string>> _texts;
    std::map<std::string, Label> _labels;
};

void strokeAndFill(cairo_t* cr, double width)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 70 / 255.0, 45 / 255.0, 20 / 255.0);
    cairo_set_line_width(cr, width + 8);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void drawIcon(cairo_t* cr, const std::string& icon, double x, double y)
{
    const double c = kIconSize / 2.0;
    const double r = kIconSize * 0.3;
    cairo_new_path(cr);
    if (icon == "close") {
        cairo_move_to(cr, x + c - r, y + c - r);
        cairo_line_to(cr, x + c + r, y + c + r);
        cairo_move_to(cr, x + c + r, y + c - r);
        cairo_line_to(cr, x + c - r, y + c + r);
    } else if (icon == "plus" || icon == "minus") {
        cairo_move_to(cr, x + c - r, y + c);
        cairo_line_to(cr, x + c + r, y + c);
        if (icon == "plus") {
            cairo_move_to(cr, x + c, y + c - r);
            cairo_line_to(cr, x + c, y + c + r);
        }
    } else if (icon == "endless") {
        // Two round loops crossing in the middle, wider than the other signs and open enough to
        // stay two loops at a small size.
        const double a = kIconSize * 0.38;
        const double b = kIconSize * 0.5;
        constexpr int kSteps = 72;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = 2 * std::numbers::pi * i / kSteps;
            const double px = x + c + a * std::sin(t);
            const double py = y + c + b * std::sin(t) * std::cos(t);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        strokeAndFill(cr, 6);
        return;
    } else if (icon == "box" || icon == "tick") {
        // A tick box: the same empty square both ways, so that the tick alone says it is agreed.
        const double e = kIconSize * 0.36;
        cairo_rectangle(cr, x + c - e, y + c - e, 2 * e, 2 * e);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_source_rgb(cr, 70 / 255.0, 45 / 255.0, 20 / 255.0);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        if (icon == "box")
            return;
        cairo_new_path(cr);
        cairo_move_to(cr, x + c - e * 0.6, y + c);
        cairo_line_to(cr, x + c - e * 0.15, y + c + e * 0.5);
        cairo_line_to(cr, x + c + e * 0.65, y + c - e * 0.55);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, 40 / 255.0, 140 / 255.0, 60 / 255.0);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        return;
    } else {
        const double d = icon == "left" ? -1 : 1;
        cairo_move_to(cr, x + c - d * r * 0.6, y + c - r);
        cairo_line_to(cr, x + c + d * r * 0.8, y + c);
        cairo_line_to(cr, x + c - d * r * 0.6, y + c + r);
    }
    strokeAndFill(cr, 8);
}

Image toImage(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Image out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            const unsigned a = px >> 24;
            auto straight = [a](unsigned v) { return a == 0 ? 0u : std::min(255u, (v * 255 + a / 2) / a); };
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            o[0] = static_cast<std::uint8_t>(straight((px >> 16) & 0xff));
            o[1] = static_cast<std::uint8_t>(straight((px >> 8) & 0xff));
            o[2] = static_cast<std::uint8_t>(straight(px & 0xff));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

std::vector<std::uint32_t> codePoints(const std::string& text)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A word the font cannot draw would show as empty boxes: the build stops and names it.
void checkGlyphs(const Label& label, const FontFace& font)
{
    for (const auto& [language, text] : label.lines)
        for (const std::string& line : text)
            for (std::uint32_t cp : codePoints(line))
                if (cp > 0x20 && FT_Get_Char_Index(font.face, cp) == 0) {
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", cp);
                    fail("label table: " + label.key + " (" + language + "): the font has no glyph for " + code);
                }
}

// Sizes every label (the widest language decides, so that one set of cells serves all) and
// places them on shelves. A cell is as tall as the button's room is for its width, so that a
// language with a short word can grow into the height the long one leaves.
int layOut(std::map<std::string, Label>& labels, const FontFace& font, int& pageWidth)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, kFontSize);
    std::vector<ShelfItem> items;
    for (auto& [key, label] : labels) {
        if (!label.icon.empty()) {
            label.width = label.height = kIconSize;
        } else {
            checkGlyphs(label, font);
            double widest = 0;
            std::size_t lines = 1;
            for (const auto& [language, text] : label.lines) {
                lines = std::max(lines, text.size());
                for (const std::string& line : text) {
                    cairo_text_extents_t ext;
                    cairo_text_extents(cr, line.c_str(), &ext);
                    widest = std::max(widest, ext.x_advance);
                }
            }
            label.width = std::min(kPageWidth - 4, static_cast<int>(std::ceil(widest)) + 2 * kPadding);
            const double needed = lines * kLineHeight;
            // A face measured by its letters shapes the cell's letters, not its padding.
            const double shaped = label.inked
                ? std::min(label.aspect * (label.width - 2 * kPadding) + kPadding, needed * kMostGrowth + kPadding)
                : std::min(label.aspect * label.width, needed * kMostGrowth + kPadding);
            label.height = static_cast<int>(std::ceil(std::max(needed + kPadding, shaped)));
        }
        items.push_back({ label.width, label.height });
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    // Tall cells share shelves with tall ones: the picture stays small enough to be a texture.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&items](std::size_t a, std::size_t b) { return items[a].height > items[b].height; });
    std::vector<ShelfItem> shelved;
    for (std::size_t i : order)
        shelved.push_back(items[i]);
    pageWidth = kPageWidth;
    int height = placeOnShelves(shelved, pageWidth, 2);
    while (height > kPageHeight && pageWidth < 2 * kPageHeight) {
        pageWidth *= 2;
        height = placeOnShelves(shelved, pageWidth, 2);
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        items[order[i]] = shelved[i];
    std::size_t i = 0;
    for (auto& [key, label] : labels)
        label.slot = items[i++];
    return height;
}

// How far a language's lines may grow to fill the label's shared cell.
double lineGrowth(cairo_t* cr, const Label& label, const std::vector<std::string>& lines)
{
    double widest = 0;
    for (const std::string& line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        widest = std::max(widest, ext.x_advance);
    }
    const double block = std::max<std::size_t>(lines.size(), 1) * kLineHeight;
    double grow = std::min((label.height - kPadding) / block, kMostGrowth);
    if (widest > 0)
        grow = std::min(grow, (label.width - 2.0 * kPadding) / widest);
    return grow;
}

// How far a language's lines grow to fill the cell when nothing beside them holds them back.
double ownGrowth(cairo_t* cr, const Label& label, const std::string& language)
{
    // NOTE: Chinese letters grow no further than the label's Japanese ones. Both are letters of
    // the full width, and the Japanese word, mostly the longest, sets the size its neighbours
    // have too: a word of two Chinese letters in a cell two Japanese lines tall would otherwise
    // stand twice as tall as the words on the buttons beside it.
    double grow = lineGrowth(cr, label, label.lines.at(language));
    if (language == "zhtw") {
        auto japanese = label.lines.find("jp");
        if (japanese != label.lines.end())
            grow = std::min(grow, std::max(1.0, lineGrowth(cr, label, japanese->second)));
    }
    return std::max(1.0, grow);
}

// Two labelled buttons of one row: each its word's label, the share of the label's cell the
// button shows it at, and the share of that its row lets it keep (1 when nothing holds it).
struct SideBySide {
    Label* a;
    double scaleA;
    double* holdA;
    Label* b;
    double scaleB;
    double* holdB;
    // Where the row stands: "<pack>/<animation>", and its buttons' part names.
    std::string where;
    std::string partA;
    std::string partB;
};

// NOTE: each label grows into its own cell and each button fits its cell, so a short word ("OK",
// "動画を見る") beside a long one ("Cancel", "フレンドにお願い") would stand a good deal taller than
// it. The larger words of a row are held back to the smaller, never the other way round, first by
// the scale the button shows its word at, then by how far the word's lines grow in its picture:
//  - a scale is the button's own: held, the word still stands no smaller than its row-mate in
//    any language;
//  - a label's growth is one picture shared by every row it stands in, so held back in one row
//    it shrinks in all of them: it keeps the least readable size wherever it is shown, even where
//    that leaves a row uneven.
class RowEvener {
public:
    RowEvener(std::map<std::string, Label>& labels, const FontFace& font)
        : _labels(labels)
    {
        _scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        _cr = cairo_create(_scratch);
        cairo_set_font_face(_cr, font.cairoFace);
        cairo_set_font_size(_cr, kFontSize);
        _cap = capShare(_cr) * kFontSize;
        for (auto& [key, label] : _labels)
            if (label.icon.empty())
                for (const std::string& language : wordsLanguages())
                    label.grow[language] = ownGrowth(_cr, label, language);
    }
    ~RowEvener()
    {
        cairo_destroy(_cr);
        cairo_surface_destroy(_scratch);
    }
    RowEvener(const RowEvener&) = delete;
    RowEvener& operator=(const RowEvener&) = delete;

    // Holds the larger word of each row by its button's scale. Where it is the larger in every
    // language, down to its row-mate's size in the language they stand nearest in; else, where it
    // is the larger before either grows, down to that size (the languages where its row-mate grew
    // past it are left to holdGrowth).
    void holdScales(const std::vector<SideBySide>& rows)
    {
        settle([&] {
            bool held = false;
            for (const SideBySide& r : rows) {
                if (!r.a->icon.empty() || !r.b->icon.empty())
                    continue;
                const double a = r.scaleA * *r.holdA;
                const double b = r.scaleB * *r.holdB;
                if (unreadable(*r.a, a) || unreadable(*r.b, b))
                    continue;
                double least = 1e9;
                double most = 0;
                for (const std::string& language : wordsLanguages()) {
                    const double ratio = (r.a->grow[language] * a) / (r.b->grow[language] * b);
                    least = std::min(least, ratio);
                    most = std::max(most, ratio);
                }
                if (least > kRowAllowance)
                    held = lower(*r.holdA, *r.holdA / least, *r.a, r.scaleA) || held;
                else if (most < 1 / kRowAllowance)
                    held = lower(*r.holdB, *r.holdB * most, *r.b, r.scaleB) || held;
                else if (a > b * kRowAllowance)
                    held = lower(*r.holdA, b / r.scaleA, *r.a, r.scaleA) || held;
                else if (b > a * kRowAllowance)
                    held = lower(*r.holdB, a / r.scaleB, *r.b, r.scaleB) || held;
            }
            return held;
        });
    }

    // Holds the larger word of each row by its growth, in each language on its own; after the
    // words are placed, so that each label knows the least it is shown at.
    void holdGrowth(const std::vector<SideBySide>& rows)
    {
        for (const std::string& language : wordsLanguages()) {
            std::map<const Label*, double> floor;
            for (auto& [key, label] : _labels)
                if (label.icon.empty()) {
                    const double own = label.grow[language];
                    floor[&label] = label.least > 0 ? std::min(own, kLeastLetters / (_cap * label.least)) : own;
                }
            settle([&] {
                bool held = false;
                for (const SideBySide& r : rows) {
                    if (!r.a->icon.empty() || !r.b->icon.empty())
                        continue;
                    const double a = r.a->grow[language] * r.scaleA * *r.holdA;
                    const double b = r.b->grow[language] * r.scaleB * *r.holdB;
                    if (std::min(a, b) * _cap < kLeastRead)
                        continue;
                    Label* larger = a >= b ? r.a : r.b;
                    const double scale = a >= b ? r.scaleA * *r.holdA : r.scaleB * *r.holdB;
                    const double most = std::max(floor[larger], std::min(a, b) * kRowAllowance / scale);
                    if (larger->grow[language] > most + 1e-9) {
                        larger->grow[language] = most;
                        held = true;
                    }
                }
                return held;
            });
        }
    }

    // The rows whose words still stand apart in a language once held: each row and language where
    // the larger stands over kRowUneven times the smaller.
    std::vector<UnevenRow> uneven(const std::vector<SideBySide>& rows) const
    {
        std::vector<UnevenRow> found;
        for (const SideBySide& r : rows) {
            if (!r.a->icon.empty() || !r.b->icon.empty())
                continue;
            for (const std::string& language : wordsLanguages()) {
                const double a = r.a->grow.at(language) * r.scaleA * *r.holdA * _cap;
                const double b = r.b->grow.at(language) * r.scaleB * *r.holdB * _cap;
                if (std::max(a, b) > kRowUneven * std::min(a, b))
                    found.push_back({ r.where, language, r.partA, r.a->key, a, r.partB, r.b->key, b });
            }
        }
        return found;
    }

private:
    // A word too small to read in every language is no size for its row-mates to come down to.
    bool unreadable(Label& label, double scale) const
    {
        double grow = 0;
        for (const std::string& language : wordsLanguages())
            grow = std::max(grow, label.grow[language]);
        return scale * grow * _cap < kLeastRead;
    }

    // Lowers a button's hold towards wanted, no further than its word stays readable in every
    // language; whether it moved.
    bool lower(double& hold, double wanted, Label& label, double scale) const
    {
        double grow = 1e9;
        for (const std::string& language : wordsLanguages())
            grow = std::min(grow, label.grow[language]);
        const double floor = std::min(hold, kLeastLetters / (_cap * scale * grow));
        const double next = std::max(wanted, floor);
        if (next >= hold - 1e-9)
            return false;
        hold = next;
        return true;
    }

    // Each hold only lowers a word towards its row-mate or a floor: a few rounds settle every row.
    template <typename Round> static void settle(const Round& round)
    {
        for (int n = 0; n < 100 && round(); ++n) {
        }
    }

    std::map<std::string, Label>& _labels;
    cairo_surface_t* _scratch = nullptr;
    cairo_t* _cr = nullptr;
    double _cap = 0;
};

// One label's lines in a language, drawn with their cell's top left corner at (x, y) of cr; where
// its letters stand goes to texts, the cell's corner there at (textX, textY).
void drawLines(cairo_t* cr, const Label& label, const std::string& language, double x, double y, double textX,
    double textY, double cap, std::vector<TextBox>& texts)
{
    const std::vector<std::string>& lines = label.lines.at(language);
    const double room = label.width - 2.0 * kPadding;
    const auto held = label.grow.find(language);
    const double grow = held != label.grow.end() ? held->second : ownGrowth(cr, label, language);
    const double block = lines.size() * kLineHeight;
    const double top = y + (label.height - block * grow) / 2.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, lines[i].c_str(), &ext);
        // Lines too wide for the slot (an overlong word) are squeezed rather than cut.
        const double wide = ext.x_advance * grow;
        const double squeeze = wide > room && wide > 0 ? room / wide : 1.0;
        const double baseline = top + (i * kLineHeight + kLineHeight * 0.8) * grow;
        const double across = squeeze * grow;
        texts.push_back({ textX + label.width / 2.0 + (ext.x_bearing - ext.x_advance / 2) * across,
            textY - y + baseline + ext.y_bearing * grow, ext.width * across, ext.height * grow, cap * grow });
        cairo_save(cr);
        cairo_translate(cr, x + label.width / 2.0, baseline);
        cairo_scale(cr, squeeze * grow, grow);
        cairo_move_to(cr, -ext.x_advance / 2, 0);
        cairo_text_path(cr, lines[i].c_str());
        cairo_restore(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, 70 / 255.0, 45 / 255.0, 20 / 255.0);
        if (label.dark) {
            cairo_fill(cr);
            continue;
        }
        // The outline grows with the letters: every word looks the same once fitted.
        cairo_set_line_width(cr, 8 * grow);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

// A cell shown smaller than this share of its size is drawn at the size shown first. The default
// window (half the design size) samples a cell shown at s once every 2/s picture pixels; only at
// s = 1 does that fall on whole pairs of pixels. Measured on dense Japanese words at s from 0.4 to
// 0.98, the worst screen pixel stood 0.22 to 0.52 of white away from what the letters weigh there
// when drawn at the tool's size, and 0.10 to 0.26 when drawn at the size shown.
constexpr double kDrawnAsShown = 1.0;

Image drawWords(const std::map<std::string, Label>& labels, const std::string& language, int width, int height,
    const FontFace& font)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, kFontSize);
    const double cap = capShare(cr) * kFontSize;
    std::vector<TextBox> texts;
    for (const auto& [key, label] : labels) {
        const double x = label.slot.x;
        const double y = label.slot.y;
        if (!label.icon.empty()) {
            drawIcon(cr, label.icon, x, y);
            continue;
        }
        if (label.shown <= 0 || label.shown >= kDrawnAsShown) {
            drawLines(cr, label, language, x, y, x, y, cap, texts);
            continue;
        }
        // NOTE: the window samples a texture drawn smaller at one point per screen pixel, so a
        // picture shown at a fifth of its size shows whichever stroke or gap each point hits, and
        // dense letters blot. Drawn first at the size it is shown and brought back to its cell, the
        // word holds no detail finer than the screen shows, and each point finds the letters as
        // they are there.
        const double s = label.shown;
        const int smallW = static_cast<int>(std::ceil(label.width * s)) + 1;
        const int smallH = static_cast<int>(std::ceil(label.height * s)) + 1;
        cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, smallW, smallH);
        cairo_t* sc = cairo_create(small);
        cairo_set_font_face(sc, font.cairoFace);
        cairo_set_font_size(sc, kFontSize);
        cairo_scale(sc, s, s);
        drawLines(sc, label, language, 0, 0, x, y, cap, texts);
        cairo_destroy(sc);
        cairo_surface_flush(small);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, label.width, label.height);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1 / s, 1 / s);
        cairo_set_source_surface(cr, small, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(small);
    }
    cairo_destroy(cr);
    Image image = toImage(surface);
    image.texts = std::move(texts);
    cairo_surface_destroy(surface);
    return image;
}

struct CellSize {
    double w = 0;
    double h = 0;
    // The share of the height a drawn rim takes along each edge (a frame's border).
    double rim = 0;
};

class DescriptionEditor {
public:
    explicit DescriptionEditor(rapidjson::Document& doc)
        : _doc(doc)
        , _a(doc.GetAllocator())
    {
        if (!doc.HasMember("cellMaps") || !doc["cellMaps"].IsArray() || !doc.HasMember("packs")
            || !doc["packs"].IsArray())
            fail("description: cellMaps and packs expected");
        for (const Value& map : doc["cellMaps"].GetArray()) {
            if (!map.IsObject() || !map.HasMember("cells") || !map["cells"].IsArray())
                continue;
            const std::string mapName = map.HasMember("name") && map["name"].IsString() ? map["name"].GetString() : "";
            if (mapName == kMapName)
                fail("description: it already has a cell map named words");
            double rim = 0;
            auto shape = map.FindMember("shape");
            if (shape != map.MemberEnd() && shape->value.IsObject() && number(shape->value, "height", 0) > 0)
                rim = number(shape->value, "border", 0) / number(shape->value, "height", 0);
            for (const Value& c : map["cells"].GetArray()) {
                if (!c.IsObject() || !c.HasMember("name") || !c["name"].IsString())
                    continue;
                const CellSize size { number(c, "w", 0), number(c, "h", 0), rim };
                _cells[mapName + "/" + c["name"].GetString()] = size;
                _cells.emplace(c["name"].GetString(), size);
            }
        }
    }

    Value* pack(const std::string& name)
    {
        for (Value& p : _doc["packs"].GetArray())
            if (p.IsObject() && p.HasMember("name") && p["name"].IsString() && name == p["name"].GetString())
                return &p;
        return nullptr;
    }

    static Value* animation(Value& pack, const std::string& name)
    {
        if (!pack.HasMember("animations") || !pack["animations"].IsArray())
            return nullptr;
        for (Value& a : pack["animations"].GetArray())
            if (a.IsObject() && a.HasMember("name") && a["name"].IsString() && name == a["name"].GetString())
                return &a;
        return nullptr;
    }

    static Value* initialOf(Value& anim, const std::string& part)
    {
        if (!anim.HasMember("initial") || !anim["initial"].IsObject())
            return nullptr;
        Value& initial = anim["initial"];
        auto found = initial.FindMember(part.c_str());
        return found != initial.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
    }

    static double number(const Value& state, const char* name, double fallback)
    {
        auto found = state.FindMember(name);
        return found != state.MemberEnd() && found->value.IsNumber() ? found->value.GetDouble() : fallback;
    }

    // The drawn size of a state's cell, scale included; zero when it shows no cell.
    CellSize boxOf(const Value& state) const
    {
        auto cell = state.FindMember("cell");
        if (cell == state.MemberEnd() || !cell->value.IsString())
            return {};
        auto size = _cells.find(cell->value.GetString());
        if (size == _cells.end())
            return {};
        return { size->second.w * std::fabs(number(state, "scaleX", 1)),
            size->second.h * std::fabs(number(state, "scaleY", 1)), size->second.rim };
    }

    void set(Value& object, const char* name, Value value)
    {
        auto found = object.FindMember(name);
        if (found != object.MemberEnd())
            found->value = value;
        else
            object.AddMember(Value(name, _a), value, _a);
    }

    void setCell(Value& state, const Label& label) { set(state, "cell", Value((std::string(kMapName) + "/" + label.key).c_str(), _a)); }

    // The animation an instance part plays, with its pack; null when there is none.
    Value* lookOf(const Value& part, Value** lookPack = nullptr)
    {
        const std::string target = part["instance"].GetString();
        const std::size_t slash = target.find('/');
        if (slash == std::string::npos)
            return nullptr;
        Value* targetPack = pack(target.substr(0, slash));
        if (lookPack != nullptr)
            *lookPack = targetPack;
        return targetPack != nullptr ? animation(*targetPack, target.substr(slash + 1)) : nullptr;
    }

    static bool isButton(const Value& look)
    {
        return look.HasMember("role") && look["role"].IsString() && std::string(look["role"].GetString()) == "button";
    }

    // The part's own scale where its pack first shows it.
    static CellSize ownScale(Value& ownPack, const std::string& partName)
    {
        if (ownPack.HasMember("animations") && ownPack["animations"].IsArray())
            for (Value& a : ownPack["animations"].GetArray())
                if (const Value* state = initialOf(a, partName))
                    return { std::fabs(number(*state, "scaleX", 1)), std::fabs(number(*state, "scaleY", 1)) };
        return { 1, 1 };
    }

    // Where a button look's word may go: the face, less the lower half a face the game writes on
    // (a price, a count) keeps for that.
    struct Room {
        CellSize face;
        double x = 0;
        double y = 0;
        double w = 0;
        double h = 0;
        bool written = false;
        bool inked = false;
        // How far above the face's centre the word's band stands, and how tall one line of it
        // may stand, in face heights.
        double rise = 0;
        double line = 0;
        // The least share of their height the letters' width keeps (1: never narrower than tall).
        double narrowest = 1;
    };

    // NOTE: a look may give its word's band, "wordRoom": {"w", "h", "rise", "line", "narrowest"}:
    // the shares of its face the word's letters may cover (the cell's padding may reach past them),
    // where the band stands above the face's centre, how tall one line of the word may grow and how
    // much narrower than tall its letters may be drawn. The map's footer needs it: seven faces
    // share the screen's width, the longest words of the three languages only reach a readable
    // size when their letters use the face, and the short ones stay the size of the others. Two
    // buttons side by side on a collection card need the narrower letters too.
    Room roomOf(Value& look) const
    {
        Room r;
        for (const char* name : { "normal", "_hit_area" }) {
            if (const Value* state = initialOf(look, name)) {
                r.face = boxOf(*state);
                r.x = number(*state, "x", 0);
                r.y = number(*state, "y", 0);
                if (r.face.w > 0)
                    break;
            }
        }
        for (const auto& m : look["initial"].GetObject()) {
            const std::string name = m.name.GetString();
            r.written = r.written || name.rfind("systemfont", 0) == 0 || name.rfind("num", 0) == 0;
        }
        r.w = 0.88 * r.face.w;
        r.h = (r.written ? 0.45 : 0.8) * r.face.h;
        r.rise = r.written ? 0.25 : 0;
        auto room = look.FindMember("wordRoom");
        if (room != look.MemberEnd() && room->value.IsObject()) {
            r.w = number(room->value, "w", 0.88) * r.face.w;
            r.h = number(room->value, "h", 0.8) * r.face.h;
            r.rise = number(room->value, "rise", 0);
            r.line = number(room->value, "line", 0) * r.face.h;
            r.narrowest = std::clamp(number(room->value, "narrowest", 1), 0.5, 1.0);
            r.inked = true;
        }
        return r;
    }

    // Height over width of the room a part's word gets on screen; zero for anything but a button.
    double roomAspect(const Value& part, Value& ownPack, const std::string& partName, bool* inked = nullptr)
    {
        if (!part.HasMember("instance") || !part["instance"].IsString())
            return 0;
        Value* look = lookOf(part);
        if (look == nullptr || !isButton(*look))
            return 0;
        const CellSize scale = ownScale(ownPack, partName);
        const Room room = roomOf(*look);
        if (room.w <= 0 || room.h <= 0 || scale.w < 1e-3)
            return 0;
        if (inked != nullptr)
            *inked = room.inked;
        // Letters drawn narrower: the cell stands as much less tall for its width.
        return room.h * scale.h * room.narrowest / (room.w * scale.w);
    }

    // A button: its animation copied with the word over the face, fitted into the face.
    // Measuring, it only notes where a button's word stands and how large, for rows to be evened
    // (see RowEvener); else it labels the part, the word held as its row asks.
    void labelInstance(Value& part, Value& ownPack, const std::string& partName, Label& label, bool measuring = false)
    {
        const std::string target = part["instance"].GetString();
        const std::size_t slash = target.find('/');
        if (slash == std::string::npos)
            return;
        const std::string packName = target.substr(0, slash);
        const std::string animName = target.substr(slash + 1);
        Value* targetPack = nullptr;
        Value* targetAnim = lookOf(part, &targetPack);
        if (targetAnim == nullptr)
            return;
        const CellSize own = ownScale(ownPack, partName);
        const double isx = own.w;
        const double isy = own.h;
        if (isx < 1e-3 || isy < 1e-3)
            return;
        double fx = 0;
        double fy = 0;
        double fit = 1;
        // Across, where the look lets the letters narrow to keep their height.
        double fitX = -1;
        const bool button = isButton(*targetAnim);
        Room room;
        if (button) {
            room = roomOf(*targetAnim);
            fx = room.x;
            fy = room.y;
            if (room.w > 0 && room.h > 0 && room.inked) {
                const double across = room.w * isx / (label.width - 2.0 * kPadding);
                fit = std::min({ 1.0, across / room.narrowest,
                    room.h * isy / (label.height - static_cast<double>(kPadding)) });
                if (room.line > 0)
                    fit = std::min(fit, room.line * isy / kLineHeight);
                fitX = std::min(fit, across);
            }
            else if (room.w > 0 && room.h > 0)
                fit = std::min({ 1.0, room.w * isx / label.width, room.h * isy / label.height });
            fy += room.face.h * room.rise;
        } else {
            // A dialog's content: the title goes along the top of the dialog's body. A part shown
            // without a body is a page or a piece inside another dialog, which carries the title.
            const Titled top = titlePlace(ownPack, partName, *targetPack, *targetAnim, label);
            if (!top.onBody)
                return;
            fit = top.fit;
            fx = (top.x - top.holderX) / isx;
            fy = (top.y - top.holderY) / isy;
        }

        if (measuring) {
            if (button && room.face.h > 0)
                _placed.push_back({ ownPack["name"].GetString(), partName, &label, fit / isy, room.face, room.x, room.y });
            return;
        }
        double hold = 1;
        for (const Placed& p : _placed)
            if (p.part == partName && p.pack == ownPack["name"].GetString())
                hold = p.hold;
        fit *= hold;
        if (fitX >= 0)
            fitX *= hold;
        label.shown = std::max(label.shown, fit);
        label.least = label.least > 0 ? std::min(label.least, fit) : fit;

        // One copy per button look; buttons of the same look share it, held alike.
        char scales[96];
        std::snprintf(scales, sizeof scales, "%.4f/%.4f/%.4f", isx, isy, hold);
        const std::string copyKey = target + "|" + label.key + "|" + scales;
        auto made = _copies.find(copyKey);
        std::string copyName;
        if (made != _copies.end()) {
            copyName = made->second;
        } else {
            copyName = animName + "__" + label.key;
            for (int n = 2; animation(*targetPack, copyName) != nullptr; ++n)
                copyName = animName + "__" + label.key + "_" + std::to_string(n);
            // Before the target's parts grow: the button may sit in the pack it plays.
            part["instance"].SetString((packName + "/" + copyName).c_str(), _a);
            addWordPart(*targetPack);
            Value copy(*targetAnim, _a);
            set(copy, "name", Value(copyName.c_str(), _a));
            Value word(rapidjson::kObjectType);
            setCell(word, label);
            set(word, "x", Value(fx));
            set(word, "y", Value(fy));
            set(word, "scaleX", Value((fitX < 0 ? fit : fitX) / isx));
            set(word, "scaleY", Value(fit / isy));
            set(copy["initial"], kWordPart, std::move(word));
            (*targetPack)["animations"].PushBack(copy, _a);
            _copies.emplace(copyKey, copyName);
            return;
        }
        part["instance"].SetString((packName + "/" + copyName).c_str(), _a);
    }

    struct Titled {
        double x = 0;
        double y = 0;
        double fit = 1;
        double holderX = 0;
        double holderY = 0;
        bool onBody = false;
    };

    struct Box {
        double x = 0;
        double y = 0;
        double w = 0;
        double h = 0;
        bool button = false;
    };

    static bool hidden(const Value& state)
    {
        return state.HasMember("hide") && state["hide"].IsBool() && state["hide"].GetBool();
    }

    // The drawn box of a part of an animation in the dialog's frame: a cell, or a button's face;
    // other instances (numbers, badges) are not measured. Zero size when it shows nothing known.
    Box partBox(Value& pack, const std::string& name, const Value& state, double ox, double oy, double sx, double sy)
    {
        if (number(state, "opacity", 255) <= 0)
            return {};
        const double px = ox + number(state, "x", 0) * sx;
        const double py = oy + number(state, "y", 0) * sy;
        const CellSize cell = boxOf(state);
        if (cell.w > 0)
            return { px, py, cell.w * std::fabs(sx), cell.h * std::fabs(sy) };
        if (!state.HasMember("instance") || !pack.HasMember("parts") || !pack["parts"].IsArray())
            return {};
        for (const Value& part : pack["parts"].GetArray()) {
            if (!part.IsObject() || !part.HasMember("name") || name != part["name"].GetString()
                || !part.HasMember("instance") || !part["instance"].IsString())
                continue;
            const std::string target = part["instance"].GetString();
            Value* look = target.find('/') == std::string::npos ? nullptr : lookOf(target);
            if (look == nullptr || !look->HasMember("initial") || !(*look)["initial"].IsObject())
                return {};
            const double isx = sx * number(state, "scaleX", 1);
            const double isy = sy * number(state, "scaleY", 1);
            if (!look->HasMember("role") || !(*look)["role"].IsString()
                || std::string((*look)["role"].GetString()) != "button") {
                // A row or a panel hung on the part: what its own cells cover.
                double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
                for (const auto& m : (*look)["initial"].GetObject()) {
                    if (!m.value.IsObject() || hidden(m.value) || number(m.value, "opacity", 255) <= 0)
                        continue;
                    const CellSize size = boxOf(m.value);
                    if (size.w <= 0)
                        continue;
                    const double cx = px + number(m.value, "x", 0) * isx;
                    const double cy = py + number(m.value, "y", 0) * isy;
                    x0 = std::min(x0, cx - size.w * std::fabs(isx) / 2);
                    x1 = std::max(x1, cx + size.w * std::fabs(isx) / 2);
                    y0 = std::min(y0, cy - size.h * std::fabs(isy) / 2);
                    y1 = std::max(y1, cy + size.h * std::fabs(isy) / 2);
                }
                if (x1 <= x0)
                    return {};
                return { (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0 };
            }
            // An invisible face is a touch area over something else.
            const Value* face = initialOf(*look, "normal");
            const CellSize size = face != nullptr && number(*face, "opacity", 255) > 0 ? boxOf(*face) : CellSize {};
            if (size.w <= 0)
                return {};
            return { px + number(*face, "x", 0) * isx, py + number(*face, "y", 0) * isy, size.w * std::fabs(isx),
                size.h * std::fabs(isy), true };
        }
        return {};
    }

    Value* lookOf(const std::string& target)
    {
        const std::size_t slash = target.find('/');
        Value* p = pack(target.substr(0, slash));
        return p != nullptr ? animation(*p, target.substr(slash + 1)) : nullptr;
    }

    // Where a dialog's title stands: along the top of the "body" frame of the dialog that shows the
    // content part, a little inside, or on the content's title plate when it has one. A title keeps
    // off what the dialog and its content show there (the close button, a tab row, a character, a
    // list): it narrows, rises as far as the frame's rim or moves down rather than being drawn over them,
    // and a dialog with no room at all gets none.
    Titled titlePlace(
        Value& ownPack, const std::string& partName, Value& contentPack, Value& content, const Label& label)
    {
        Titled t;
        if (!ownPack.HasMember("animations") || !ownPack["animations"].IsArray())
            return t;
        // A content shown by several dialogs of the pack belongs to the one named after it.
        Value* named = nullptr;
        for (Value& a : ownPack["animations"].GetArray()) {
            const Value* state = initialOf(a, partName);
            if (state == nullptr || hidden(*state) || !a.HasMember("name") || !a["name"].IsString())
                continue;
            std::string dialog = a["name"].GetString();
            if (dialog.rfind("anm_", 0) == 0)
                dialog.erase(0, 4);
            if (partName.rfind(dialog, 0) == 0) {
                named = &a;
                break;
            }
        }
        for (Value& a : ownPack["animations"].GetArray()) {
            const Value* state = initialOf(a, partName);
            if (state == nullptr || hidden(*state) || (named != nullptr && named != &a))
                continue;
            t.holderX = number(*state, "x", 0);
            t.holderY = number(*state, "y", 0);
            const Value* body = initialOf(a, "body");
            const CellSize frame = body != nullptr ? boxOf(*body) : CellSize {};
            if (frame.h <= 0)
                return t;
            t.onBody = true;
            const double sx = number(*state, "scaleX", 1);
            const double sy = number(*state, "scaleY", 1);
            const double bodyX = number(*body, "x", 0);
            const double bodyY = number(*body, "y", 0);
            std::vector<Box> others;
            Box plate;
            auto gather
                = [&](Value& pack, const Value& initial, double ox, double oy, double gx, double gy, bool inContent) {
                      for (const auto& m : initial.GetObject()) {
                          const std::string name = m.name.GetString();
                          if (!m.value.IsObject() || hidden(m.value) || name == kWordPart
                              || (!inContent && (name == "body" || name.rfind("dlg_", 0) == 0)))
                              continue;
                          Box b = partBox(pack, name, m.value, ox, oy, gx, gy);
                          // A list's rows, seen or not: the scroll area's size hung from the list's anchor
                          // by its top left corner (or around the area itself without one).
                          const bool list = name.rfind("scroll_area", 0) == 0;
                          if (list) {
                              const CellSize cell = boxOf(m.value);
                              const double w = number(m.value, "sizeX", cell.w) * std::fabs(gx);
                              const double h = number(m.value, "sizeY", cell.h) * std::fabs(gy);
                              auto anchor = initial.FindMember("anc_list_item");
                              if (name == "scroll_area" && anchor != initial.MemberEnd() && anchor->value.IsObject())
                                  b = { ox + number(anchor->value, "x", 0) * gx + w / 2,
                                      oy + number(anchor->value, "y", 0) * gy - h / 2, w, h };
                              else
                                  b = { ox + number(m.value, "x", 0) * gx, oy + number(m.value, "y", 0) * gy, w, h };
                          }
                          // Text the game writes has no size here: a line across the body is kept clear.
                          if (name.find("systemfont") != std::string::npos && b.w <= 0)
                              b = { bodyX, oy + number(m.value, "y", 0) * gy, frame.w, 30 * std::fabs(gy) };
                          // A panel under the whole content is background, not something to keep off.
                          if (b.w <= 0 || (!list && b.w >= frame.w * 0.9 && b.h >= frame.h * 0.5))
                              continue;
                          auto cell = m.value.FindMember("cell");
                          if (inContent && plate.w <= 0 && cell != m.value.MemberEnd() && cell->value.IsString()
                              && std::string(cell->value.GetString()).rfind("panel_title", 0) == 0) {
                              plate = b;
                              continue;
                          }
                          others.push_back(b);
                      }
                  };
            gather(ownPack, a["initial"], 0, 0, 1, 1, false);
            if (content.HasMember("initial") && content["initial"].IsObject())
                gather(contentPack, content["initial"], t.holderX, t.holderY, sx, sy, true);

            const double w = label.width;
            const double h = label.height;
            if (plate.w > 0) {
                // Title plates of a kind stand one over the other; the word sits on the first.
                t.x = plate.x;
                t.y = plate.y;
                t.fit = std::min({ 1.0, 0.9 * plate.w / w, 0.9 * plate.h / h });
                return t;
            }
            const double top = bodyY + frame.h / 2;
            const double wanted = std::min(1.0, 0.8 * frame.w / w);
            // The frame's rim stretches with its height: a tall dialog's top rim is deep, and the
            // title's letters stay below it (with a little air), wherever the title is tried.
            const double inner = top - frame.h * frame.rim;
            const double highest = inner - (h / 2 - kPadding) * wanted - 4;
            const double first = std::min(top - std::min(60.0, frame.h * 0.15), highest);
            // The largest the title may be on a line at y, centred on the body: each part keeps it
            // either above or below it, or narrower than the gap beside it.
            auto fitAt = [&](double y) {
                double fit = wanted;
                for (const Box& b : others) {
                    const double apart = (std::fabs(b.y - y) * 2 - b.h) / h;
                    const double beside = 2 * (std::fabs(b.x - bodyX) - b.w / 2 - 6) / w;
                    fit = std::min(fit, std::max({ 0.0, apart, beside }));
                }
                return fit;
            };
            t.x = bodyX;
            t.y = first;
            t.fit = wanted;
            // From the usual place up to the frame's rim, then down.
            std::vector<double> lines;
            for (double y = first; y <= std::max(first, highest); y += 4)
                lines.push_back(y);
            for (double y = first - 4; y >= top - frame.h * 0.45; y -= 4)
                lines.push_back(y);
            double best = -1;
            for (double y : lines) {
                const double fit = fitAt(y);
                if (fit > best) {
                    best = fit;
                    t.y = y;
                    t.fit = fit;
                }
                if (fit >= wanted * 0.75)
                    break;
            }
            // A title beside buttons inside the frame (a help and a close button along the top)
            // stands level with them where it is drawn no smaller than on the line found and its
            // letters stay inside the frame's rim. It only rises to them: below, it would meet what
            // the content shows that is not measured here (numbers). A button on the frame's rim or
            // corner is not a line to keep.
            std::vector<double> levels;
            for (const Box& b : others)
                if (b.button && b.y > t.y && b.y < inner && (b.y - t.y) * 2 < b.h + h * t.fit)
                    levels.push_back(b.y);
            std::sort(levels.begin(), levels.end(),
                [&](double p, double q) { return std::fabs(p - t.y) < std::fabs(q - t.y); });
            for (double y : levels) {
                const double fit = fitAt(y);
                if (fit >= t.fit - 1e-6 && y + (h / 2 - kPadding) * fit <= inner) {
                    t.y = y;
                    t.fit = fit;
                    break;
                }
            }
            // Nowhere quite free: where it has the most room.
            t.onBody = t.fit >= 0.2;
            return t;
        }
        return t;
    }

    // A title: the word is its image, fitted into the box its cell had. A box may let its word be
    // drawn narrower than tall ("narrowest": the least share of its height its width keeps), for a
    // row of names too close together for letters of the height they need.
    void labelPlain(Value& ownPack, const std::string& partName, Label& label)
    {
        if (!ownPack.HasMember("animations") || !ownPack["animations"].IsArray())
            return;
        for (Value& a : ownPack["animations"].GetArray()) {
            Value* state = initialOf(a, partName);
            if (state == nullptr)
                continue;
            const CellSize box = boxOf(*state);
            const double narrowest = std::clamp(number(*state, "narrowest", 1), 0.5, 1.0);
            double fitX = 1;
            double fitY = 1;
            // A dot or a small mark only says where: the word keeps its own size there.
            if (box.w >= label.height && box.h >= label.height * 0.4) {
                fitY = std::min({ 1.0, 0.92 * box.w / (label.width * narrowest), 0.9 * box.h / label.height });
                fitX = std::min(fitY, 0.92 * box.w / label.width);
            }
            label.shown = std::max(label.shown, fitY);
            label.least = label.least > 0 ? std::min(label.least, fitY) : fitY;
            setCell(*state, label);
            set(*state, "scaleX", Value(fitX));
            set(*state, "scaleY", Value(fitY));
            state->RemoveMember("narrowest");
            state->RemoveMember("sizeX");
            state->RemoveMember("sizeY");
            if (a.HasMember("keys") && a["keys"].IsObject()) {
                auto keys = a["keys"].FindMember(partName.c_str());
                if (keys != a["keys"].MemberEnd() && keys->value.IsObject())
                    for (const char* animated : { "cell", "scaleX", "scaleY", "sizeX", "sizeY" })
                        keys->value.RemoveMember(animated);
            }
        }
    }

    // The labelled buttons any look of a pack shows side by side: faces of about one height, their
    // centres level, neither over the other. A button hidden at first counts too: the game shows
    // it in the same place.
    std::vector<SideBySide> sideBySide()
    {
        struct Shown {
            Placed* placed;
            double scale;
            double x, y, w, h;
        };
        std::vector<SideBySide> rows;
        std::set<std::string> packs;
        for (const Placed& p : _placed)
            packs.insert(p.pack);
        for (const std::string& name : packs) {
            Value* own = pack(name);
            if (own == nullptr || !own->HasMember("animations") || !(*own)["animations"].IsArray())
                continue;
            for (Value& a : (*own)["animations"].GetArray()) {
                std::vector<Shown> shown;
                for (Placed& p : _placed) {
                    const Value* state = p.pack == name ? initialOf(a, p.part) : nullptr;
                    if (state == nullptr)
                        continue;
                    const double sx = number(*state, "scaleX", 1);
                    const double sy = number(*state, "scaleY", 1);
                    shown.push_back({ &p, p.scale * std::fabs(sy), number(*state, "x", 0) + p.faceX * sx,
                        number(*state, "y", 0) + p.faceY * sy, p.face.w * std::fabs(sx), p.face.h * std::fabs(sy) });
                }
                for (std::size_t i = 0; i < shown.size(); ++i)
                    for (std::size_t j = i + 1; j < shown.size(); ++j) {
                        const Shown& p = shown[i];
                        const Shown& q = shown[j];
                        const double low = std::min(p.h, q.h);
                        if (p.placed->label == q.placed->label || low < std::max(p.h, q.h) * 0.75
                            || std::fabs(p.y - q.y) > low * 0.1 || std::fabs(p.x - q.x) < (p.w + q.w) / 2 * 0.9)
                            continue;
                        rows.push_back({ p.placed->label, p.scale, &p.placed->hold, q.placed->label, q.scale,
                            &q.placed->hold, name + "/" + a["name"].GetString(), p.placed->part, q.placed->part });
                    }
            }
        }
        return rows;
    }

    void addWordsMap(const std::string& image, const std::map<std::string, Label>& labels)
    {
        Value map(rapidjson::kObjectType);
        set(map, "name", Value(kMapName, _a));
        set(map, "image", Value(image.c_str(), _a));
        set(map, "wrap", Value(0));
        set(map, "filter", Value(1));
        Value cells(rapidjson::kArrayType);
        for (const auto& [key, label] : labels) {
            Value c(rapidjson::kObjectType);
            set(c, "name", Value(label.key.c_str(), _a));
            set(c, "x", Value(label.slot.x));
            set(c, "y", Value(label.slot.y));
            set(c, "w", Value(label.width));
            set(c, "h", Value(label.height));
            cells.PushBack(c, _a);
        }
        set(map, "cells", std::move(cells));
        _doc["cellMaps"].PushBack(map, _a);
    }

private:
    // The word's part in a pack: hidden in every look but the labelled copies.
    void addWordPart(Value& pack)
    {
        if (_worded.count(&pack))
            return;
        _worded.insert(&pack);
        Value part(rapidjson::kObjectType);
        set(part, "name", Value(kWordPart, _a));
        pack["parts"].PushBack(part, _a);
        for (Value& a : pack["animations"].GetArray()) {
            if (!a.HasMember("initial") || !a["initial"].IsObject())
                continue;
            Value hidden(rapidjson::kObjectType);
            set(hidden, "hide", Value(true));
            set(a["initial"], kWordPart, std::move(hidden));
        }
    }

    // A labelled button as its pack lays it out: the face's size and centre in the look's own
    // units, and the word's scale over the look's.
    struct Placed {
        std::string pack;
        std::string part;
        Label* label;
        double scale;
        CellSize face;
        double faceX;
        double faceY;
        // The share of its fitted size its row lets the word keep.
        double hold = 1;
    };

    rapidjson::Document& _doc;
    rapidjson::Document::AllocatorType& _a;
    std::vector<Placed> _placed;
    std::map<std::string, CellSize> _cells;
    std::map<std::string, std::string> _copies;
    std::set<const Value*> _worded;
};

} // namespace

const std::vector<std::string>& wordsLanguages()
{
    static const std::vector<std::string> languages { "en", "jp", "zhtw" };
    return languages;
}

bool addWords(const std::string& tableJson, const std::string& descriptionJson, const WordsOptions& options,
    WordsResult& out, std::string& error)
{
    try {
        Labeller labeller(tableJson, options);
        rapidjson::Document doc;
        doc.Parse(descriptionJson.c_str(), descriptionJson.size());
        if (doc.HasParseError())
            fail("description: JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": "
                + rapidjson::GetParseError_En(doc.GetParseError()));
        if (!doc.IsObject())
            fail("description: not an object");
        DescriptionEditor editor(doc);
        out.labelled.clear();
        out.uneven.clear();

        // First the parts, then the edits: copies appended to a pack are not walked again.
        struct Found {
            std::string pack;
            std::string part;
            Label* label;
        };
        std::vector<Found> found;
        for (Value& pack : doc["packs"].GetArray()) {
            if (!pack.IsObject() || !pack.HasMember("parts") || !pack["parts"].IsArray() || !pack.HasMember("name"))
                continue;
            for (Value& part : pack["parts"].GetArray()) {
                if (!part.IsObject() || !part.HasMember("name") || !part["name"].IsString())
                    continue;
                if (Label* label = labeller.labelFor(pack["name"].GetString(), part["name"].GetString())) {
                    found.push_back({ pack["name"].GetString(), part["name"].GetString(), label });
                    out.labelled.push_back(part["name"].GetString());
                }
            }
        }
        if (found.empty()) {
            out.description = descriptionJson;
            out.pictures.clear();
            return true;
        }
        for (const Found& f : found) {
            Value* pack = editor.pack(f.pack);
            for (Value& part : (*pack)["parts"].GetArray()) {
                if (!part.IsObject() || f.part != part["name"].GetString())
                    continue;
                bool inked = false;
                const double aspect = editor.roomAspect(part, *pack, f.part, &inked);
                f.label->aspect = f.label->aspect < 0 ? aspect : std::min(f.label->aspect, aspect);
                f.label->inked = f.label->inked || inked;
                break;
            }
        }
        FontFace font(options.fontFile);
        int width = kPageWidth;
        const int height = layOut(labeller.labels(), font, width);
        for (const Found& f : found) {
            Value* pack = editor.pack(f.pack);
            for (Value& part : (*pack)["parts"].GetArray())
                if (part.IsObject() && f.part == part["name"].GetString()) {
                    if (part.HasMember("instance") && part["instance"].IsString())
                        editor.labelInstance(part, *pack, f.part, *f.label, true);
                    break;
                }
        }
        RowEvener evener(labeller.labels(), font);
        const std::vector<SideBySide> rows = editor.sideBySide();
        evener.holdScales(rows);
        for (const Found& f : found) {
            Value* pack = editor.pack(f.pack);
            for (Value& part : (*pack)["parts"].GetArray()) {
                if (!part.IsObject() || f.part != part["name"].GetString())
                    continue;
                if (part.HasMember("instance") && part["instance"].IsString())
                    editor.labelInstance(part, *pack, f.part, *f.label);
                else
                    editor.labelPlain(*pack, f.part, *f.label);
                break;
            }
        }
        evener.holdGrowth(rows);
        out.uneven = evener.uneven(rows);
        editor.addWordsMap(options.project + "_words.png", labeller.labels());

        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        out.description.assign(buffer.GetString(), buffer.GetSize());
        out.pictures.clear();
        for (const std::string& language : wordsLanguages())
            out.pictures.push_back({ language, drawWords(labeller.labels(), language, width, height, font) });
        return true;
    } catch (const Failure& e) {
        error = e.what();
        return false;
    }
}

} // namespace arttool
