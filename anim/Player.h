// The animation player: one animation of a registered project as a sprite node, with its part
// sprites, frame clock, user data, and the part access that screens use.
//
// Per engine frame, update():
//   pool recycle -> clock step (loops, sections, delay) -> user data of every frame passed
//   -> setFrame: decode the frame's part records -> part states, quads, colours, instance
//      children -> matrices of the changed parts -> play-end callback when the loops ran out.
// Thread note: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "anim/AbpFormat.h"
#include "engine/scene/CCSprite.h"

class AnimMenu;

namespace engine {
class Label;
class Texture2D;
} // namespace engine

namespace anim {

class AnimManager;
class CustomSprite;
class ResourceManager;
class ResourceSet;
struct AnimationEntry;
struct CellEntry;

struct UserData {
    const char* partName = "";
    std::int32_t frameNo = 0;
    std::int32_t flags = 0;
    std::int32_t integer = 0;
    std::int32_t rect[4] = {};
    std::int32_t point[2] = {};
    const char* str = nullptr;
    std::int32_t strSize = 0;
};

struct PartStateInfo {
    std::int32_t flags = 0;
    std::int32_t cellIndex = -1;
    float x = 0, y = 0;
    float z = 0, pivotX = 0, pivotY = 0, rotationX = 0, rotationY = 0, rotationZ = 0, scaleX = 1, scaleY = 1;
    std::int32_t opacity = 0;
    float sizeX = 0, sizeY = 0;
    float scaledSizeX = 0, scaledSizeY = 0;
    float uvMoveX = 0, uvMoveY = 0, uvRotation = 0, uvScaleX = 1, uvScaleY = 1, boundingRadius = 0;
    bool flipX = false, flipY = false, visible = false;
    std::int32_t partType = 0, boundsType = 0, alphaBlendType = 0;
    std::int32_t colorLabel = 0;
};

class Player : public engine::Sprite {
public:
    // An engine sprite with nothing of its own, made from a cell.
    class _Sprite : public engine::Sprite {
    public:
        static _Sprite* create();
    };

    struct InstanceParam {
        std::int32_t start = 0;
        std::int32_t end = 0;
        float speed = 1.0f;
        std::int32_t loopCount = 0;
        bool endless = false;
        bool reverse = false;
        bool pingPong = false;
        bool independent = false;
    };

    static constexpr int kMaxSlots = abp::kMaxParts;

    using ButtonCallback = std::function<void(CustomSprite*)>;

    static Player* create(ResourceManager* resman = nullptr);
    ~Player() override;

    // Slider track and tap sound of the buttons whose child player this is.
    virtual float getSliderValue() const { return _sliderValue; }
    virtual void setSliderValue(float value) { _sliderValue = value; }
    virtual int getTapSeId() const { return _tapSeId; }
    virtual void setTapSeId(int seId) { _tapSeId = seId; }

    void setResourceManager(ResourceManager* resman);
    bool setData(const std::string& dataKey);
    const std::string& getDataKey() const { return _currentDataKey; }
    ResourceSet* getResourceSet() const { return _currentRs; }
    const std::string& getPlayAnimeKey() const { return _currentAnimeKey; }

    // Playback.
    void play(const std::string& animeKey, int loop = 0, int startFrame = 0);
    void play(const std::string& packName, const std::string& animeName, int loop, int startFrame);
    void replay(int loop = 0);
    void playSection(
        const std::string& animeKey, int start, int end, int loop = 0, bool independent = false, bool reverse = false);
    void playSection(int start, int end, int loop = 0, bool independent = false, bool reverse = false);
    void playSectionByLabel(const std::string& animeKey, const std::string& startLabel, const std::string& endLabel,
        int loop = 0, bool independent = false, bool reverse = false);
    void playSectionByLabel(const std::string& startLabel, const std::string& endLabel, int loop = 0,
        bool independent = false, bool reverse = false);
    // The playback's pause, not the node's: entering and leaving the scene keep it as it is.
    void pause() override { _isPausing = true; }
    void resume() override { _isPausing = false; }
    void pauseAtFrame(int frame);
    void pauseAtLabel(const std::string& label);
    void resumeFromFrame(int frame);
    void stop();
    bool isPlaying() const { return _isPlaying; }
    bool isPausing() const { return _isPausing; }

    int getFrameNo() const;
    void setFrameNo(int frame) { _playingFrame = static_cast<float>(frame); }
    float getStep() const { return _step; }
    void setStep(float step) { _step = step; }
    int getLoop() const { return _loop; }
    void setLoop(int loop)
    {
        if (loop >= 0)
            _loop = loop;
    }
    void setLoopCount(int loop) { setLoop(loop); }
    int getLoopCount() const { return _loopCount; }
    void clearLoopCount() { _loopCount = 0; }
    bool isFrameSkipEnabled() const { return _frameSkipEnabled; }
    void setFrameSkipEnabled(bool enabled);
    void setEndFrame(int frame) { _endFrameOverWrite = frame; }
    void setStartDelay(float frames) { _startDelay = frames; }
    float getStartDelay() const { return _startDelay; }
    float getIndependentTime() const { return _independentTime; }
    void setIndependentTime(float t) { _independentTime = t; }

