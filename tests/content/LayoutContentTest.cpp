// Every dialog of our content reads as a finished screen. Each layout of each dialog of our layout
// projects (content/abp), and each list row or page on its canvas, is laid out as it stands once
// opened, both as it opens (before the game sets anything) and filled (every digit position of
// every counter shown, as 9,999,999 would be), and nothing may be drawn over another drawn part or
// outside the body, no digit over another, no number without a name or an icon beside it, no zero
// shown before the game sets a number, no body that shows only buttons, and no word may be a key or
// a stand-in. Words are the same cells in the three languages; where they stand on the built
// projects is the label check's.
#include "tests/content/ContentSupport.h"
#include "tests/support/TempDir.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {
namespace layoutcheck {

std::string layoutReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    bool empty() const { return w() <= 0 || h() <= 0; }
    Box united(const Box& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return { std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1) };
    }
    Box cut(const Box& o) const
    {
        return { std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1) };
    }
    // Edges a few points inside each other still read as side by side.
    bool overlaps(const Box& o, double slack) const
    {
        const Box c = cut(o);
        return c.w() > slack && c.h() > slack;
    }
    bool holds(const Box& o, double slack) const
    {
        return o.x0 >= x0 - slack && o.x1 <= x1 + slack && o.y0 >= y0 - slack && o.y1 <= y1 + slack;
    }
    double gapTo(const Box& o) const
    {
        const double dx = std::max({ 0.0, o.x0 - x1, x0 - o.x1 });
        const double dy = std::max({ 0.0, o.y0 - y1, y0 - o.y1 });
        return std::max(dx, dy);
    }
};

// What a dialog shows, flattened into its frame.
// Area: a list or page the game fills at run time (a scroll area or an anchor for one).
enum class Kind { Image, Word, Digit, Slot, Area };

struct Drawn {
    Kind kind;
    std::string path;   // parts from the dialog down, joined by '/'
    std::string number; // the counter a digit belongs to (its path)
    std::string button; // the button it is drawn on (its path), empty when none
    std::string digitPlace; // a digit's position, front and back alike
    bool shownAtOpen = true;
    Box box;
    // The width the game fits a text into, for a part that gives one.
    double fitWidth = 0;
    // A word's box too small for the words tool to fit the word into: the word keeps its own size.
    bool unfitted = false;
};

struct Transform {
    double ox = 0, oy = 0, sx = 1, sy = 1;
};

double numberIn(const rapidjson::Value& state, const char* name, double fallback)
{
    return state.IsObject() && state.HasMember(name) && state[name].IsNumber() ? state[name].GetDouble() : fallback;
}

// The value of one attribute at a frame: the keys when there are any (straight lines between them),
// else the initial state.
double attributeAt(const rapidjson::Value* keys, const rapidjson::Value& initial, const char* name, double fallback,
    int frame)
{
    const double base = numberIn(initial, name, fallback);
    if (keys == nullptr || !keys->HasMember(name) || !(*keys)[name].IsArray() || (*keys)[name].Empty())
        return base;
    const auto& list = (*keys)[name].GetArray();
    double before = list[0][1].IsNumber() ? list[0][1].GetDouble() : base;
    double beforeAt = list[0][0].GetDouble();
    if (frame <= beforeAt)
        return before;
    for (const auto& k : list) {
        const double at = k[0].GetDouble();
        const double v = k[1].IsNumber() ? k[1].GetDouble() : before;
        if (at >= frame) {
            if (at == beforeAt)
                return v;
            return before + (v - before) * (frame - beforeAt) / (at - beforeAt);
        }
        before = v;
        beforeAt = at;
    }
    return before;
}

bool hiddenAt(const rapidjson::Value* keys, const rapidjson::Value& initial, int frame)
{
    bool hidden = initial.IsObject() && initial.HasMember("hide") && initial["hide"].IsBool() && initial["hide"].GetBool();
    if (keys != nullptr && keys->HasMember("hide") && (*keys)["hide"].IsArray())
        for (const auto& k : (*keys)["hide"].GetArray())
            if (k[0].GetDouble() <= frame && k[1].IsBool())
                hidden = k[1].GetBool();
    return hidden;
}

// The parts the label table gives a word (a name also matches without its trailing number).
bool labelled(const std::string& part)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        rapidjson::Document table;
        table.Parse(layoutReadText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
        if (table.IsObject())
            for (const auto& m : table.GetObject())
                out.insert(m.name.GetString());
        return out;
    }();
    static const std::regex number("_[0-9]+$");
    return names.count(part) != 0 || names.count(std::regex_replace(part, number, "")) != 0;
}

bool isDigitCell(const std::string& cell) { return cell.rfind("ui_num/", 0) == 0; }

// A picture of words, one per language with the same cells (a caption the game picks a line of),
// is named "<name>_words.png" as the label tool names its own.
bool isWordsPicture(const std::string& image)
{
    static const std::string ending = "_words.png";
    return image.size() > ending.size() && image.compare(image.size() - ending.size(), ending.size(), ending) == 0;
}

// "ui_num_w_3digit_2" and "ui_num_b_3digit_2" are one position.
std::string digitPlaceOf(const std::string& part)
{
    static const std::regex side("_(w|b|b2)_");
    return std::regex_replace(part, side, "_");
}

// A counter laid out per digit count ("ui_num_w_%ddigit_%d") shows one count at a time: the count of
// a part, or 0 for one laid out per position only.
int digitCountOf(const std::string& part)
{
    static const std::regex counted("_([0-9]+)digit_[0-9]+");
    std::smatch m;
    return std::regex_search(part, m, counted) ? std::stoi(m[1]) : 0;
}

// Counters of several widths at one place are one counter the game picks a width of.
std::string counterFamily(const std::string& part)
{
    static const std::regex width("_[0-9]+digit_");
    return std::regex_replace(part, width, "_Ndigit_");
}

// The instance flag of a part that runs on its own clock rather than its parent's frame.
constexpr int kOwnClock = 8;

class Project {
public:
    explicit Project(const std::filesystem::path& file)
    {
        _doc.Parse(layoutReadText(file).c_str());
        if (!_doc.IsObject() || !_doc.HasMember("packs"))
            return;
        for (const auto& map : _doc["cellMaps"].GetArray()) {
            if (map.HasMember("image") && map["image"].IsString() && isWordsPicture(map["image"].GetString()))
                _wordMaps.insert(map["name"].GetString());
            for (const auto& c : map["cells"].GetArray())
                _cells[std::string(map["name"].GetString()) + "/" + c["name"].GetString()] = &c;
        }
        for (const auto& pack : _doc["packs"].GetArray())
            _packs[pack["name"].GetString()] = &pack;
    }
    bool readable() const { return _doc.IsObject() && _doc.HasMember("packs"); }
    const rapidjson::Value& packs() const { return _doc["packs"]; }

