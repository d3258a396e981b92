// The order in which a player's finger chooses a group toward a clear, on the boards played for
// their boss or for many pieces: a group that hits the boss, then the cells carried pieces fall
// into, a super piece, the pieces the missions still count, the biggest group. The weights stand
// in tap-order.txt beside this header, which the window walk reads too
// (scripts/window_walk/play.py): one rule for both, not two that drift.
#pragma once

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace testsupport {

struct TapOrder {
    int boss = 0;
    int carried = 0;
    int superPiece = 0;
    int mission = 0;
    int piece = 0;

    // A group's score: the one with the highest is touched.
    int score(bool hitsBoss, int carriedDown, bool isSuper, int missionPieces, int pieces) const
    {
        return (hitsBoss ? boss : 0) + carried * carriedDown + (isSuper ? superPiece : 0) + mission * missionPieces
            + piece * pieces;
    }
};

// The table as the file holds it ("name weight" lines, "#" comments); throws when the file cannot
// be read or a weight is missing, so that a walk never plays by a half-read rule.
inline TapOrder readTapOrder(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the tap order " + path);
    std::map<std::string, int> weights;
    std::string name;
    while (in >> name) {
        if (name.front() == '#') {
            std::getline(in, name);
            continue;
        }
        int weight = 0;
        if (!(in >> weight))
            throw std::runtime_error("the tap order " + path + " gives " + name + " no whole weight");
        weights[name] = weight;
    }
    const auto at = [&](const char* key) {
        const auto found = weights.find(key);
        if (found == weights.end())
            throw std::runtime_error(std::string("the tap order ") + path + " has no " + key);
        return found->second;
    };
    return { at("boss"), at("carried"), at("super"), at("mission"), at("piece") };
}

// The table of tap-order.txt, read once; the test program names the source tree (ZQ2_SOURCE_DIR).
inline const TapOrder& tapOrder()
{
    static const TapOrder order = readTapOrder(std::string(ZQ2_SOURCE_DIR) + "/tests/support/tap-order.txt");
    return order;
}

} // namespace testsupport