    int getMaxFrame() const;
    int getAnimeMaxFrame(const std::string& animeKey) const;
    bool hasAnime(const std::string& animeKey) const;
    std::string getPlayPackName() const;
    std::string getPlayAnimeName() const;
    int getPartCount() const;
    // Frame of a label of the current animation, -1 when missing.
    int getLabelFrame(const std::string& label) const;

    void setPlayEndCallback(const std::function<void(Player*)>& callback) { _playEndCallback = callback; }
    void callPlayEndCallback();
    void setUserDataCallback(const std::function<void(Player*, const UserData*)>& callback)
    {
        _userDataCallback = callback;
    }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void setGlobalZOrder(float z) override;
    void setOpacity(std::uint8_t opacity) override;

    // Frame application.
    void setFrame(int frameNo, float dt);
    void setPlayerColor(int r, int g, int b);
    void setContentScaleFlag(bool flag) { _contentScaleFlag = flag; }
    bool getContentScaleFlag() const { return _contentScaleFlag; }
    void checkUserData(int frameNo);

    // Parts.
    int indexOfPart(const std::string& name) const;
    CustomSprite* getPart(const std::string& name) const;
    CustomSprite* getPartByIndex(int index) const;
    CustomSprite* getFirstPartSprite() const { return getPartByIndex(0); }
    bool getPartState(PartStateInfo& out, const std::string& name, int frame = -1);
    // The part index shown in draw slot k (-1 before any frame).
    int getSlotPartIndex(int slot) const { return slot >= 0 && slot < kMaxSlots ? _partIndex[slot] : -1; }

    // Overrides (per draw slot).
    void setPartVisible(const std::string& name, int value);
    void setPartVisible(const std::string& name, bool visible) { setPartVisible(name, visible ? 1 : 0); }
    void resetPartVisible();
    void setPartCell(const std::string& partName, const std::string& cellMapName, const std::string& cellName);
    void setButtonPartsCell(const std::string& cellMapName, const std::string& cellName);
    void resetPartCell();
    // The size of the cell the animation itself shows on the part this frame, whatever cell an
    // override puts there; zero when the part shows none.
    engine::Size getPartOwnCellSize(const std::string& partName) const;
    void hidePartImage(const std::string& name);
    CustomSprite* hidePartImageAndGetPart(const std::string& name);
    void setPartPositionOffset(const std::string& name, float x, float y);
    void setPartPositionOffset(const std::string& name, const engine::Vec2& offset);
    void setBaseOpacity(int opacity) { _baseOpacity = opacity; }
    int getBaseOpacity() const { return _baseOpacity; }
    void setInheritedRotation(float x, float y, float z);

    // Nodes on parts.
    void addChildToPart(const std::string& name, engine::Node* node, int zOrder);
    void addChildToPart(const std::string& name, engine::Node* node, int zOrder, const std::string& childName);
    void removeAllPartChildren(const std::string& name);
    void removePartChildByName(const std::string& name, const std::string& childName);

    // Part players.
    Player* getPartPlayer(const std::string& name);
    Player* getPartPlayer(const std::string& name, float time);
    Player* replayPartPlayer(const std::string& name, int loopCount);
    Player* playPartSection(const std::string& name, const std::string& animeKey, int start, int end, int loopCount,
        bool independent, bool reverse);
    Player* pausePartPlayer(const std::string& name);
    Player* pausePartPlayerAtFrame(const std::string& name, int frame);
    Player* pausePartAtFrame(const std::string& name, int frame) { return pausePartPlayerAtFrame(name, frame); }
    Player* pausePartPlayerAtLabel(const std::string& name, const std::string& label);
    Player* setPartPlayerFrame(const std::string& name, int frame);
    Player* setPartPlayerEndCallback(const std::string& name, const std::function<void(Player*)>& callback);

    // Textures and cells.
    void replaceCellMapTexture(const std::string& cellMapName, engine::Texture2D* texture);
    void replaceCellMapTextureAll(const std::string& cellMapName, engine::Texture2D* texture);
    static const CellEntry* findCell(
        const std::string& dataKey, const std::string& cellMapName, const std::string& cellName);
    static _Sprite* createSpriteFromCell(const std::string& dataKey, const std::string& cellMapName,
        const std::string& cellName, bool divideByContentScale);
    _Sprite* createSpriteFromCell(const std::string& cellMapName, const std::string& cellName);
    engine::Size getCanvasSize() const;

    // After the app returned to the foreground: every part builds a fresh program state.
    void clearPartShaders();

