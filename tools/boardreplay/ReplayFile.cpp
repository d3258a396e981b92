/*
 * Converts between the text of a replay and a ReplayFile, one statement per line. The parser picks
 * a branch by the first word of a line and stores the values straight into the result, stopping at
 * the first bad statement. Skills and items are kept apart from the taps, so each carries the
 * number of taps read before it. The writer uses that number to put them back between the taps,
 * which keeps the order of play through a round trip.
 */
#include "tools/boardreplay/ReplayFile.h"

#include <charconv>
#include <sstream>

namespace {

// Whole numbers in the int range only; anything else is refused.
bool readInt(const std::string& word, long long low, long long high, long long& out)
{
    if (word.empty())
        return false;
    long long value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Trailing characters fail too: "12x" stops at the x, so ptr is not end. A number too large
    // for long long comes back as an error in ec. On failure out keeps its old value.
    if (ec != std::errc() || ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

// Fields without a statement keep what the caller passed in, and taps and uses are appended, so
// pass a fresh ReplayFile. After a failure out still holds what was read up to the bad statement.
// Text without statements succeeds.
bool parseReplayFile(const std::string& text, ReplayFile& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    constexpr long long kIntMax = 2147483647LL;
    while (std::getline(lines, line)) {
        // Blank and comment lines count as well, so the number in an error matches the line in the
        // text.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        long long a = 0;
        long long b = 0;
        const std::string& key = w[0];
        if (key == "stage") {
            if (w.size() != 2 || !readInt(w[1], 1, kIntMax, a))
                return fail("stage takes one positive number");
            out.stageId = static_cast<int>(a);
        } else if (key == "seed") {
            // The upper bound is the largest 32-bit unsigned value, beyond int, which is why
            // numbers are read as long long.
            if (w.size() != 2 || !readInt(w[1], 0, 4294967295LL, a))
                return fail("seed takes one number from 0 to 4294967295");
            out.seed = static_cast<unsigned>(a);
        } else if (key == "lotted" || key == "deck") {
            std::vector<int>& list = key == "lotted" ? out.lotted : out.deck;
            // A repeated statement replaces the earlier list instead of adding to it; the bare key
            // gives an empty list.
            list.clear();
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (!readInt(w[i], 1, kIntMax, a))
                    return fail("character ids are positive numbers");
                list.push_back(static_cast<int>(a));
            }
        } else if (key == "tap") {
            if (w.size() != 3 || !readInt(w[1], 0, 64, a) || !readInt(w[2], 0, 64, b))
                return fail("tap takes a left and a right index from 0 to 64");
            out.taps.emplace_back(static_cast<int>(a), static_cast<int>(b));
        } else if (key == "skill" || key == "item") {
            ReplayFile::Use use;
            // After two taps this is 2: the use comes before the tap of index 2, or after the last
            // tap if no other follows.
            use.beforeTap = out.taps.size();
            use.skill = key == "skill";
            long long v[6] = {};
            // A skill has six fixed numbers and then any number of steps; an item has exactly
            // three, so four words with its key.
            const std::size_t fixed = use.skill ? 6 : 3;
            if (w.size() < fixed + 1 || (!use.skill && w.size() != 4))
                return fail(use.skill ? "skill takes kind, character, left, right, count, success and steps"
                                      : "item takes an id, a left and a right index");
            const long long highs[6] = { kIntMax, kIntMax, 64, 64, kIntMax, 1 };
            const long long highsItem[3] = { kIntMax, 64, 64 };
            // Only a skill's count (i == 4) may be negative; the other numbers start at 0.
            for (std::size_t i = 0; i < fixed; ++i)
                if (!readInt(
                        w[i + 1], use.skill && i == 4 ? -kIntMax - 1 : 0, use.skill ? highs[i] : highsItem[i], v[i]))
                    return fail("a number is out of range");
            if (use.skill) {
                use.id = static_cast<int>(v[0]);
                use.quroId = static_cast<int>(v[1]);
                use.left = static_cast<int>(v[2]);
                use.right = static_cast<int>(v[3]);
                use.count = static_cast<int>(v[4]);
                use.success = v[5] != 0;
                for (std::size_t i = fixed + 1; i < w.size(); ++i) {
                    std::array<int, 3> step {};
                    std::istringstream parts(w[i]);
                    std::string part;
                    int n = 0;
                    // "1:0:4" fills the three places. "1:0" ends with n at 2 and is refused below,
                    // and "1::4" fails on its empty part. Testing n before the store keeps the
                    // index inside the array.
                    while (std::getline(parts, part, ':')) {
                        long long x = 0;
                        if (n >= 3 || !readInt(part, -kIntMax - 1, kIntMax, x))
                            return fail("a step is type:subType:step");
                        step[static_cast<std::size_t>(n++)] = static_cast<int>(x);
                    }
                    if (n != 3)
                        return fail("a step is type:subType:step");
                    use.steps.push_back(step);
                }
            } else {
                use.id = static_cast<int>(v[0]);
                use.left = static_cast<int>(v[1]);
                use.right = static_cast<int>(v[2]);
            }
            out.uses.push_back(std::move(use));
        } else if (key == "expect") {
            if (w.size() != 3 || !readInt(w[2], -kIntMax - 1, kIntMax, a))
                return fail("expect takes a name and a number");
            if (w[1] == "score")
                out.expectScore = static_cast<int>(a);
            else if (w[1] == "moves")
                out.expectMoves = static_cast<int>(a);
            else if (w[1] == "end")
                out.expectEnd = static_cast<int>(a);
            else
                return fail("expect knows score, moves and end");
        } else {
            return fail("unknown statement");
        }
    }
    return true;
}

// A stage that is not positive is left out, since the parser would refuse it. The lists are
// written even when empty, as a bare key that reads back as an empty list.
std::string writeReplayFile(const ReplayFile& file)
{
    std::ostringstream out;
    if (file.stageId > 0)
        out << "stage " << file.stageId << "\n";
    out << "seed " << file.seed << "\n";
    out << "lotted";
    for (int id : file.lotted)
        out << " " << id;
    out << "\ndeck";
    for (int id : file.deck)
        out << " " << id;
    out << "\n";
    // Writes the uses that belong before one tap, in their stored order. A use appears only if its
    // beforeTap lies between 0 and taps.size().
    auto writeUses = [&out, &file](std::size_t beforeTap) {
        for (const ReplayFile::Use& u : file.uses) {
            if (u.beforeTap != beforeTap)
                continue;
            if (u.skill) {
                out << "skill " << u.id << " " << u.quroId << " " << u.left << " " << u.right << " " << u.count << " "
                    << (u.success ? 1 : 0);
                for (const auto& s : u.steps)
                    out << " " << s[0] << ":" << s[1] << ":" << s[2];
                out << "\n";
            } else {
                out << "item " << u.id << " " << u.left << " " << u.right << "\n";
            }
        }
    };
    for (std::size_t i = 0; i < file.taps.size(); ++i) {
        writeUses(i);
        out << "tap " << file.taps[i].first << " " << file.taps[i].second << "\n";
    }
    // Uses after the last tap; without taps the loop writes nothing and this call writes those
    // with beforeTap 0.
    writeUses(file.taps.size());
    // The test is for presence, not value, so an expected 0 is written too.
    if (file.expectScore)
        out << "expect score " << *file.expectScore << "\n";
    if (file.expectMoves)
        out << "expect moves " << *file.expectMoves << "\n";
    if (file.expectEnd)
        out << "expect end " << *file.expectEnd << "\n";
    return out.str();
}