    // Everything an animation shows at a frame, its instances followed down.
    void collect(const rapidjson::Value& pack, const rapidjson::Value& anim, int frame, const Transform& t,
        const std::string& path, const std::string& number, const std::string& button, bool open,
        std::vector<Drawn>& out, int depth = 0, std::map<std::string, std::pair<double, double>>* origins = nullptr) const
    {
        if (depth > 8 || !anim.HasMember("initial"))
            return;
        const auto& initial = anim["initial"];
        const rapidjson::Value* keys = anim.HasMember("keys") ? &anim["keys"] : nullptr;
        // A counter laid out per digit count shows its widest count when filled.
        int widest = 0;
        for (const auto& m : initial.GetObject())
            if (m.value.HasMember("cell") && isDigitCell(m.value["cell"].GetString()))
                widest = std::max(widest, digitCountOf(m.name.GetString()));
        for (const auto& part : pack["parts"].GetArray()) {
            const std::string name = part["name"].GetString();
            if (!initial.HasMember(name.c_str()))
                continue;
            const rapidjson::Value& state = initial[name.c_str()];
            const rapidjson::Value* own = keys != nullptr && keys->HasMember(name.c_str()) ? &(*keys)[name.c_str()] : nullptr;
            const bool hidden = hiddenAt(own, state, frame);
            const double opacity = attributeAt(own, state, "opacity", 255, frame);
            const Transform here { t.ox + attributeAt(own, state, "x", 0, frame) * t.sx,
                t.oy + attributeAt(own, state, "y", 0, frame) * t.sy, t.sx * attributeAt(own, state, "scaleX", 1, frame),
                t.sy * attributeAt(own, state, "scaleY", 1, frame) };
            const std::string where = path.empty() ? name : path + "/" + name;
            const std::string cell = state.HasMember("cell") && state["cell"].IsString() ? state["cell"].GetString() : "";
            // A width the game fits a text into, shown or not: the part's own size, else its cell's
            // (the part's scale does not count). A plate drawn there is a plate, not only a width.
            if (name.find("dummy_systemfont") != std::string::npos
                && (cell.empty() || numberIn(state, "opacity", 255) <= 0)) {
                const auto fit = _cells.find(cell);
                Drawn width { Kind::Area, where, number, button, "", false, {} };
                width.fitWidth = numberIn(state, "sizeX", fit != _cells.end() ? (*fit->second)["w"].GetDouble() : 0);
                out.push_back(width);
            }
            const bool digit = isDigitCell(cell) && cell.find("comma") == std::string::npos && name.rfind("ui_num_", 0) == 0;
            if (digit) {
                // Filled: every position of the counter; only the widest count of a counted one.
                if (widest > 0 && digitCountOf(name) != widest)
                    continue;
                if (opacity <= 0)
                    continue;
                out.push_back({ Kind::Digit, where, number.empty() ? path : number, button, digitPlaceOf(where),
                    open && !hidden, boxOf(cell, state, here) });
                continue;
            }
            if (hidden || opacity <= 0)
                continue;
            if (part.HasMember("instance") && part["instance"].IsString()) {
                const std::string target = part["instance"].GetString();
                const auto slash = target.find('/');
                const auto found = _packs.find(target.substr(0, slash));
                if (slash == std::string::npos || found == _packs.end())
                    continue;
                const rapidjson::Value* look = nullptr;
                for (const auto& a : (*found->second)["animations"].GetArray())
                    if (target.substr(slash + 1) == a["name"].GetString())
                        look = &a;
                if (look == nullptr)
                    continue;
                const bool isButton = look->HasMember("role") && std::string((*look)["role"].GetString()) == "button";
                const int start = state.HasMember("instance") ? static_cast<int>(numberIn(state["instance"], "start", 0)) : 0;
                // A part on its own clock plays in once the window stands: it is read where it rests.
                const bool ownClock = state.HasMember("instance")
                    && (static_cast<int>(numberIn(state["instance"], "flags", 0)) & kOwnClock) != 0;
                const int rest = ownClock ? static_cast<int>(numberIn(state["instance"], "end", start)) : start;
                std::string counter = number;
                if (counter.empty() && target.rfind("num_", 0) == 0)
                    counter = where;
                if (origins != nullptr)
                    (*origins)[where] = { here.ox, here.oy };
                collect(*found->second, *look, isButton ? 0 : rest, here, where, counter,
                    button.empty() && isButton ? where : button, open, out, depth + 1, origins);
                continue;
            }
            if (!cell.empty()) {
                const Box b = boxOf(cell, state, here);
                if (!b.empty())
                    out.push_back({ name == "word_label" || labelled(name) || _wordMaps.count(cell.substr(0, cell.find('/')))
                                ? Kind::Word
                                : Kind::Image,
                        where, number, button, "", open, b });
                // The words tool fits a word into a box at least a word cell's height (64 points)
                // wide and four tenths of it tall; into anything smaller it draws the word at its
                // own size, which is more than the box.
                if (!b.empty() && name != "word_label" && labelled(name) && !_wordMaps.count(cell.substr(0, cell.find('/')))
                    && (b.w() < 64 || b.h() < 25.6))
                    out.back().unfitted = true;
                continue;
            }
            if (labelled(name)) {
                // The word the label table draws there, fitted into the part's box.
                const double w = std::max(numberIn(state, "sizeX", 0), 24.0) * std::fabs(here.sx);
                const double h = std::max(numberIn(state, "sizeY", 0), 24.0) * std::fabs(here.sy);
                out.push_back({ Kind::Word, where, number, button, "", open,
                    { here.ox - w / 2, here.oy - h / 2, here.ox + w / 2, here.oy + h / 2 } });
                continue;
            }
            if (name == "scroll_area" || name.rfind("anc_", 0) == 0) {
                // A list's view, centred on its part, where it is sized.
                const double w = numberIn(state, "sizeX", 0) * std::fabs(here.sx);
                const double h = numberIn(state, "sizeY", 0) * std::fabs(here.sy);
                Box view {};
                if (name == "scroll_area" && w > 0 && h > 0)
                    view = { here.ox - w / 2, here.oy - h / 2, here.ox + w / 2, here.oy + h / 2 };
                out.push_back({ Kind::Area, where, number, button, "", open, view });
                continue;
            }
            if (name.find("systemfont") != std::string::npos) {
                const double w = numberIn(state, "sizeX", 0) * std::fabs(here.sx);
                const double h = std::max(numberIn(state, "sizeY", 0), 24.0) * std::fabs(here.sy);
                out.push_back({ Kind::Slot, where, number, button, "", open,
                    { here.ox - w / 2, here.oy - h / 2, here.ox + w / 2, here.oy + h / 2 } });
            }
        }
    }

private:
    Box boxOf(const std::string& cell, const rapidjson::Value& state, const Transform& t) const
    {
        const auto found = _cells.find(cell);
        if (found == _cells.end())
            return {};
        const rapidjson::Value& c = *found->second;
        const double w = c["w"].GetDouble() * std::fabs(t.sx);
        const double h = c["h"].GetDouble() * std::fabs(t.sy);
        const double ax = 0.5 + numberIn(c, "pivotX", 0) + numberIn(state, "anchorX", 0);
        const double ay = 0.5 + numberIn(c, "pivotY", 0) + numberIn(state, "anchorY", 0);
        return { t.ox - w * ax, t.oy - h * ay, t.ox + w * (1 - ax), t.oy + h * (1 - ay) };
    }

    rapidjson::Document _doc;
    std::map<std::string, const rapidjson::Value*> _cells;
    std::set<std::string> _wordMaps;
    std::map<std::string, const rapidjson::Value*> _packs;
};

// One thing a person reads or touches on a dialog: a button, a counter, a word, a picture.
struct Element {
    enum Type { Button, Counter, Word, Picture } type;
    std::string path;
    Box box;
};