    // Buttons.
    CustomSprite* makeButton(const std::string& name, const ButtonCallback& tapCallback, bool swallowTouches = true,
        bool oneShot = false, const ButtonCallback& pressCallback = nullptr,
        const ButtonCallback& releaseCallback = nullptr);
    void setButtonEnabled(const std::string& name, bool enabled);
    CustomSprite* setButtonEnabledAndShow(const std::string& name, bool enabled);
    void makeCheckButton(const std::string& onPartName, const std::string& offPartName, bool isOn,
        const std::function<void(bool)>& callback, bool swallowTouches = true, bool oneShot = false);
    CustomSprite* makeSlider(const std::string& partName, const std::string& knobPartName, float width, float rate,
        const std::function<void(float, bool)>& callback);
    CustomSprite* makeSliderWithButton(
        const std::string& partName, const std::function<void(float, bool)>& callback, float rate);
    AnimMenu* getMenu() const { return _menu; }
    void removeButtonsExceptTouched();
    void removeAllButtons();

    // Labels and badges.
    engine::Label* setPartLabel(const std::string& name, const std::string& text, const engine::Color3B& color,
        int hAlign, int vAlign, float fontSize);
    engine::Label* setPartLabelWithFont(const std::string& name, const std::string& text, const std::string& fontFile,
        const engine::Color3B& color, int hAlign, int vAlign, const std::string& childName, float fontSize);
    engine::Label* setBadgeText(int count, const engine::Color3B& color);
    void setPartBadgeNumber(const std::string& name, int count, const engine::Color3B& color, bool visible);

    // Every effect of the current animation starts again with a fresh seed.
    void restartEffects();

    bool init() override;

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

protected:
    Player();

private:
    void playEntry(const AnimationEntry* entry, const std::string& key, int loop, int startFrame);
    void switchAnimation(const AnimationEntry* entry, const std::string& key);
    void resetClock(int loop, float clock, float independentTime);
    void allocParts(int partCount);
    void setupParts();
    void updateFrame(float dt);
    void updateDrivenFrame(float dt);
    // False when a callback started or stopped a play (the walk then ends).
    bool fireUserData(int frameNo);
    int slotOf(int partIndex) const;
    bool isAncestorAnime(const std::string& animeKey) const;
    void applyEffects(int partCount, int frameNo, float dt);
    void applyInstance(CustomSprite* sprite, const abp::PartValues& v, int stateOpacity, int frameNo, float dt);

    ResourceManager* _resman = nullptr;
    ResourceSet* _currentRs = nullptr;
    std::string _currentDataKey;
    const AnimationEntry* _currentAnimeRef = nullptr;
    std::string _currentAnimeKey;
    std::vector<CustomSprite*> _parts;
    AnimManager* _spritePool = nullptr;

    bool _frameSkipEnabled = true;
    float _playingFrame = 0;
    float _step = 1.0f;
    std::int32_t _loop = 0;
    std::int32_t _loopCount = 0;
    bool _isPlaying = false;
    bool _isPausing = false;
    bool _isPlayFirstUserdataCheck = false;
    bool _skipEffectUpdate = false;
    std::int32_t _prevDrawFrameNo = -1;
    std::int32_t _fps = 0;
    std::int32_t _startFrameOverWrite = -1;
    std::int32_t _endFrameOverWrite = -1;
    bool _instanceOverWrite = false;
    InstanceParam _instanceParam;
    // On an instance part the parent's clock sets the frame and says when the play ran out.
    bool _partDriven = false;
    bool _partPlayRanOut = false;
    float _independentTime = 0;
    std::int32_t _effectLoopCount = 0;
    float _startDelay = 0;
    std::function<void(Player*, const UserData*)> _userDataCallback;
    std::function<void(Player*)> _playEndCallback;
    // Counts plays and stops, so that a walk notices a callback that started or stopped one.
    std::uint32_t _playGeneration = 0;

    std::int32_t _partIndex[kMaxSlots];
    std::int32_t _partVisible[kMaxSlots];
    std::int32_t _partCell[kMaxSlots];
    // The cell the animation itself puts in each draw slot this frame, before any override.
    std::int32_t _partOwnCell[kMaxSlots];
    float _partOffsetX[kMaxSlots];
    float _partOffsetY[kMaxSlots];
    int _baseOpacity = 255;
    int _playerColor[3] = { 255, 255, 255 };
    float _inheritedRotation[3] = { 0, 0, 0 };
    bool _contentScaleFlag = true;
    bool _matrixFlipX = false;
    bool _matrixFlipY = false;
    std::map<std::string, engine::Texture2D*> _textureReplace; // retained
    UserData _userData;
    AnimMenu* _menu = nullptr; // a child node
    float _sliderValue = 0;
    std::int32_t _tapSeId = 1;
};

// Free forms of the statics above.
const CellEntry* findCell(const std::string& dataKey, const std::string& cellMapName, const std::string& cellName);
Player::_Sprite* createSpriteFromCell(
    const std::string& dataKey, const std::string& cellMapName, const std::string& cellName, bool divideByContentScale);

} // namespace anim
