// The box under a deck slot: the character's name, its score in the current play context (the
// doubled displays and badge for a boosted character), a level-up button and a garden button.
// It follows the list window's status-view mode ("event_ChangeZqlstStsMode": 0 shown, 1 hidden).
#pragma once

#include "engine/scene/CCNode.h"
#include "game/ui/EventManager.h"

#include <array>

class NumberSpriteCell;
class Quro;

namespace anim {
class CustomSprite;
class Player;
} // namespace anim

namespace engine {
class Label;
} // namespace engine

class QuroStatusBox {
public:
    class StatusLvScore : public engine::Node {
    public:
        static StatusLvScore* create(anim::Player* box);
        [[nodiscard]] virtual bool initWithPlayer(anim::Player* box);
        // Shown: the current character again; hidden: emptied. The name base and score texts
        // of the box follow.
        void setVisible(bool visible) override;
        virtual void setQuro(Quro* piece);
        virtual void clear();
        virtual void setButtonsEnabled(bool enabled);
        Quro* getQuro() const { return _quro; }
        const std::string& getNameText() const;

    protected:
        StatusLvScore() = default;
        ~StatusLvScore() override = default;

    private:
        anim::Player* _box = nullptr;
        engine::Label* _name = nullptr;
        std::array<NumberSpriteCell*, 5> _numbers {};
        Quro* _quro = nullptr;
        std::array<anim::CustomSprite*, 3> _buttons {};
    };

    QuroStatusBox() = default;
    QuroStatusBox(const QuroStatusBox&) = delete;
    QuroStatusBox& operator=(const QuroStatusBox&) = delete;

    void setBox(anim::Player* box);
    // The current piece again, then the status-view mode.
    void refresh();
    void setQuro(Quro* piece);
    void clearQuro();
    StatusLvScore* getNode() const { return _node; }
    anim::Player* getBox() const { return _box; }

private:
    anim::Player* _box = nullptr;
    StatusLvScore* _node = nullptr;
    Quro* _quro = nullptr;
    EventManager _events;
};