const char* typeName(Element::Type t)
{
    switch (t) {
    case Element::Button:
        return "button";
    case Element::Counter:
        return "number";
    case Element::Word:
        return "word";
    case Element::Picture:
        return "picture";
    }
    return "";
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lastOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Counters of one family, or stacked on one place, under one parent are one counter whose width
// or look the game picks.
bool alternatives(const Element& a, const Element& b)
{
    if (a.type != Element::Counter || b.type != Element::Counter || parentOf(a.path) != parentOf(b.path))
        return false;
    const Box both = a.box.cut(b.box);
    const double smaller = std::min(a.box.w() * a.box.h(), b.box.w() * b.box.h());
    return counterFamily(lastOf(a.path)) == counterFamily(lastOf(b.path))
        || (!both.empty() && both.w() * both.h() > smaller / 2);
}

// Pictures that say what the number drawn on them counts: a rank badge names the rank on it.
bool namingPlate(const std::string& path)
{
    static const std::regex plates("^(ui_badge_rank_[a-z_]*[0-9]+)$");
    return std::regex_match(lastOf(path), plates);
}

// Marks the game shows in a number's place while the number has no value (no record yet, a rank
// off the list): the mark and the number are never shown together.
bool standsInForNumber(const std::string& path)
{
    static const std::regex marks("^ui_txt_num_(empty|rank_out)(_[0-9]+)?$");
    return std::regex_match(lastOf(path), marks);
}

// Words or pictures of one parent drawn on the very same box (whether the board turns or stays:
// one word of two) are looks the game shows one of at a time.
bool sameSpot(const Element& a, const Element& b)
{
    const auto near = [](double p, double q) { return std::fabs(p - q) < 2; };
    return a.type == b.type && (a.type == Element::Word || a.type == Element::Picture)
        && parentOf(a.path) == parentOf(b.path) && near(a.box.x0, b.box.x0) && near(a.box.x1, b.box.x1)
        && near(a.box.y0, b.box.y0) && near(a.box.y1, b.box.y1);
}

struct Dialog {
    std::string project;
    std::string layout;
    Box body;
    std::vector<Drawn> drawn;
    // Where each instanced part of the dialog stands.
    std::map<std::string, std::pair<double, double>> origins;
    // A list row or page the game fills into a list: its canvas is its body.
    bool row = false;
};

// A stand-in mark and the number of its own layout it stands in for.
bool markAndItsNumber(const Element& a, const Element& b)
{
    auto pair = [](const Element& mark, const Element& number) {
        return mark.type == Element::Picture && standsInForNumber(mark.path) && number.type == Element::Counter
            && parentOf(mark.path) == parentOf(number.path);
    };
    return pair(a, b) || pair(b, a);
}

// Parts stacked on one place under one parent (tabs, a slot's gained and ungained looks, a score
// per rate) are looks the game shows one of at a time.
bool stackedLooks(const Dialog& d, const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    for (;;) {
        const std::size_t na = a.find('/', at);
        const std::size_t nb = b.find('/', at);
        const std::string ca = a.substr(0, na), cb = b.substr(0, nb);
        if (ca != cb) {
            const auto pa = d.origins.find(ca), pb = d.origins.find(cb);
            return pa != d.origins.end() && pb != d.origins.end() && std::fabs(pa->second.first - pb->second.first) < 2
                && std::fabs(pa->second.second - pb->second.second) < 2;
        }
        if (na == std::string::npos || nb == std::string::npos)
            return false;
        at = na + 1;
    }
}

// Every layout of a dialog (a window whose root shows a body frame) in every project of a folder.
std::vector<Dialog> builtDialogs(const std::filesystem::path& folder)
{
    std::vector<Dialog> dialogs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        const Project project(entry.path());
        if (!project.readable())
            continue;
        for (const auto& pack : project.packs().GetArray())
            for (const auto& anim : pack["animations"].GetArray()) {
                if (!anim.HasMember("role") || std::string(anim["role"].GetString()) != "window"
                    || !anim.HasMember("initial") || !anim["initial"].HasMember("body")
                    || !anim["initial"]["body"].HasMember("cell"))
                    continue;
                int opened = 0;
                if (anim.HasMember("labels"))
                    for (const auto& l : anim["labels"].GetArray())
                        if (std::string(l[0].GetString()) == "opened")
                            opened = l[1].GetInt();
                Dialog d { entry.path().stem().string(), std::string(pack["name"].GetString()) + "/" + anim["name"].GetString(),
                    {}, {}, {}, false };
                project.collect(pack, anim, opened, {}, "", "", "", true, d.drawn, 0, &d.origins);
                for (const Drawn& x : d.drawn)
                    if (x.path == "body")
                        d.body = x.box;
                dialogs.push_back(std::move(d));
            }
        // The rows and pages a list shows, each on its canvas (hung by its lower left corner).
        for (const auto& pack : project.packs().GetArray())
            for (const auto& anim : pack["animations"].GetArray()) {
                if (!anim.HasMember("canvas") || !anim["canvas"].IsArray() || anim["canvas"].Size() != 2
                    || !anim.HasMember("pivot") || !anim["pivot"].IsArray() || anim["pivot"].Size() != 2
                    || anim["pivot"][0].GetDouble() != 0 || anim["pivot"][1].GetDouble() != 0
                    || (anim.HasMember("role") && std::string(anim["role"].GetString()) == "window"))
                    continue;
                Dialog d { entry.path().stem().string(), std::string(pack["name"].GetString()) + "/" + anim["name"].GetString(),
                    { 0, 0, anim["canvas"][0].GetDouble(), anim["canvas"][1].GetDouble() }, {}, {}, true };
                project.collect(pack, anim, 0, {}, "", "", "", true, d.drawn, 0, &d.origins);
                dialogs.push_back(std::move(d));
            }
    }
    return dialogs;
}

std::vector<Element> elementsOf(const Dialog& d)
{
    std::map<std::string, Element> grouped;
    std::vector<Element> out;
    for (const Drawn& x : d.drawn) {
        if (x.path == "body" || x.kind == Kind::Slot || x.kind == Kind::Area)
            continue;
        if (!x.button.empty()) {
            // A button is its face and what is drawn on it.
            auto [it, fresh] = grouped.try_emplace(x.button, Element { Element::Button, x.button, {} });
            if (lastOf(x.path) == "normal" || lastOf(x.path) == "face")
                it->second.box = it->second.box.united(x.box);
            continue;
        }
        if (x.kind == Kind::Digit) {
            auto [it, fresh] = grouped.try_emplace(x.number, Element { Element::Counter, x.number, {} });
            it->second.box = it->second.box.united(x.box);
            continue;
        }
        out.push_back({ x.kind == Kind::Word ? Element::Word : Element::Picture, x.path, x.box });
    }
    for (auto& [path, e] : grouped) {
        if (e.type == Element::Button && e.box.empty())
            for (const Drawn& x : d.drawn)
                if (x.button == path && x.kind != Kind::Slot)
                    e.box = e.box.united(x.box);
        if (!e.box.empty())
            out.push_back(e);
    }
    return out;
}

// The least height of a digit, in design points: 9 pixels in the default window.
constexpr double kLeastDigitHeight = 18;

// Where the word naming a counter stands on its row: the nearest word there, before or after it;
// none within reach.
enum class WordSide { None, Before, After };

WordSide wordSideOf(const Element& counter, const std::vector<Element>& elements)
{
    double nearest = std::max(counter.box.h() * 1.5, 24.0);
    WordSide side = WordSide::None;
    for (const Element& w : elements) {
        const Box row = w.box.cut(counter.box);
        const double gap = counter.box.gapTo(w.box);
        if (w.type != Element::Word || row.h() < std::min(w.box.h(), counter.box.h()) / 2 || gap > nearest)
            continue;
        const bool before = w.box.x1 <= counter.box.x0 + 3;
        const bool after = w.box.x0 >= counter.box.x1 - 3;
        // Of two words as near, the one before names it: "Clovers 0 Coins" reads as clovers.
        if ((before || after) && (gap < nearest || before)) {
            side = before ? WordSide::Before : WordSide::After;
            nearest = gap;
        }
    }
    return side;
}

