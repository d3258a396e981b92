// The replay file of a stage play: the set-up (stage, seed, lotted characters, deck), the taps
// and, optionally, what the play must give. One statement per line; '#' starts a comment.
//
//   stage 5
//   seed 42
//   lotted 1 2 3 4
//   deck 1 2 3
//   tap 3 4            (left index, right index)
//   expect score 1234
//   expect moves 10    (moves used)
//   expect end 112
#pragma once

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
    std::optional<int> expectScore;
    std::optional<int> expectMoves;
    std::optional<int> expectEnd;
};

// False with a one-line error naming the line for a bad statement.
[[nodiscard]] bool parseReplayFile(const std::string& text, ReplayFile& out, std::string& error);
std::string writeReplayFile(const ReplayFile& file);
