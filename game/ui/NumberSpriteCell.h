// NumberSpriteCell: shows a number with digit images by driving a player whose animation has one
// part per digit position (1 = ones). It draws nothing itself; it is a child of that player.
// Main thread only.
#pragma once

#include "engine/scene/CCNode.h"

#include <cstdint>
#include <string>

namespace anim {
class Player;
}

class NumberSpriteCell : public engine::Node {
public:
    // A row of the cell style table: digit cell map, front and back cell prefixes.
    struct CellStyle {
        const char* cellMap;
        const char* frontPrefix;
        const char* backPrefix; // empty: no back image
    };
    static const CellStyle& cellStyle(int index);

    static NumberSpriteCell* create(anim::Player* digitPlayer, const char* frontFormat, const char* backFormat);
    [[nodiscard]] bool initWithPlayer(anim::Player* digitPlayer, const char* frontFormat, const char* backFormat);

    void setNumber(int value);
    // Counts the shown value to `value`, one step a frame.
    void setNumberDeferred(int value);
    void showNumber(int value);
    void setVisible(bool visible) override;
    void restartAnime();
    void clearShaders();
    void update(float dt) override;

    int getTargetValue() const { return _targetValue; }
    int getShownValue() const { return _shownValue; }
    anim::Player* getDigitPlayer() const { return _digitPlayer; }
    anim::Player* getMinusPlayer() const { return _minusPlayer; }

    // The per-frame step of a count that is `diff` short of its target.
    static std::int64_t countStep(std::int64_t diff);

    // Set by the owner.
    int style = 0;
    int formatKind = 0; // 1: formats take the position; 0: the digit count, then the position
    int minDigits = 1;

    NumberSpriteCell(const NumberSpriteCell&) = delete;
    NumberSpriteCell& operator=(const NumberSpriteCell&) = delete;

protected:
    NumberSpriteCell() = default;
    ~NumberSpriteCell() override;

private:
    std::string makePartName(const std::string& format, int count, int position) const;
    bool setDigitPart(int position, int count, int digit, bool show);

    anim::Player* _digitPlayer = nullptr; // our parent: never retained
    anim::Player* _minusPlayer = nullptr;
    std::string _frontFormat;
    std::string _backFormat;
    int _targetValue = 0;
    int _shownValue = 0;
};