// The faults of one dialog layout, each naming its project, layout, part and language.
std::vector<std::string> faultsOf(const Dialog& d)
{
    std::vector<std::string> faults;
    auto fault = [&](const std::string& part, const std::string& what) {
        faults.push_back(d.project + " | " + d.layout + " | " + part + " | every language | " + what);
    };
    // Zeros before the game sets a number.
    std::set<std::string> zeroed;
    for (const Drawn& x : d.drawn)
        if (x.kind == Kind::Digit && x.shownAtOpen && zeroed.insert(x.number).second)
            fault(x.number, "shows digits before a number is set");
    // Digits of one counter drawn over each other.
    std::set<std::string> crowded;
    for (std::size_t i = 0; i < d.drawn.size(); ++i)
        for (std::size_t j = i + 1; j < d.drawn.size(); ++j) {
            const Drawn& a = d.drawn[i];
            const Drawn& b = d.drawn[j];
            if (a.kind == Kind::Digit && b.kind == Kind::Digit && a.number == b.number && a.digitPlace != b.digitPlace
                && a.box.overlaps(b.box, 2) && crowded.insert(a.number).second)
                fault(a.number, "digit cells drawn over each other");
        }
    // Digits a few points high read as specks in the default window (half the design size).
    std::set<std::string> tiny;
    for (const Drawn& x : d.drawn)
        if (x.kind == Kind::Digit && x.box.h() < kLeastDigitHeight && tiny.insert(x.number).second)
            fault(x.number, "digits drawn " + std::to_string(static_cast<int>(x.box.h())) + " points high");
    // A text fitted into a few points is drawn as specks; a word given a box too small for it is
    // drawn at its own size, past the box.
    for (const Drawn& x : d.drawn) {
        if (x.fitWidth > 0 && x.fitWidth < 40)
            fault(x.path, "text fitted into " + std::to_string(static_cast<int>(x.fitWidth)) + " points");
        if (x.unfitted)
            fault(x.path, "word box of " + std::to_string(static_cast<int>(x.box.w())) + " x "
                    + std::to_string(static_cast<int>(x.box.h())) + " points, too small to fit the word into");
    }
    const std::vector<Element> elements = elementsOf(d);
    // A body that shows one or two buttons and nothing else (no text, number, picture or list
    // beside its title) asks the player to answer a question it never puts. Three buttons and
    // more are a menu whose buttons say the choices.
    std::vector<std::string> answers;
    for (const Element& e : elements)
        if (e.type == Element::Button)
            answers.push_back(e.path);
    const bool says = std::any_of(d.drawn.begin(), d.drawn.end(),
        [](const Drawn& x) { return x.path != "body" && x.button.empty(); });
    if (!d.row && !answers.empty() && answers.size() <= 2 && !says) {
        std::sort(answers.begin(), answers.end());
        fault(answers.front(), "buttons only, no text in the body");
    }
    // A list area that draws its own frame (a ranking strip docked under the dialog) is a panel of
    // the dialog as its body is.
    std::vector<Box> panels { d.body };
    for (const Drawn& x : d.drawn)
        if (x.kind == Kind::Image && x.button.empty() && lastOf(x.path) == "scroll_area")
            panels.push_back(x.box);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const double area = e.box.w() * e.box.h();
        const bool onAPanel = std::any_of(panels.begin(), panels.end(), [&](const Box& panel) {
            const Box inside = e.box.cut(panel);
            return !inside.empty() && inside.w() * inside.h() >= area / 2;
        });
        if (!onAPanel)
            fault(e.path, std::string(typeName(e.type)) + " outside the body");
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& o = elements[j];
            // Words and numbers stand clear of everything, buttons of each other; a picture may
            // adorn a button.
            const bool reads = e.type == Element::Counter || e.type == Element::Word || o.type == Element::Counter
                || o.type == Element::Word || (e.type == Element::Button && o.type == Element::Button);
            if (!reads || alternatives(e, o) || markAndItsNumber(e, o) || stackedLooks(d, e.path, o.path) || sameSpot(e, o)
                || !e.box.overlaps(o.box, 3))
                continue;
            // A picture a word, number or button fully stands on is its background; a button may
            // carry a word or a number (a price) on its face.
            auto carries = [](const Element& under, const Element& over) {
                return (under.type == Element::Picture || (under.type == Element::Button && over.type != Element::Button))
                    && under.box.holds(over.box, 2);
            };
            if (carries(o, e) || carries(e, o))
                continue;
            fault(e.path, std::string(typeName(e.type)) + " drawn over " + typeName(o.type) + " " + o.path);
        }
        if (e.type != Element::Counter)
            continue;
        // A number says what it counts through a word, a text line or an icon close beside it.
        const double reach = std::max(e.box.h() * 1.5, 24.0);
        bool named = false;
        for (const Drawn& x : d.drawn) {
            if (x.kind == Kind::Digit || x.path == "body" || !x.button.empty())
                continue;
            const bool icon = x.kind == Kind::Image && (!x.box.holds(e.box, 2) || namingPlate(x.path));
            if ((x.kind == Kind::Word || x.kind == Kind::Slot || icon) && e.box.gapTo(x.box) <= reach)
                named = true;
        }
        if (!named)
            fault(e.path, "number with no name or icon beside it");
    }
    return faults;
}

// Words that are keys, empty, or stand-ins for a text that was never written.
bool placeholderWord(const std::string& text)
{
    static const std::regex key("^(LS_|ls_)?[A-Za-z0-9]+(_[A-Za-z0-9]+)+$");
    static const std::regex standIn("(^|\\W)(page [0-9]+|dummy|placeholder|lorem|todo|xxx|sample text)($|\\W)",
        std::regex::icase);
    return text.empty() || text == "-" || std::regex_search(text, key) || std::regex_search(text, standIn);
}

// Faults found in our content that a later change is to mend, one a line as the check names them
// (tests/content/layout_faults_known.txt; '#' starts a comment).
std::set<std::string> knownFaults()
{
    std::set<std::string> known;
    std::ifstream in(ZQ2_KNOWN_LAYOUT_FAULTS);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            known.insert(line);
    return known;
}

