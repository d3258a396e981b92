// The replay file of a stage play: the set-up (stage, seed, lotted characters, deck), the taps
// and, optionally, what the play must give. One statement per line; '#' starts a comment.
//
//   stage 5
//   seed 42
//   lotted 1 2 3 4
//   deck 1 2 3
//   tap 3 4            (left index, right index)
//   skill 451 3 2 2 3 1 1:0:4 999:0:0
//                      (kind, user's character, target left, right, count, success roll, then the
//                       step events type:subType:step the skill animation would send)
//   item 402 3 4       (item id, target left, right)
//   expect score 1234
//   expect moves 10    (moves used)
//   expect end 112
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ReplayFile {
    int stageId = 0;
    unsigned seed = 0;
    std::vector<int> lotted;
    std::vector<int> deck;
    std::vector<std::pair<int, int>> taps;
    // A skill or item used before the tap of index beforeTap (taps.size() at the end: after the
    // last tap).
    struct Use {
        std::size_t beforeTap = 0;
        bool skill = true;
        int id = 0;
        int quroId = 0;
        int left = 0;
        int right = 0;
        int count = 0;
        bool success = true;
        std::vector<std::array<int, 3>> steps;
    };
    std::vector<Use> uses;
    std::optional<int> expectScore;
    std::optional<int> expectMoves;
    std::optional<int> expectEnd;
};

// False with a one-line error naming the line for a bad statement.
[[nodiscard]] bool parseReplayFile(const std::string& text, ReplayFile& out, std::string& error);
std::string writeReplayFile(const ReplayFile& file);
