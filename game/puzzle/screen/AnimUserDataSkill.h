// AnimUserDataSkill: what a skill animation's user data asks for at a frame: an animation to
// play, on the target piece or not, and how often. The text is lines of "key:value".
#pragma once

#include <string>

class AnimUserDataSkill {
public:
    virtual ~AnimUserDataSkill() = default;

    void reset();
    // Starts from the reset values; a later line of a key overrides an earlier one. True when
    // an animation name was read.
    bool parse(const std::string& text);

    std::string animeName;
    bool pos = true;
    int loop = 1;
};