TEST(LayoutContent, NoDialogDrawsAPartOverAnotherOrOutsideItsBody)
{
    const std::vector<Dialog> dialogs = builtDialogs(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp");
    EXPECT_GT(dialogs.size(), 300u);
    const std::set<std::string> known = knownFaults();
    std::set<std::string> found;
    std::vector<std::string> fresh;
    for (const Dialog& d : dialogs)
        for (const std::string& f : faultsOf(d))
            if (found.insert(f).second && !known.count(f))
                fresh.push_back(f);
    std::string list;
    for (const std::string& f : fresh)
        list += "\n" + f;
    EXPECT_TRUE(fresh.empty()) << fresh.size() << " faults in " << dialogs.size() << " dialog layouts:" << list;
    std::string gone;
    for (const std::string& k : known)
        if (!found.count(k))
            gone += "\n" + k;
    EXPECT_TRUE(gone.empty()) << "listed as known in " << ZQ2_KNOWN_LAYOUT_FAULTS
                              << " but no longer found; strike them from the list:" << gone;
    std::cout << "[ layout   ] " << dialogs.size() << " dialog layouts, " << found.size() << " faults, " << known.size()
              << " known\n";
}

// The activity shop's list has its scroll bar right of its view (the bar's track is 20 points
// wide), which must stand inside the panel's rim: the panel's 2-pixel edge of 64, scaled with it.
TEST(LayoutContent, TheActivityShopsScrollBarStandsInsideItsFrame)
{
    const std::vector<Dialog> dialogs = builtDialogs(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp");
    int lists = 0;
    for (const Dialog& d : dialogs) {
        if (d.layout != "anm_dlg_qurokatu_main/dlg_qurokatu_main")
            continue;
        ASSERT_FALSE(d.body.empty());
        const double rimX = d.body.w() * 2 / 64, rimY = d.body.h() * 2 / 64;
        for (const Drawn& x : d.drawn) {
            if (x.kind != Kind::Area || lastOf(x.path) != "scroll_area" || x.box.empty())
                continue;
            ++lists;
            EXPECT_GE(x.box.x0, d.body.x0 + rimX) << x.path;
            EXPECT_LE(x.box.x1 + 20, d.body.x1 - rimX) << x.path << ": the scroll bar stands outside the frame";
            EXPECT_GE(x.box.y0, d.body.y0 + rimY) << x.path;
            EXPECT_LE(x.box.y1, d.body.y1 - rimY) << x.path;
        }
    }
    EXPECT_EQ(lists, 1);
}

// A stage's result, in every mode, names each of its numbers first and then shows it, as its
// score and best score read ("Clovers 0", "Coins 25"), each word whole inside the frame.
TEST(LayoutContent, AResultNamesEachNumberBeforeIt)
{
    const std::vector<Dialog> dialogs = builtDialogs(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp");
    std::set<std::string> modes;
    std::vector<std::string> faults;
    for (const Dialog& d : dialogs) {
        const std::string animation = lastOf(d.layout);
        if (d.project.rfind("ui_menu_stage_0", 0) != 0 || animation.rfind("anm_dlg_result", 0) != 0)
            continue;
        modes.insert(d.project + " " + animation);
        const std::vector<Element> elements = elementsOf(d);
        // A one-digit value stands where its ones digit does: its word (or icon) stays within
        // reach of it however wide the counter's room is.
        std::map<std::string, Box> ones;
        for (const Drawn& x : d.drawn)
            if (x.kind == Kind::Digit && x.button.empty() && lastOf(x.path).ends_with("_1")
                && digitCountOf(lastOf(x.path)) <= 1)
                ones[x.number] = ones[x.number].united(x.box);
        for (const Element& e : elements) {
            if (e.type == Element::Counter && wordSideOf(e, elements) == WordSide::After)
                faults.push_back(d.project + " | " + d.layout + " | " + e.path + " | its word after it");
            if (e.type == Element::Counter && ones.contains(e.path)) {
                const Box& digit = ones.at(e.path);
                const double reach = std::max(digit.h() * 1.5, 24.0);
                const bool named = std::any_of(elements.begin(), elements.end(),
                    [&](const Element& w) {
                        const bool icon = w.type == Element::Picture && !w.box.holds(digit, 0);
                        return (w.type == Element::Word || icon) && digit.gapTo(w.box) <= reach;
                    });
                if (!named)
                    faults.push_back(d.project + " | " + d.layout + " | " + e.path + " | a short value far from its word");
            }
            if (e.type == Element::Word && !d.body.holds(e.box, 0))
                faults.push_back(d.project + " | " + d.layout + " | " + e.path + " | word past the frame's edge");
        }
    }
    // The normal, trial and event results and those of the five event modes.
    EXPECT_GE(modes.size(), 9u);
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
}

// A small project: a dialog (a 512 x 320 body) whose one layout holds the parts a case lays out,
// with a button look, an icon sliding in from off the body, a no-record mark in a layout of its
// own, a 384 x 96 strip (a framed list area, or a plain plate) and three-digit counters (digits 28
// apart, or 14 in the tight one; hidden until set, or shown in the "shown" one).
std::string smallProject(const std::string& holderParts, const std::string& holderStates)
{
    auto digits = [](const char* anim, int step, bool hide) {
        std::string states;
        for (int p = 1; p <= 3; ++p)
            for (const char* side : { "b", "w" })
                states += std::string(states.empty() ? "" : ",") + "\"ui_num_" + side + "_" + std::to_string(p)
                    + "\":{\"cell\":\"ui_num/ui_num_28_" + side + "_0\",\"x\":" + std::to_string(-step * p)
                    + ",\"y\":-18,\"hide\":" + (hide ? "true" : "false") + "}";
        return std::string("{\"name\":\"") + anim + "\",\"fps\":30,\"frames\":2,\"initial\":{" + states + "}}";
    };
    std::string digitParts = "{\"name\":\"root\"}";
    for (int p = 1; p <= 3; ++p)
        digitParts += ",{\"name\":\"ui_num_b_" + std::to_string(p) + "\"},{\"name\":\"ui_num_w_" + std::to_string(p) + "\"}";
    return R"({"cellMaps":[
  {"name":"frame","cells":[{"name":"frame","x":0,"y":0,"w":64,"h":64}]},
  {"name":"button","cells":[{"name":"button","x":0,"y":0,"w":32,"h":32}]},
  {"name":"icon","cells":[{"name":"icon","x":0,"y":0,"w":32,"h":32}]},
  {"name":"caption","image":"case_words.png","cells":[{"name":"ui_txt_case","x":0,"y":0,"w":200,"h":36}]},
  {"name":"ui_num","cells":[{"name":"ui_num_28_w_0","x":0,"y":0,"w":28,"h":36},{"name":"ui_num_28_b_0","x":0,"y":36,"w":28,"h":36}]}],
 "packs":[
  {"name":"btn","parts":[{"name":"root"},{"name":"normal"}],"animations":[{"name":"std","role":"button","fps":30,"frames":10,
    "initial":{"normal":{"cell":"button/button","scaleX":5,"scaleY":1.9}}}]},
  {"name":"num_set_right","parts":[)" + digitParts + R"(],"animations":[)" + digits("num_3digit", 28, true) + ","
        + digits("num_tight", 14, true) + "," + digits("num_shown", 28, false) + R"(]},
  {"name":"empty","parts":[{"name":"root"},{"name":"ui_txt_num_empty_2"}],"animations":[{"name":"mark","fps":30,"frames":1,
    "initial":{"ui_txt_num_empty_2":{"cell":"icon/icon","x":0,"y":0}}}]},
  {"name":"strip","parts":[{"name":"root"},{"name":"scroll_area"},{"name":"plate"},{"name":"anc_list_item"}],"animations":[
    {"name":"scroll_area","fps":30,"frames":2,"initial":{"scroll_area":{"cell":"frame/frame","scaleX":6,"scaleY":1.5},
      "anc_list_item":{"x":-190,"y":45}}},
    {"name":"plate","fps":30,"frames":2,"initial":{"plate":{"cell":"frame/frame","scaleX":6,"scaleY":1.5}}}]},
  {"name":"slide","parts":[{"name":"root"},{"name":"icon"}],"animations":[{"name":"in","fps":30,"frames":10,
    "initial":{"icon":{"cell":"icon/icon","x":0,"y":0}},"keys":{"icon":{"x":[[0,400],[9,0]]}}}]},
  {"name":"holder","parts":[{"name":"root"})" + holderParts + R"(],"animations":[{"name":"holder","fps":30,"frames":1,
    "initial":{)" + holderStates + R"(}}]},
  {"name":"anm_dlg","parts":[{"name":"root"},{"name":"body"},{"name":"dlg_case","type":3,"instance":"holder/holder"}],
   "animations":[{"name":"dlg","role":"window","fps":30,"frames":15,"labels":[["opened",6]],
    "initial":{"body":{"cell":"frame/frame","scaleX":8,"scaleY":5},"dlg_case":{"instance":{"start":0,"end":0,"loop":0,"flags":1}}}}]}]})";
}

struct LayoutCase {
    const char* what;
    const char* parts;  // the holder's parts, each after a comma
    const char* states; // their states
    const char* fault;  // a piece of the one fault expected, empty for none
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.what;
}

class LayoutFaults : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(LayoutFaults, TheCheckNamesTheFaultOfASmallDialog)
{
    const LayoutCase& c = GetParam();
    // A folder of its own: other test runs on the machine build their cases at the same time.
    const testsupport::TempDir temp;
    const std::filesystem::path& folder = temp.path();
    std::ofstream(folder / "case_project.json") << smallProject(c.parts, c.states);
    const std::vector<Dialog> dialogs = builtDialogs(folder);
    ASSERT_EQ(dialogs.size(), 1u);
    const std::vector<std::string> faults = faultsOf(dialogs[0]);
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << list;
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << list;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << list;
    EXPECT_EQ(faults[0].rfind("case_project | anm_dlg/dlg | dlg_case/", 0), 0u) << list;
}

#define LAYOUT_NUMBER(name, anim) ",{\"name\":\"" name "\",\"type\":3,\"instance\":\"num_set_right/" anim "\"}"
#define LAYOUT_INSTANCE "{\"instance\":{\"start\":0,\"end\":1,\"loop\":0,\"flags\":1},"
INSTANTIATE_TEST_SUITE_P(LayoutContent, LayoutFaults,
    ::testing::Values(
        LayoutCase { "a counter with its icon", LAYOUT_NUMBER("num_coin", "num_3digit") ",{\"name\":\"icon\"}",
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":-30,\"y\":-18}", "" },
        LayoutCase { "digits closer than their cells", LAYOUT_NUMBER("num_coin", "num_tight") ",{\"name\":\"icon\"}",
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":0,\"y\":-18}",
            "digit cells drawn over each other" },
        LayoutCase { "zeros before the number is set", LAYOUT_NUMBER("num_coin", "num_shown") ",{\"name\":\"icon\"}",
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":-30,\"y\":-18}",
            "shows digits before a number is set" },
        LayoutCase { "digits too small to read", LAYOUT_NUMBER("num_coin", "num_3digit") ",{\"name\":\"icon\"}",
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0,\"scaleX\":0.4,\"scaleY\":0.4},"
            "\"icon\":{\"cell\":\"icon/icon\",\"x\":45,\"y\":-7}", "digits drawn 14 points high" },
        LayoutCase { "a counter alone", LAYOUT_NUMBER("num_coin", "num_3digit"),
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0}", "number with no name or icon beside it" },
        LayoutCase { "a counter on a rank badge", LAYOUT_NUMBER("num_rank", "num_3digit") ",{\"name\":\"ui_badge_rank_fes_10\"}",
            "\"num_rank\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"ui_badge_rank_fes_10\":{\"cell\":\"frame/frame\",\"x\":44,"
            "\"y\":-18,\"scaleX\":2}", "" },
        LayoutCase { "a counter on a plain plate", LAYOUT_NUMBER("num_rank", "num_3digit") ",{\"name\":\"plate\"}",
            "\"num_rank\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"plate\":{\"cell\":\"frame/frame\",\"x\":44,"
            "\"y\":-18,\"scaleX\":2}", "number with no name or icon beside it" },
        LayoutCase { "a counter half over a picture", LAYOUT_NUMBER("num_coin", "num_3digit") ",{\"name\":\"icon\"}",
            "\"num_coin\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":20,\"y\":-18}",
            "picture drawn over number" },
        LayoutCase { "a no-record mark in its number's place", LAYOUT_NUMBER("num_best", "num_3digit")
            ",{\"name\":\"icon\"},{\"name\":\"ui_txt_num_empty_2\"}",
            "\"num_best\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":-30,\"y\":-18},"
            "\"ui_txt_num_empty_2\":{\"cell\":\"icon/icon\",\"x\":60,\"y\":-18}", "" },
        LayoutCase { "a mark of another layout in a number's place", LAYOUT_NUMBER("num_best", "num_3digit")
            ",{\"name\":\"icon\"},{\"name\":\"row\",\"type\":3,\"instance\":\"empty/mark\"}",
            "\"num_best\":" LAYOUT_INSTANCE "\"x\":100,\"y\":0},\"icon\":{\"cell\":\"icon/icon\",\"x\":-30,\"y\":-18},"
            "\"row\":" LAYOUT_INSTANCE "\"x\":60,\"y\":-18}", "picture drawn over number" },
        LayoutCase { "a list strip with its own frame under the body",
            ",{\"name\":\"ranking\",\"type\":3,\"instance\":\"strip/scroll_area\"}",
            "\"ranking\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-230}", "" },
        LayoutCase { "a plain picture under the body",
            ",{\"name\":\"ranking\",\"type\":3,\"instance\":\"strip/plate\"}",
            "\"ranking\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-230}", "picture outside the body" },
        LayoutCase { "a picture sliding in on its own clock", ",{\"name\":\"row\",\"type\":3,\"instance\":\"slide/in\"}",
            "\"row\":{\"instance\":{\"start\":0,\"end\":9,\"loop\":1,\"flags\":8},\"x\":0,\"y\":0}", "" },
        LayoutCase { "a picture held where it starts sliding", ",{\"name\":\"row\",\"type\":3,\"instance\":\"slide/in\"}",
            "\"row\":{\"instance\":{\"start\":0,\"end\":9,\"loop\":1,\"flags\":1},\"x\":0,\"y\":0}",
            "picture outside the body" },
        LayoutCase { "a body of buttons only",
            ",{\"name\":\"button_ok\",\"type\":3,\"instance\":\"btn/std\"}",
            "\"button_ok\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-100}", "buttons only, no text in the body" },
        LayoutCase { "a button under its question",
            ",{\"name\":\"button_ok\",\"type\":3,\"instance\":\"btn/std\"},{\"name\":\"ui_systemfont_question\"}",
            "\"button_ok\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-100},\"ui_systemfont_question\":{\"x\":0,\"y\":40,\"sizeX\":300,\"sizeY\":40}",
            "" },
        LayoutCase { "a caption of a words picture clear of a button",
            ",{\"name\":\"button_ok\",\"type\":3,\"instance\":\"btn/std\"},{\"name\":\"ui_txt_case\"}",
            "\"button_ok\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-100},\"ui_txt_case\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":-30}",
            "" },
        LayoutCase { "a caption of a words picture over a button",
            ",{\"name\":\"button_ok\",\"type\":3,\"instance\":\"btn/std\"},{\"name\":\"ui_txt_case\"}",
            "\"button_ok\":" LAYOUT_INSTANCE "\"x\":0,\"y\":-100},\"ui_txt_case\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":-80}",
            "word drawn over button" },
        LayoutCase { "two words of one place, one shown at a time",
            ",{\"name\":\"ui_txt_case_a\"},{\"name\":\"ui_txt_case_b\"}",
            "\"ui_txt_case_a\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":0},"
            "\"ui_txt_case_b\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":0}",
            "" },
        LayoutCase { "a word half over another",
            ",{\"name\":\"ui_txt_case_a\"},{\"name\":\"ui_txt_case_b\"}",
            "\"ui_txt_case_a\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":0},"
            "\"ui_txt_case_b\":{\"cell\":\"caption/ui_txt_case\",\"x\":0,\"y\":20}",
            "word drawn over word" },
        LayoutCase { "a name fitted into a dot's width", ",{\"name\":\"ui_dummy_systemfont_1\"}",
            "\"ui_dummy_systemfont_1\":{\"cell\":\"icon/icon\",\"x\":0,\"y\":40,\"scaleX\":10,\"opacity\":0}",
            "text fitted into 32 points" },
        LayoutCase { "a name fitted into a width of its own", ",{\"name\":\"ui_dummy_systemfont_1\"}",
            "\"ui_dummy_systemfont_1\":{\"x\":0,\"y\":40,\"sizeX\":300,\"sizeY\":30}", "" },
        LayoutCase { "a word in a box too small to fit it", ",{\"name\":\"ui_txt_score\"}",
            "\"ui_txt_score\":{\"cell\":\"icon/icon\",\"x\":0,\"y\":40}", "too small to fit the word into" },
        LayoutCase { "a word in a box it fits", ",{\"name\":\"ui_txt_score\"}",
            "\"ui_txt_score\":{\"cell\":\"frame/frame\",\"x\":0,\"y\":40,\"scaleX\":2,\"scaleY\":0.5}", "" },
        LayoutCase { "a button off the body",
            ",{\"name\":\"button_ok\",\"type\":3,\"instance\":\"btn/std\"},{\"name\":\"ui_systemfont_question\"}",
            "\"button_ok\":" LAYOUT_INSTANCE "\"x\":300,\"y\":0},\"ui_systemfont_question\":{\"x\":0,\"y\":40,\"sizeX\":300,\"sizeY\":40}",
            "button outside the body" }),
    [](const ::testing::TestParamInfo<LayoutCase>& caseInfo) {
        std::string name;
        for (const char* p = caseInfo.param.what; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });
#undef LAYOUT_NUMBER
#undef LAYOUT_INSTANCE

// A list row is read as a dialog is, on its canvas: a row whose count has no word is named, one
// with its word beside the count is not, and a word hanging off the canvas is outside it.
TEST(LayoutContent, AListRowIsCheckedOnItsCanvas)
{
    struct RowCase {
        const char* what;
        const char* wordState; // the word's state, empty for none
        const char* fault;
    };
    const RowCase cases[] = {
        { "a count beside its word", R"("x":110,"y":42)", "" },
        { "a count alone", "", "number with no name or icon beside it" },
        { "a word off the canvas", R"("x":110,"y":110)", "word outside the body" },
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string word = std::string(c.wordState).empty() ? "" : ",{\"name\":\"ui_txt_price_coin\"}";
        const std::string wordState = std::string(c.wordState).empty()
            ? ""
            : std::string(",\"ui_txt_price_coin\":{\"cell\":\"dot/dot\",\"scaleX\":10,\"scaleY\":4,") + c.wordState + "}";
        const std::string project = R"({"cellMaps":[
  {"name":"dot","cells":[{"name":"dot","x":0,"y":0,"w":8,"h":8}]},
  {"name":"ui_num","cells":[{"name":"ui_num_28_w_0","x":0,"y":0,"w":28,"h":36}]}],
 "packs":[
  {"name":"num_set_right","parts":[{"name":"root"},{"name":"ui_num_w_1"},{"name":"ui_num_w_2"}],"animations":[
    {"name":"num_2digit","fps":30,"frames":2,"initial":{
      "ui_num_w_1":{"cell":"ui_num/ui_num_28_w_0","x":-28,"y":-18,"hide":true},
      "ui_num_w_2":{"cell":"ui_num/ui_num_28_w_0","x":-56,"y":-18,"hide":true}}}]},
  {"name":"set_row","parts":[{"name":"root"},{"name":"num_count","type":3,"instance":"num_set_right/num_2digit"})"
            + word + R"(],"animations":[{"name":"set_row","fps":30,"frames":1,"canvas":[300,100],"pivot":[0.0,0.0],
    "initial":{"num_count":{"instance":{"start":0,"end":1,"loop":0,"flags":1},"x":250,"y":60})"
            + wordState + "}}]}]}";
        const testsupport::TempDir temp;
        const std::filesystem::path& folder = temp.path();
        std::ofstream(folder / "row_project.json") << project;
        const std::vector<Dialog> rows = builtDialogs(folder);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].row);
        const std::vector<std::string> faults = faultsOf(rows[0]);
        std::string list;
        for (const std::string& f : faults)
            list += "\n  " + f;
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << list;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << list;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << list;
        EXPECT_EQ(faults[0].rfind("row_project | set_row/set_row | ", 0), 0u) << list;
    }
}

