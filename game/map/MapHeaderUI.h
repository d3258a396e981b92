// The currency headers. MapHeaderMiniUI shows the rubies with their plus button and sale badge
// (the puzzle puts it over its offers); MapHeaderUI adds the coins, the clover and dinner-ticket
// marks, the other sale badges and plus buttons, and the animations of received currency and of
// a stage's rewards. Both redraw on the update events and post the plus-button events that the
// hosting window answers. MapHeaderFactory hands them to the UI framework's header seam.
//
// Main thread only.
#pragma once

#include "engine/scene/CCLayer.h"
#include "game/ui/EventManager.h"
#include "game/ui/UiFrameRoles.h"

#include <functional>
#include <map>
#include <string>

class NumberSpriteCell;
namespace anim {
class Player;
} // namespace anim

class MapHeaderMiniUI : public engine::Layer {
public:
    static constexpr int kRubyCap = 9999;
    static constexpr int kCoinCap = 99999999;

    static MapHeaderMiniUI* create();

    void update(float delta) override;
    bool init() override;
    [[nodiscard]] virtual bool initWithPlayer(anim::Player* headerPlayer);
    virtual std::string getHeaderAnimeName() const { return "menu_header/menu_header_ruby"; }

    // Plays a received-currency animation over the node, then the callback; at once when the
    // animation is missing.
    void playGetAnime(engine::Node* node, const char* name, const std::function<void()>& callback);

    // The values the counters show: held minus what the stage dialog's items hold back, capped.
    static int shownRuby();
    static int shownCoin();

    anim::Player* getPlayer() const { return player; }
    // The value last put on the ruby counter (also without a number project).
    int getRubyValue() const { return rubyValue; }
    bool arePlusButtonsEnabled() const { return plusButtonsEnabled; }

protected:
    MapHeaderMiniUI() = default;
    ~MapHeaderMiniUI() override = default;

    // A plus button that posts the event while the plus buttons are enabled.
    void makePlusButton(const char* part, const char* eventName);
    // The counter on the part, its own image hidden.
    NumberSpriteCell* makeCounter(const char* part, int value);
    // Keeps a currency counter current: the update event counts it again (a rise plays the sound
    // riseSe), the item-cancel event quietly. value and counter are members of this header.
    void followCurrency(const char* updateEvent, const char* cancelEvent, int (*shown)(), int riseSe, int& value,
        NumberSpriteCell*& counter);
    static void playSe(int id);
    // Moves the effect's coin and ruby onto the header's own icons of them.
    void placeOnOwnIcons(anim::Player* effect) const;
    // Sets a part's visibility only when it changes.
    void showPart(const char* part, bool visible);

    EventManager eventManager;
    anim::Player* player = nullptr;
    NumberSpriteCell* rubyCounter = nullptr;
    bool plusButtonsEnabled = true;
    int rubyValue = 0;
    // The visibility each per-frame part was given last.
    std::map<std::string, bool> shownParts;
};

class MapHeaderUI : public MapHeaderMiniUI {
public:
    static MapHeaderUI* create();
    static MapHeaderUI* createWithPlayer(anim::Player* headerPlayer);

    void update(float delta) override;
    [[nodiscard]] bool initWithPlayer(anim::Player* headerPlayer) override;
    std::string getHeaderAnimeName() const override { return "menu_header/menu_header"; }

    // The reward animations after a stage; the held-back coins and clovers apply when they end.
    void playGetRewardAnime(bool isClear);
    void playGetFestRewardAnime(bool isClear);

    int getCoinValue() const { return coinValue; }
    bool areDinnerTicketsShown() const { return dinnerTicketsShown; }
    anim::Player* getCloverEffect() const { return cloverEffect; }

protected:
    MapHeaderUI() = default;
    ~MapHeaderUI() override;

private:
    // A player of the project added to the header that plays the animation once and removes
    // itself after onEnd; without the animation onEnd runs at once.
    anim::Player* playOnHeader(const std::string& project, const std::string& dataKey, const std::string& anime,
        const std::function<void()>& onEnd);

    NumberSpriteCell* coinCounter = nullptr;
    anim::Player* cloverEffect = nullptr;
    bool dinnerTicketsShown = true;
    int coinValue = 0;
};

// The headers for the UI framework's header seam.
class MapHeaderFactory final : public uirole::MapHeaders {
public:
    // The full header on the player; without one, a full header on a player of its own.
    engine::Node* createMapHeader(anim::Player* headerPlayer) override;
    engine::Node* createMiniHeader() override { return MapHeaderMiniUI::create(); }
    // The one factory the app registers.
    static MapHeaderFactory& shared();
};