TEST(LayoutContent, NoWordOfOurContentIsAKeyOrAPlaceholder)
{
    rapidjson::Document table;
    table.Parse(layoutReadText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject()) << "content/labels.json";
    std::vector<std::string> faults;
    for (const auto& entry : table.GetObject()) {
        const std::string part = entry.name.GetString();
        if (part.rfind("//", 0) == 0 || !entry.value.IsObject())
            continue;
        for (const char* language : { "en", "jp", "zhtw" }) {
            if (!entry.value.HasMember(language))
                continue; // a key of the localized texts or a drawn sign
            const std::string word = entry.value[language].GetString();
            if (placeholderWord(word) || word == part)
                faults.push_back("labels | " + part + " | " + language + " | \"" + word + "\"");
        }
    }
    // The words drawn into our pictures (help pages, banners).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ZQ2_CONTENT_DIR) / "art")) {
        if (entry.path().extension() != ".json")
            continue;
        rapidjson::Document art;
        art.Parse(layoutReadText(entry.path()).c_str());
        // A picture's shapes, or the frames of a sheet each with its own.
        std::function<void(const rapidjson::Value&)> walk = [&](const rapidjson::Value& v) {
            if (v.IsArray())
                for (const auto& item : v.GetArray())
                    walk(item);
            if (!v.IsObject())
                return;
            if (v.HasMember("text") && v["text"].IsString()) {
                const std::string text = v["text"].GetString();
                if (text.size() > 1 && placeholderWord(text))
                    faults.push_back("art " + entry.path().filename().string() + " | text | en | \"" + text + "\"");
            }
            for (const auto& m : v.GetObject())
                walk(m.value);
        };
        walk(art);
    }
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " words are keys or stand-ins:" << list;
}

} // namespace layoutcheck
} // namespace

namespace {

// A window animation of a built project; null when the project, pack or animation is missing.
const rapidjson::Value* windowOf(rapidjson::Document& doc, const std::string& project, const std::string& pack,
    const std::string& animation)
{
    doc.Parse(layoutcheck::layoutReadText(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp" / (project + ".json")).c_str());
    if (!doc.IsObject() || !doc.HasMember("packs"))
        return nullptr;
    for (const auto& p : doc["packs"].GetArray())
        if (pack == p["name"].GetString())
            for (const auto& a : p["animations"].GetArray())
                if (animation == a["name"].GetString() && a.HasMember("initial"))
                    return &a;
    return nullptr;
}

std::string partLook(const rapidjson::Document& doc, const std::string& pack, const std::string& part)
{
    for (const auto& p : doc["packs"].GetArray())
        if (pack == p["name"].GetString())
            for (const auto& q : p["parts"].GetArray())
                if (part == q["name"].GetString() && q.HasMember("instance"))
                    return q["instance"].GetString();
    return "";
}

struct ListWindow {
    const char* project;
    const char* pack;
    const char* animation;
};

} // namespace

// The event lists read as the gift box does: the same frame for their body, wide enough inside its
// sides for the event rows (602 points), and the same close button standing in its top right corner.
TEST(LayoutContent, TheEventListsStandInTheGiftBoxsFrameAndClose)
{
    constexpr double kRowWidth = 602;
    // The frame cell's border, as a share of its 64-point cell.
    constexpr double kFrameBorder = 4.0 / 64.0;
    rapidjson::Document giftDoc;
    const rapidjson::Value* gift = windowOf(giftDoc, "ui_menu_giftlist", "anm_dlg_giftlist", "dlg_giftlist");
    ASSERT_NE(gift, nullptr);
    const std::string frame = (*gift)["initial"]["body"]["cell"].GetString();
    const std::string close = partLook(giftDoc, "anm_dlg_giftlist", "button_common_close2_1");
    ASSERT_FALSE(close.empty());
    for (const ListWindow& w : { ListWindow { "ui_arcade_out", "anm_dlg_ev_list", "dlg_ev_list" },
             ListWindow { "ui_event_revival", "anm_dlg_event_revival", "dlg_event_revival" } }) {
        SCOPED_TRACE(w.project);
        rapidjson::Document doc;
        const rapidjson::Value* window = windowOf(doc, w.project, w.pack, w.animation);
        ASSERT_NE(window, nullptr);
        const auto& initial = (*window)["initial"];
        ASSERT_TRUE(initial.HasMember("body") && initial["body"].HasMember("cell"));
        const auto& body = initial["body"];
        EXPECT_EQ(std::string(body["cell"].GetString()), frame) << "the body is not the lists' frame";
        const double sx = body.HasMember("scaleX") ? body["scaleX"].GetDouble() : 1;
        const double sy = body.HasMember("scaleY") ? body["scaleY"].GetDouble() : 1;
        EXPECT_LE(kRowWidth, 64 * sx * (1 - 2 * kFrameBorder)) << "a row reaches over the frame's sides";
        EXPECT_EQ(partLook(doc, w.pack, "button_common_close2_1"), close) << "not the gift box's close";
        ASSERT_TRUE(initial.HasMember("button_common_close2_1"));
        const auto& x = initial["button_common_close2_1"];
        const double cx = x["x"].GetDouble(), cy = x["y"].GetDouble();
        EXPECT_TRUE(cx > 0 && cx < 32 * sx - 32 * sx * kFrameBorder && cy > 0 && cy < 32 * sy - 32 * sy * kFrameBorder)
            << "the close stands at (" << cx << ", " << cy << "), not inside the frame's top right corner";
    }
}

namespace {
namespace layoutcheck {

// What lies inside a dialog's frame: its body less the frame's drawn border (4 of its 64 points)
// and a few points more, `clear` of the border's soft inner edge.
Box insideFrame(const Dialog& d, double clear = 8)
{
    constexpr double kFrameBorder = 4.0 / 64.0;
    const double bx = d.body.w() * kFrameBorder + clear, by = d.body.h() * kFrameBorder + clear;
    return { d.body.x0 + bx, d.body.y0 + by, d.body.x1 - bx, d.body.y1 - by };
}

// Every pause menu keeps its words and its volume knobs, at either end of their tracks, inside the
// frame's border, clear of its soft inner edge by a few points.
TEST(LayoutContent, APauseMenuKeepsItsWordsAndKnobsInsideTheFrame)
{
    const std::vector<Dialog> dialogs = builtDialogs(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp");
    int menus = 0;
    std::vector<std::string> faults;
    for (const Dialog& d : dialogs) {
        if (d.project.rfind("ui_pause_", 0) != 0)
            continue;
        const Box inside = insideFrame(d);
        std::map<std::string, Box> tracks;
        for (const Drawn& x : d.drawn)
            if (x.path.find("/slider_slider_") != std::string::npos && lastOf(x.path) == "track")
                tracks[parentOf(x.path)] = x.box;
        menus += tracks.empty() ? 0 : 1;
        for (const Drawn& x : d.drawn) {
            if (!x.shownAtOpen)
                continue;
            const auto track = tracks.find(x.path.substr(0, x.path.find("/slider_slider_") + 16));
            const bool knob = x.path.find("/slider_slider_") != std::string::npos && !x.button.empty()
                && track != tracks.end();
            if (x.kind != Kind::Word && !knob)
                continue;
            Box reach = x.box;
            if (knob)
                reach = reach.united({ x.box.x0 + track->second.w(), x.box.y0, x.box.x1 + track->second.w(), x.box.y1 });
            if (!inside.holds(reach, 0))
                faults.push_back(d.project + " | " + d.layout + " | " + x.path + " across " + std::to_string(reach.x0)
                    + ".." + std::to_string(reach.x1) + ", inside runs " + std::to_string(inside.x0) + ".."
                    + std::to_string(inside.x1));
        }
    }
    EXPECT_GE(menus, 5) << "every play mode's pause menu has its sliders";
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
}

// A stage's result, in every mode, keeps its close buttons whole inside the frame's border, not on
// its rim: the one beside its title, or the worded Close of a result that closes by that alone
// (the cleared dojo's, the craft's).
TEST(LayoutContent, AResultKeepsItsCloseButtonsInsideTheFrame)
{
    const std::vector<Dialog> dialogs = builtDialogs(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp");
    std::set<std::string> results;
    std::vector<std::string> faults;
    for (const Dialog& d : dialogs) {
        if (d.project.rfind("ui_menu_stage_0", 0) != 0 || lastOf(d.layout).rfind("anm_dlg_result", 0) != 0)
            continue;
        const Box inside = insideFrame(d, 4);
        for (const Element& e : elementsOf(d)) {
            const std::string name = lastOf(e.path);
            if (e.type != Element::Button
                || (name != "button_common_close_1" && name != "button_close" && name != "button_common_close2_1"))
                continue;
            results.insert(d.project + " " + d.layout);
            if (!inside.holds(e.box, 0))
                faults.push_back(d.project + " | " + d.layout + " | " + e.path + " across " + std::to_string(e.box.x0)
                    + ".." + std::to_string(e.box.x1) + " x " + std::to_string(e.box.y0) + ".."
                    + std::to_string(e.box.y1) + ", inside runs " + std::to_string(inside.x0) + ".."
                    + std::to_string(inside.x1) + " x " + std::to_string(inside.y0) + ".." + std::to_string(inside.y1));
        }
    }
    // The normal, trial and event results and those of the five event modes.
    EXPECT_GE(results.size(), 9u);
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
}

} // namespace layoutcheck
} // namespace

// A ranked friend's flag counts each stand by a flag of the look the map gives what they count
// (event flags, great flags, rainbow flags), not by a plain badge.
TEST(LayoutContent, ARankedFriendsFlagCountsStandByTheFlagsTheyCount)
{
    struct Icon {
        const char* project;
        const char* animation;
        const char* part;
        const char* look;
    };
    for (const Icon& icon : { Icon { "ui_menu_friendranking", "set_user_eventranking", "ui_icon_flag_event", "flag_ev" },
             Icon { "ui_menu_friendranking", "set_user_eventranking", "ui_icon_star_s_on_1", "flag_high" },
             Icon { "ui_menu_friendranking", "set_user_ranking", "ui_icon_star_s_on_2", "flag_rainbow" },
             Icon { "ui_menu_friendstage", "set_user_stagefriend", "ui_icon_star_s_on_1", "flag_high" } }) {
        SCOPED_TRACE(std::string(icon.project) + " " + icon.animation + " " + icon.part);
        rapidjson::Document doc;
        const rapidjson::Value* row = windowOf(doc, icon.project, "set_user_2", icon.animation);
        ASSERT_NE(row, nullptr);
        const auto& initial = (*row)["initial"];
        ASSERT_TRUE(initial.HasMember(icon.part) && initial[icon.part].HasMember("cell"));
        EXPECT_EQ(std::string(initial[icon.part]["cell"].GetString()),
            std::string("ui_stage_marks/ui_flag_result_") + icon.look);
    }
}
