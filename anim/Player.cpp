// The player: playback clock, frame application, user data and part access.
#include "anim/Player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "anim/AnimEffectRender.h"
#include "anim/AnimManager.h"
#include "anim/AnimMenu.h"
#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/math/CCMathBase.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCLabel.h"

namespace anim {

namespace {

constexpr std::uint32_t kGlZero = 0, kGlOne = 1, kGlSrcColor = 0x0300, kGlOneMinusSrcColor = 0x0301,
                        kGlSrcAlpha = 0x0302, kGlOneMinusSrcAlpha = 0x0303, kGlDstColor = 0x0306;

engine::BlendFunc blendFor(int type, bool colorBlend, bool premultiplied)
{
    if (colorBlend) {
        switch (type) {
        case 1:
            return { kGlDstColor, kGlOneMinusSrcAlpha };
        case 2:
            return { kGlSrcAlpha, kGlOne };
        case 3:
            return { kGlZero, kGlOneMinusSrcColor };
        default:
            return { kGlSrcAlpha, kGlOneMinusSrcAlpha };
        }
    }
    switch (type) {
    case 1:
        return premultiplied ? engine::BlendFunc { kGlDstColor, kGlOneMinusSrcAlpha }
                             : engine::BlendFunc { kGlZero, kGlSrcColor };
    case 2:
        return premultiplied ? engine::BlendFunc { kGlOne, kGlOne } : engine::BlendFunc { kGlSrcAlpha, kGlOne };
    case 3:
        return premultiplied ? engine::BlendFunc { kGlOneMinusSrcAlpha, kGlOneMinusSrcColor }
                             : engine::BlendFunc { kGlZero, kGlOneMinusSrcColor };
    default:
        return premultiplied ? engine::BlendFunc { kGlOne, kGlOneMinusSrcAlpha }
                             : engine::BlendFunc { kGlSrcAlpha, kGlOneMinusSrcAlpha };
    }
}

int colorLabelCode(const char* label)
{
    static const char* const kNames[] = { "Red", "Orange", "Yellow", "Green", "Blue", "Violet", "Gray" };
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(label, kNames[i]) == 0)
            return i + 1;
    return 0;
}

// A fresh effect seed: a process-wide counter plus the current time in whole seconds.
std::uint32_t nextEffectSeed()
{
    static std::uint32_t counter = 0;
    ++counter;
    const std::int64_t seconds = engine::Clock::getInstance()->systemMicroseconds() / 1000000;
    return counter + static_cast<std::uint32_t>(seconds);
}

int clampToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float radians(float degrees)
{
    return degrees * 3.14159265358979f / 180.0f;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Creation and data

Player::_Sprite* Player::_Sprite::create()
{
    auto* s = new _Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Player::Player()
{
    for (int k = 0; k < kMaxSlots; ++k) {
        _partIndex[k] = -1;
        _partVisible[k] = -1;
        _partCell[k] = -1;
        _partOwnCell[k] = -1;
        _partOffsetX[k] = 0;
        _partOffsetY[k] = 0;
    }
}

Player* Player::create(ResourceManager* resman)
{
    auto* player = new Player();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    player->setResourceManager(resman);
    player->_spritePool = AnimManager::getInstance();
    player->_spritePool->retain();
    player->scheduleUpdate();
    return player;
}

bool Player::init()
{
    return engine::Sprite::init();
}

// The node's enter and exit call the virtual resume() and pause(), which are the playback's here:
// without the node's own, the update scheduled at creation (paused, as the player was not yet in a
// scene) would never run.
void Player::onEnter()
{
    const bool pausing = _isPausing;
    engine::Sprite::onEnter();
    _isPausing = pausing;
    engine::Node::resume();
}

void Player::onExit()
{
    const bool pausing = _isPausing;
    engine::Sprite::onExit();
    _isPausing = pausing;
    engine::Node::pause();
}

Player::~Player()
{
    for (auto& [path, texture] : _textureReplace)
        texture->release();
    if (_currentRs != nullptr)
        _currentRs->release();
    if (_resman != nullptr)
        _resman->release();
    if (_spritePool != nullptr)
        _spritePool->release();
}

void Player::setResourceManager(ResourceManager* resman)
{
    if (resman == nullptr)
        resman = ResourceManager::getInstance();
    resman->retain();
    if (_resman != nullptr)
        _resman->release();
    _resman = resman;
}

bool Player::setData(const std::string& dataKey)
{
    _currentDataKey = dataKey;
    ResourceSet* set = _resman != nullptr ? _resman->getData(dataKey) : nullptr;
    if (set == nullptr) {
        // Once per file and run: every piece of a board would repeat it.
        static std::set<std::string> reported;
        if (!dataKey.empty() && reported.insert(dataKey).second)
            engine::log("Player: animation file not loaded: %s.abp", dataKey.c_str());
        return false;
    }
    if (set != _currentRs) {
        set->retain();
        if (_currentRs != nullptr)
            _currentRs->release();
        _currentRs = set;
        // The current animation's records and effect models belong to the previous set.
        _currentAnimeRef = nullptr;
        _currentAnimeKey.clear();
        for (CustomSprite* part : _parts)
            part->setEffectRender(nullptr);
    }
    return true;
}

// ------------------------------------------------------------------------------------------------
// Playing

void Player::switchAnimation(const AnimationEntry* entry, const std::string& key)
{
    if (entry == _currentAnimeRef)
        return;
    _currentAnimeRef = entry;
    _currentAnimeKey = key;
    allocParts(static_cast<int>(entry->pack->parts.size()));
    setupParts();
}

void Player::resetClock(int loop, float clock, float independentTime)
{
    if (clock <= -2)
        clock = -1;
    _playingFrame = clock;
    _step = 1.0f;
    _loop = loop;
    _loopCount = 0;
    _prevDrawFrameNo = -1;
    _isPlaying = true;
    _isPausing = false;
    _isPlayFirstUserdataCheck = true;
    _skipEffectUpdate = true;
    _fps = _currentAnimeRef->anime.fps;
    _startFrameOverWrite = -1;
    _endFrameOverWrite = -1;
    _instanceOverWrite = false;
    _partPlayRanOut = false;
    _independentTime = independentTime;
    ++_playGeneration;
}

void Player::playEntry(const AnimationEntry* entry, const std::string& key, int loop, int startFrame)
{
    switchAnimation(entry, key);
    resetClock(loop, static_cast<float>(startFrame), static_cast<float>(startFrame));
    setFrame(getFrameNo(), 0);
}

void Player::play(const std::string& animeKey, int loop, int startFrame)
{
    if (_currentRs == nullptr)
        return;
    const AnimationEntry* entry = _currentRs->findAnimation(animeKey);
    if (entry == nullptr)
        return;
    playEntry(entry, animeKey, loop, startFrame);
}

void Player::play(const std::string& packName, const std::string& animeName, int loop, int startFrame)
{
    play(packName + "/" + animeName, loop, startFrame);
}

void Player::replay(int loop)
{
    if (_currentAnimeRef == nullptr)
        return;
    playEntry(_currentAnimeRef, _currentAnimeKey, loop, 0);
}

void Player::playSection(const std::string& animeKey, int start, int end, int loop, bool independent, bool reverse)
{
    const AnimationEntry* entry = _currentRs != nullptr ? _currentRs->findAnimation(animeKey) : nullptr;
    if (entry == nullptr) {
        engine::log("Not found animation > anime=%s", animeKey.c_str());
        return;
    }
    switchAnimation(entry, animeKey);
    playSection(start, end, loop, independent, reverse);
}

void Player::playSection(int start, int end, int loop, bool independent, bool reverse)
{
    if (_currentAnimeRef == nullptr)
        return;
    resetClock(loop, static_cast<float>(reverse ? end : start), static_cast<float>(start));
    _instanceOverWrite = true;
    _instanceParam = InstanceParam { start, end, 1.0f, loop, loop == 0, reverse, false, independent };
    setFrame(getFrameNo(), 0);
}

void Player::playSectionByLabel(const std::string& animeKey, const std::string& startLabel, const std::string& endLabel,
    int loop, bool independent, bool reverse)
{
    const AnimationEntry* entry = _currentRs != nullptr ? _currentRs->findAnimation(animeKey) : nullptr;
    if (entry == nullptr) {
        engine::log("Not found animation > anime=%s", animeKey.c_str());
        return;
    }
    switchAnimation(entry, animeKey);
    playSectionByLabel(startLabel, endLabel, loop, independent, reverse);
}

void Player::playSectionByLabel(
    const std::string& startLabel, const std::string& endLabel, int loop, bool independent, bool reverse)
{
    const int start = getLabelFrame(startLabel);
    const int end = getLabelFrame(endLabel);
    if (start < 0 || end < 0)
        return;
    playSection(start, end, loop, independent, reverse);
}

void Player::pauseAtFrame(int frame)
{
    _isPausing = true;
    _playingFrame = static_cast<float>(frame);
    setFrame(frame, 0);
    _independentTime = static_cast<float>(frame);
}

void Player::pauseAtLabel(const std::string& label)
{
    pauseAtFrame(getLabelFrame(label));
}

void Player::resumeFromFrame(int frame)
{
    _independentTime = static_cast<float>(frame);
    _playingFrame = static_cast<float>(frame);
    setFrame(frame, 0);
    _isPausing = false;
}

void Player::stop()
{
    _isPlaying = false;
    ++_playGeneration;
}

int Player::getFrameNo() const
{
    return static_cast<int>(std::floor(_playingFrame));
}

void Player::setFrameSkipEnabled(bool enabled)
{
    _frameSkipEnabled = enabled;
    _playingFrame = std::floor(_playingFrame);
}

int Player::getMaxFrame() const
{
    return _currentAnimeRef != nullptr ? _currentAnimeRef->anime.frameCount : 0;
}

int Player::getAnimeMaxFrame(const std::string& animeKey) const
{
    const AnimationEntry* entry = _currentRs != nullptr ? _currentRs->findAnimation(animeKey) : nullptr;
    return entry != nullptr ? entry->anime.frameCount : 0;
}

bool Player::hasAnime(const std::string& animeKey) const
{
    return _currentRs != nullptr && _currentRs->findAnimation(animeKey) != nullptr;
}

std::string Player::getPlayPackName() const
{
    return _currentAnimeRef != nullptr ? _currentAnimeRef->packName : "";
}
std::string Player::getPlayAnimeName() const
{
    return _currentAnimeRef != nullptr ? _currentAnimeRef->animeName : "";
}
int Player::getPartCount() const
{
    return _currentAnimeRef != nullptr ? static_cast<int>(_currentAnimeRef->pack->parts.size()) : 0;
}

int Player::getLabelFrame(const std::string& label) const
{
    if (_currentAnimeRef == nullptr)
        return -1;
    return _currentRs->view().labelFrame(_currentAnimeRef->anime, label.c_str());
}

void Player::callPlayEndCallback()
{
    if (!_playEndCallback)
        return;
    const auto callback = _playEndCallback; // the callback may replace itself
    callback(this);
}

void Player::setGlobalZOrder(float z)
{
    if (z == _globalZOrder)
        return;
    engine::Sprite::setGlobalZOrder(z);
    for (engine::Node* child : _children)
        child->setGlobalZOrder(z);
}

void Player::setOpacity(std::uint8_t opacity)
{
    _baseOpacity = opacity;
    engine::Sprite::setOpacity(opacity);
}

void Player::setPlayerColor(int r, int g, int b)
{
    _playerColor[0] = r;
    _playerColor[1] = g;
    _playerColor[2] = b;
}

void Player::setInheritedRotation(float x, float y, float z)
{
    _inheritedRotation[0] = x;
    _inheritedRotation[1] = y;
    _inheritedRotation[2] = z;
}

// ------------------------------------------------------------------------------------------------
// The clock

void Player::update(float dt)
{
    retain(); // a callback may remove this player
    if (_spritePool != nullptr)
        _spritePool->recycle();
    updateFrame(dt);
    release();
}

bool Player::fireUserData(int frameNo)
{
    const std::uint32_t generation = _playGeneration;
    checkUserData(frameNo);
    return generation == _playGeneration;
}

void Player::updateFrame(float dt)
{
    if (_currentAnimeRef == nullptr || _currentRs == nullptr)
        return;
    const abp::AnimationRecord& anim = _currentAnimeRef->anime;
    int first, last;
    float step = _step;
    if (_instanceOverWrite) {
        first = _instanceParam.start;
        last = _instanceParam.end;
        if (_instanceParam.reverse)
            step = -step;
    } else {
        first = _startFrameOverWrite == -1 ? 0 : _startFrameOverWrite;
        last = (_endFrameOverWrite == -1 ? anim.frameCount : _endFrameOverWrite) - 1;
    }
    if (_partDriven) {
        updateDrivenFrame(dt);
        return;
    }
    if (!_isPlaying || _isPausing || (_loop != 0 && _loopCount >= _loop)) {
        const int frame = getFrameNo();
        if (!fireUserData(frame))
            return;
        setFrame(frame, dt);
        return;
    }
    const float t = _frameSkipEnabled ? dt : engine::Director::getInstance()->getAnimationInterval();
    const float elapsed = t * static_cast<float>(anim.fps);
    if (_startDelay > 0) {
        _startDelay -= elapsed;
        if (_startDelay > 0)
            return;
    }
    const float target = _playingFrame + elapsed * step;
    int k = getFrameNo();
    const float targetFloor = std::floor(target);
    const int n = clampToInt(targetFloor);
    const float fraction = target - targetFloor;
    if (_isPlayFirstUserdataCheck) {
        _isPlayFirstUserdataCheck = false;
        if (!fireUserData(k))
            return;
    }
    bool ended = false;
    if (step >= 0) {
        for (long long i = 0, count = static_cast<long long>(n) - k; i < count; ++i) {
            if (k < last) {
                ++k;
            } else {
                ++_loopCount;
                if (_loop != 0 && _loopCount >= _loop) {
                    ended = true;
                    break;
                }
                ++_effectLoopCount;
                k = first;
            }
            if (!fireUserData(k))
                return;
        }
    } else {
        for (long long i = 0, count = static_cast<long long>(k) - n; i < count; ++i) {
            if (k <= first) {
                ++_loopCount;
                if (_loop != 0 && _loopCount >= _loop) {
                    ended = true;
                    break;
                }
                ++_effectLoopCount;
                k = last;
            }
            --k;
            if (!fireUserData(k))
                return;
        }
    }
    _playingFrame = static_cast<float>(k) + fraction;
    setFrame(k, dt);
    if (ended) {
        _isPlaying = false;
        ++_playGeneration;
        callPlayEndCallback();
    }
}

// A second clock here would double the parent's steps or, below one frame per update, be set back
// to the parent's frame every time and never reach the end.
void Player::updateDrivenFrame(float dt)
{
    const int frame = getFrameNo();
    const bool first = _isPlayFirstUserdataCheck;
    _isPlayFirstUserdataCheck = false;
    if ((first || frame != _prevDrawFrameNo) && !fireUserData(frame))
        return;
    setFrame(frame, dt);
    if (_partPlayRanOut && _isPlaying && !_isPausing) {
        _partPlayRanOut = false;
        _isPlaying = false;
        ++_playGeneration;
        callPlayEndCallback();
    }
}

// ------------------------------------------------------------------------------------------------
// User data

void Player::checkUserData(int frameNo)
{
    if (_currentAnimeRef == nullptr || _currentRs == nullptr)
        return;
    const abp::ProjectView& pv = _currentRs->view();
    const std::uint8_t* p = pv.userData(_currentAnimeRef->anime, frameNo);
    if (p == nullptr)
        return;
    const int count = abp::u16(p);
    p += 2;
    const std::uint32_t generation = _playGeneration;
    ResourceSet* set = _currentRs;
    set->retain(); // the callback may switch or drop the set
    for (int i = 0; i < count; ++i) {
        abp::UserDataRecord r;
        p = abp::decodeUserData(p, r);
        UserData& u = _userData;
        u = UserData {};
        u.flags = r.flags & 0xF;
        u.frameNo = frameNo;
        u.partName = pv.string(_currentAnimeRef->pack->parts[r.partIndex].name);
        if (r.flags & abp::kUdInteger)
            u.integer = r.integer;
        if (r.flags & abp::kUdRect)
            std::copy(r.rect, r.rect + 4, u.rect);
        if (r.flags & abp::kUdPoint) {
            u.point[0] = r.point[0];
            u.point[1] = r.point[1];
        }
        if (r.flags & abp::kUdString) {
            u.str = pv.string(r.string);
            u.strSize = r.stringLength;
        }
        if ((r.flags & abp::kUdRect) != 0) {
            if (HostServices* s = hostServices()) {
                const bool replace = u.rect[3] != 0;
                switch (u.rect[0]) {
                case 3100:
                    s->playSeOnChannel(u.rect[1], u.rect[2], replace, false);
                    break;
                case 3200:
                    s->playJingleOnChannel(u.rect[1], u.rect[2], replace, false);
                    break;
                case 3300:
                    s->playSkillSound(u.rect[1], u.rect[2], replace);
                    break;
                case 3400:
                    s->playGimmickSe(u.rect[1], u.rect[2], replace);
                    break;
                default:
                    break;
                }
            }
        }
        if (_userDataCallback) {
            const auto callback = _userDataCallback;
            const UserData copy = u;
            callback(this, &copy);
        }
        // Another play (or a stop) from the callback leaves these records behind.
        if (generation != _playGeneration || _currentRs != set)
            break;
    }
    set->release();
}

// ------------------------------------------------------------------------------------------------
// Preparing parts

void Player::allocParts(int partCount)
{
    if (static_cast<int>(_parts.size()) < partCount) {
        while (static_cast<int>(_parts.size()) < partCount) {
            CustomSprite* s = CustomSprite::create();
            s->changeShader(false);
            if (_globalZOrder != 0)
                s->setGlobalZOrder(_globalZOrder);
            _parts.push_back(s);
            addChild(s);
        }
    } else {
        while (static_cast<int>(_parts.size()) > partCount) {
            CustomSprite* s = _parts.back();
            _parts.pop_back();
            if (_menu != nullptr)
                _menu->forgetItem(s);
            s->removeFromParentAndCleanup(true);
        }
        for (CustomSprite* s : _parts)
            s->resetState();
    }
    for (engine::Node* child : _children)
        child->setVisible(false);
}

bool Player::isAncestorAnime(const std::string& animeKey) const
{
    for (const engine::Node* n = this; n != nullptr; n = n->getParent()) {
        const auto* p = dynamic_cast<const Player*>(n);
        if (p != nullptr && p->_currentAnimeKey == animeKey && p->_currentDataKey == _currentDataKey)
            return true;
    }
    return false;
}

void Player::setupParts()
{
    const PackEntry& pack = *_currentAnimeRef->pack;
    const abp::ProjectView& pv = _currentRs->view();
    for (std::size_t i = 0; i < pack.parts.size(); ++i) {
        CustomSprite* s = _parts[i];
        const abp::PartRecord& part = pack.parts[i];
        s->setParentPart(i == 0 ? nullptr : _parts[static_cast<std::size_t>(part.parentIndex)]);
        if (Player* old = s->getChildPlayer()) {
            old->removeFromParentAndCleanup(true);
            s->setChildPlayer(nullptr);
        }
        s->setEffectRender(nullptr);
        const char* effectName = pv.string(part.effectName);
        if (effectName[0] != 0) {
            if (const AnimEffectModel* model = _currentRs->findEffectModel(effectName)) {
                auto* render = new AnimEffectRenderV2();
                render->setParentState(&s->partState());
                render->setEffectData(model);
                render->setSpritePool(_spritePool);
                render->setSeed(nextEffectSeed());
                render->reload();
                render->stop();
                render->setLoop(false);
                s->setEffectRender(render);
            }
        }
        const std::string instance = pv.string(part.instanceAnime);
        if (!instance.empty()) {
            // A part that plays its own animation or an ancestor's would nest without end.
            if (isAncestorAnime(instance)) {
                engine::log("[AnimPlayer] Instance animation plays itself > anime=%s", instance.c_str());
                continue;
            }
            Player* child = Player::create(_resman);
            child->setData(_currentDataKey);
            for (auto& [path, texture] : _textureReplace) {
                texture->retain();
                child->_textureReplace[path] = texture;
            }
            s->setChildPlayer(child);
            s->addChild(child);
            child->_partDriven = true;
            child->play(instance, 0, 0);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Frame application

void Player::setFrame(int frameNo, float dt)
{
    if (_currentAnimeRef == nullptr || _currentRs == nullptr)
        return;
    const abp::ProjectView& pv = _currentRs->view();
    const abp::AnimationRecord& anim = _currentAnimeRef->anime;
    const PackEntry& pack = *_currentAnimeRef->pack;
    const std::uint8_t* p = pv.frameData(anim, frameNo);
    if (p == nullptr)
        return; // no such frame: nothing applied
    const int partCount = std::min(static_cast<int>(pack.parts.size()), static_cast<int>(_parts.size()));
    const std::uint8_t* initial = pv.at(anim.initialValues);
    const float csf = engine::Director::getInstance()->getContentScaleFactor();

    if (partCount > 0 && (_matrixFlipX != isFlippedX() || _matrixFlipY != isFlippedY()))
        _parts[0]->setChanged(true);

    abp::FramePart fp;
    for (int k = 0; k < partCount; ++k) {
        p = abp::decodeFramePart(p, initial, fp);
        const int pi = fp.partIndex;
        _partIndex[k] = pi;
        CustomSprite* s = _parts[static_cast<std::size_t>(pi)];
        const abp::PartRecord& part = pack.parts[static_cast<std::size_t>(pi)];
        const abp::PartValues& v = fp.values;
        const std::uint32_t flags = fp.flags;

        const float x = v.posX + _partOffsetX[k];
        const float y = v.posY + _partOffsetY[k];
        _partOwnCell[k] = v.cellIndex;
        const int cell = _partCell[k] != -1 ? _partCell[k] : v.cellIndex;
        const CellEntry* entry = cell >= 0 ? _currentRs->getReference(cell) : nullptr;
        const int o = static_cast<int>(v.opacity) * _baseOpacity;
        const int opacity = o / 255;
        bool visible = _partVisible[k] != -1 ? _partVisible[k] != 0 : (flags & abp::kHide) == 0;
        if (opacity == 0)
            visible = false;
        const bool flipX = (flags & abp::kFlipX) != 0;
        const bool flipY = (flags & abp::kFlipY) != 0;
        const float sx = flipX ? -1.0f : 1.0f;
        const float sy = flipY ? -1.0f : 1.0f;

        PartState st;
        st.flags = static_cast<std::int32_t>(flags);
        st.cellIndex = cell;
        st.x = x;
        st.y = y;
        st.z = v.posZ;
        st.anchorX = 0.5f + v.anchorX + (entry != nullptr ? sx * entry->record.pivotX : 0.0f);
        st.anchorY = 0.5f - v.anchorY + (entry != nullptr ? sy * entry->record.pivotY : 0.0f);
        st.rotationX = -v.rotX;
        st.rotationY = -v.rotY;
        st.rotationZ = -v.rotZ;
        st.scaleX = v.scaleX;
        st.scaleY = v.scaleY;
        st.opacity = opacity;
        st.sizeX = v.sizeX;
        st.sizeY = v.sizeY;
        st.uvMoveX = v.uvMoveX;
        st.uvMoveY = v.uvMoveY;
        st.uvRotation = v.uvRotation;
        st.uvScaleX = v.uvScaleX;
        st.uvScaleY = v.uvScaleY;
        st.boundingRadius = v.boundingRadius;
        st.flipX = flipX;
        st.flipY = flipY;
        st.visible = visible;
        st.inheritedRotationX = _inheritedRotation[0];
        st.inheritedRotationY = _inheritedRotation[1];
        st.inheritedRotationZ = _inheritedRotation[2];
        st.instanceValues = v.instance;
        st.effectValues = v.effect;
        s->setState(st);

        s->setLocalZOrder(k);
        s->setPosition(engine::Vec2(x, y));
        s->setRotation3D(engine::Vec3(st.rotationX, st.rotationY, st.rotationZ));

        engine::Texture2D* texture = nullptr;
        if (entry != nullptr) {
            texture = entry->texture;
            if (!_textureReplace.empty()) {
                auto it = _textureReplace.find(entry->texturePath);
                if (it != _textureReplace.end())
                    texture = it->second;
            }
        }
        const bool colorBlend = (flags & abp::kColorBlend) != 0;
        if (texture != nullptr) {
            s->setTexture(texture);
            s->setCellRect(entry->rect, flipX, flipY);
            s->setPartBlend(part.blendType);
            s->changeShader(colorBlend);
            s->setBlendFunc(blendFor(part.blendType, colorBlend, texture->hasPremultipliedAlpha()));
        } else {
            s->setTexture(nullptr);
            s->setCellRect(engine::Rect(), flipX, flipY);
        }
        s->setVisible(visible);
        s->setAnchorPoint(engine::Vec2(st.anchorX, 1.0f - st.anchorY));
        s->setOpacity(static_cast<std::uint8_t>(opacity & 0xFF));

        engine::V3F_C4B_T2F_Quad& q = s->quad();
        engine::V3F_C4B_T2F* corners[4] = { &q.tl, &q.tr, &q.bl, &q.br };
        if (_contentScaleFlag && csf != 1.0f && csf != 0.0f) {
            for (auto* c : corners) {
                c->texCoords.u /= csf;
                c->texCoords.v /= csf;
            }
        }
        if ((flags & abp::kSizeX) && q.tr.vertices.x != q.tl.vertices.x) {
            const float c = (q.tl.vertices.x + q.tr.vertices.x) / 2;
            q.tl.vertices.x = q.bl.vertices.x = c - v.sizeX / 2;
            q.tr.vertices.x = q.br.vertices.x = c + v.sizeX / 2;
        }
        if ((flags & abp::kSizeY) && q.tl.vertices.y != q.bl.vertices.y) {
            const float c = (q.tl.vertices.y + q.bl.vertices.y) / 2;
            q.bl.vertices.y = q.br.vertices.y = c - v.sizeY / 2;
            q.tl.vertices.y = q.tr.vertices.y = c + v.sizeY / 2;
        }
        s->setScale(v.scaleX, v.scaleY);
        // NOTE: corners move with or without a picture: a part without one draws the white stand-in
        // over its moved quad, so our content gives no such part corner offsets.
        if (flags & abp::kVertex) {
            for (int c = 0; c < 4; ++c) {
                if (fp.vertex.mask & (1u << c)) {
                    corners[c]->vertices.x += fp.vertex.dx[c];
                    corners[c]->vertices.y += fp.vertex.dy[c];
                }
            }
        }

        // Vertex colours.
        engine::Color4B color(255, 255, 255, static_cast<std::uint8_t>(opacity & 0xFF));
        if (texture != nullptr) {
            const bool pre = texture->hasPremultipliedAlpha();
            s->setPremultiplied(pre);
            for (int ch = 0; ch < 3; ++ch) {
                const std::int64_t product = static_cast<std::int64_t>(_playerColor[ch]) * s->partColor[ch];
                const std::int64_t value
                    = pre ? static_cast<std::int64_t>(opacity) * 255 * product / 16581375 : 255 * product / 65025;
                (&color.r)[ch] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
            }
            if (pre && part.blendType == 2)
                color.a = 255;
        }
        for (auto* c : corners)
            c->colors = color;
        s->setColorBlendSelector(0);
        if (colorBlend) {
            s->setColorBlendSelector(fp.blend.type);
            for (int c = 0; c < 4; ++c) {
                if (!(fp.blend.mask & (1u << c)))
                    continue;
                const std::uint32_t w = fp.blend.color[c];
                const float rate = std::clamp(fp.blend.rate[c], 0.0f, 1.0f);
                corners[c]->colors = engine::Color4B(static_cast<std::uint8_t>((w >> 16) & 0xFF),
                    static_cast<std::uint8_t>((w >> 8) & 0xFF), static_cast<std::uint8_t>(w & 0xFF),
                    static_cast<std::uint8_t>(rate * 255.0f));
            }
        }

        // UV edits.
        if (flags & abp::kUvMoveX)
            for (auto* c : corners)
                c->texCoords.u += v.uvMoveX;
        if (flags & abp::kUvMoveY)
            for (auto* c : corners)
                c->texCoords.v += v.uvMoveY;
        if (flags & (abp::kUvScaleX | abp::kUvScaleY | abp::kUvRotation)) {
            engine::V3F_C4B_T2F* left[2] = { &q.tl, &q.bl };
            engine::V3F_C4B_T2F* right[2] = { &q.tr, &q.br };
            engine::V3F_C4B_T2F* top[2] = { &q.tl, &q.tr };
            engine::V3F_C4B_T2F* bottom[2] = { &q.bl, &q.br };
            if (flipX)
                std::swap(left, right);
            if (flipY)
                std::swap(top, bottom);
            const float cu = (left[0]->texCoords.u + right[0]->texCoords.u) / 2;
            const float cv = (top[0]->texCoords.v + bottom[0]->texCoords.v) / 2;
            if (flags & abp::kUvScaleX) {
                const float half = (right[0]->texCoords.u - left[0]->texCoords.u) / 2 * v.uvScaleX;
                for (auto* c : left)
                    c->texCoords.u = cu - half;
                for (auto* c : right)
                    c->texCoords.u = cu + half;
            }
            if (flags & abp::kUvScaleY) {
                const float half = (bottom[0]->texCoords.v - top[0]->texCoords.v) / 2 * v.uvScaleY;
                for (auto* c : top)
                    c->texCoords.v = cv - half;
                for (auto* c : bottom)
                    c->texCoords.v = cv + half;
            }
            if (flags & abp::kUvRotation) {
                const float a = radians(v.uvRotation);
                const float ca = std::cos(a), sa = std::sin(a);
                for (auto* c : corners) {
                    const float du = c->texCoords.u - cu, dv = c->texCoords.v - cv;
                    c->texCoords.u = cu + du * ca - dv * sa;
                    c->texCoords.v = cv + du * sa + dv * ca;
                }
            }
        }

        if (part.type == abp::kPartInstance && s->getChildPlayer() != nullptr)
            applyInstance(s, v, opacity, frameNo, dt);
    }

    // A changed parent changes its children (parents come first).
    for (int i = 1; i < partCount; ++i) {
        const int parent = pack.parts[static_cast<std::size_t>(i)].parentIndex;
        if (_parts[static_cast<std::size_t>(parent)]->isChanged())
            _parts[static_cast<std::size_t>(i)]->setChanged(true);
    }
    for (int i = 0; i < partCount; ++i) {
        CustomSprite* s = _parts[static_cast<std::size_t>(i)];
        if (!s->isChanged())
            continue;
        const PartState& st = s->getState();
        engine::Mat4 m;
        if (i == 0) {
            m = engine::Mat4::IDENTITY;
            engine::Mat4 r;
            engine::Mat4::createRotationX(radians(-st.inheritedRotationX), &r);
            m = m * r;
            engine::Mat4::createRotationY(radians(-st.inheritedRotationY), &r);
            m = m * r;
            _matrixFlipX = isFlippedX();
            _matrixFlipY = isFlippedY();
            engine::Mat4::createScale(_matrixFlipX ? -1.0f : 1.0f, _matrixFlipY ? -1.0f : 1.0f, 1.0f, &r);
            m = m * r;
        } else {
            m = s->getParentPart()->getPartMatrix();
        }
        engine::Mat4 t;
        engine::Mat4::createTranslation(st.x, st.y, 0, &t);
        m = m * t;
        engine::Mat4::createRotationX(radians(-st.rotationX), &t);
        m = m * t;
        engine::Mat4::createRotationY(radians(-st.rotationY), &t);
        m = m * t;
        engine::Mat4::createRotationZ(radians(-st.rotationZ), &t);
        m = m * t;
        engine::Mat4::createScale(st.scaleX, st.scaleY, 1.0f, &t);
        m = m * t;
        s->setPartMatrix(m);
        s->setChanged(false);
    }
    if (!_skipEffectUpdate)
        applyEffects(partCount, frameNo, dt);
    _skipEffectUpdate = false;
    _prevDrawFrameNo = frameNo;
}

void Player::applyEffects(int partCount, int frameNo, float dt)
{
    for (int i = 0; i < partCount; ++i) {
        CustomSprite* s = _parts[static_cast<std::size_t>(i)];
        AnimEffectRenderV2* render = s->getEffectRender();
        if (render == nullptr)
            continue;
        const PartState& st = s->getState();
        const abp::EffectValues& ev = st.effectValues;
        if (!s->effectStarted) {
            s->effectTime = static_cast<float>(ev.startTime);
            s->effectStarted = true;
        }
        s->partState().alpha = static_cast<float>(st.opacity) / 255.0f;
        render->setContentScaleFlag(_contentScaleFlag);
        render->setParentSprite(s);
        if (!st.visible)
            continue;
        if ((ev.loopFlags & 1) != 0) {
            s->effectTime += dt * static_cast<float>(_fps) * ev.speed;
            render->setLoop(true);
            render->setFrame(s->effectTime);
            render->play();
            render->update();
        } else if (frameNo >= ev.keyFrame) {
            s->effectTime = ev.speed * static_cast<float>(static_cast<std::int64_t>(frameNo) - ev.keyFrame)
                + static_cast<float>(ev.startTime);
            const AnimEffectModel* model = render->getEffectData();
            const bool locked = model != nullptr && model->seedLocked;
            render->setSeedOffset(locked ? 0u : static_cast<std::uint32_t>(_effectLoopCount));
            render->setFrame(s->effectTime);
            render->play();
            render->update();
        }
        render->draw();
    }
}

void Player::restartEffects()
{
    const int count = std::min(getPartCount(), static_cast<int>(_parts.size()));
    for (int i = 0; i < count; ++i) {
        if (AnimEffectRenderV2* render = _parts[static_cast<std::size_t>(i)]->getEffectRender()) {
            render->setSeed(nextEffectSeed());
            render->reload();
            render->play();
        }
    }
}

void Player::applyInstance(CustomSprite* sprite, const abp::PartValues& v, int stateOpacity, int frameNo, float dt)
{
    Player* child = sprite->getChildPlayer();
    const int keyFrame = v.instance.keyFrame;
    int start, end, loopCount;
    float speed;
    bool endless, reverse, pingPong, independent;
    if (child->_instanceOverWrite) {
        const InstanceParam& ip = child->_instanceParam;
        start = ip.start;
        end = ip.end;
        loopCount = ip.loopCount;
        speed = ip.speed;
        endless = ip.endless;
        reverse = ip.reverse;
        pingPong = ip.pingPong;
        independent = ip.independent;
    } else {
        start = v.instance.start;
        end = v.instance.end;
        loopCount = v.instance.loopCount;
        speed = v.instance.speed;
        endless = (v.instance.loopFlags & 1) != 0;
        reverse = (v.instance.loopFlags & 2) != 0;
        pingPong = (v.instance.loopFlags & 4) != 0;
        independent = (v.instance.loopFlags & 8) != 0;
    }
    double t = frameNo;
    if (independent) {
        if (child->_isPausing) {
            t = child->_independentTime;
        } else {
            child->_independentTime += dt * static_cast<float>(_fps);
            t = std::floor(child->_independentTime);
        }
    }
    // A section the program plays on its own time counts from its first frame, where playSection
    // set that time.
    const int origin = child->_instanceOverWrite && independent ? start : keyFrame;
    const long long e = clampToInt(std::trunc(static_cast<double>(speed) * (t - origin)));
    if (e < 0 || t < origin || end < start)
        return;
    const PartState& st = sprite->getState();
    child->_baseOpacity = stateOpacity;
    child->setInheritedRotation(st.rotationX, st.rotationY, st.rotationZ);
    child->_contentScaleFlag = _contentScaleFlag;
    child->setPlayerColor(_playerColor[0], _playerColor[1], _playerColor[2]);
    const long long len = static_cast<long long>(end) - start;
    const long long lapLength = len + 1;
    const long long limit = static_cast<long long>(loopCount) * (pingPong ? 2 : 1);
    const long long lap = e / lapLength;
    long long u, parityLap;
    if (endless || lap < limit) {
        u = e;
        parityLap = lap;
    } else {
        u = len;
        parityLap = limit - 1;
    }
    const bool backwards = reverse != (pingPong && (parityLap & 1) != 0);
    const long long childFrame = backwards ? end - (u % lapLength) : start + (u % lapLength);
    if (loopCount >= 0)
        child->_loop = loopCount;
    if (!child->_isPausing) {
        child->_playingFrame = static_cast<float>(childFrame);
        child->_partPlayRanOut = !endless && lap >= limit;
    }
}

// ------------------------------------------------------------------------------------------------
// Part access

int Player::indexOfPart(const std::string& name) const
{
    if (_currentAnimeRef == nullptr)
        return -1;
    const PackEntry& pack = *_currentAnimeRef->pack;
    const abp::ProjectView& pv = _currentRs->view();
    for (std::size_t i = 0; i < pack.parts.size(); ++i)
        if (name == pv.string(pack.parts[i].name))
            return static_cast<int>(i);
    return -1;
}

CustomSprite* Player::getPartByIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(_parts.size()) || index >= getPartCount())
        return nullptr;
    return _parts[static_cast<std::size_t>(index)];
}

CustomSprite* Player::getPart(const std::string& name) const
{
    return getPartByIndex(indexOfPart(name));
}

int Player::slotOf(int partIndex) const
{
    if (partIndex < 0)
        return -1;
    const int count = std::min(getPartCount(), kMaxSlots);
    for (int k = 0; k < count; ++k)
        if (_partIndex[k] == partIndex)
            return k;
    return -1;
}

bool Player::getPartState(PartStateInfo& out, const std::string& name, int frame)
{
    if (_currentAnimeRef == nullptr)
        return false;
    const int current = getFrameNo();
    const bool other = frame != -1 && frame != current;
    if (other)
        setFrame(frame, 0);
    // A frame outside the animation applies nothing, so there is no state to report.
    const bool applied = _currentAnimeRef->anime.frameCount > 0 && (other ? frame : current) >= 0
        && (other ? frame : current) < _currentAnimeRef->anime.frameCount;
    const int partCount = getPartCount();
    int found = -1;
    for (int k = 0; applied && k < partCount && k < kMaxSlots; ++k) {
        const int pi = _partIndex[k];
        if (pi >= 0 && name == _currentRs->view().string(_currentAnimeRef->pack->parts[pi].name)) {
            found = pi;
            break;
        }
    }
    if (found >= 0) {
        const CustomSprite* s = _parts[static_cast<std::size_t>(found)];
        const PartState& st = s->getState();
        const engine::Mat4& m = s->getPartMatrix();
        const abp::PartRecord& part = _currentAnimeRef->pack->parts[static_cast<std::size_t>(found)];
        out.flags = st.flags;
        out.cellIndex = st.cellIndex;
        // NOTE: the position is the part's place in the player's parent space; the translation is
        // not multiplied by the part's own scale.
        out.x = getPositionX() + m.m[12] * getScaleX();
        out.y = getPositionY() + m.m[13] * getScaleY();
        out.z = st.z;
        out.pivotX = st.anchorX;
        out.pivotY = st.anchorY;
        out.rotationX = st.rotationX;
        out.rotationY = st.rotationY;
        out.rotationZ = st.rotationZ;
        out.scaleX = st.scaleX;
        out.scaleY = st.scaleY;
        out.opacity = st.opacity;
        out.sizeX = st.sizeX;
        out.sizeY = st.sizeY;
        out.scaledSizeX = st.sizeX * m.m[0] * getScaleX();
        out.scaledSizeY = st.sizeY * m.m[5] * getScaleY();
        out.uvMoveX = st.uvMoveX;
        out.uvMoveY = st.uvMoveY;
        out.uvRotation = st.uvRotation;
        out.uvScaleX = st.uvScaleX;
        out.uvScaleY = st.uvScaleY;
        out.boundingRadius = st.boundingRadius;
        out.flipX = st.flipX != 0;
        out.flipY = st.flipY != 0;
        out.visible = st.visible != 0;
        out.partType = part.type;
        out.boundsType = part.boundsType;
        out.alphaBlendType = part.blendType;
        out.colorLabel = colorLabelCode(_currentRs->view().string(part.colorLabel));
    }
    if (other)
        setFrame(current, 0);
    return found >= 0;
}

void Player::setPartVisible(const std::string& name, int value)
{
    const int k = slotOf(indexOfPart(name));
    if (k >= 0)
        _partVisible[k] = value;
}

void Player::resetPartVisible()
{
    for (int& v : _partVisible)
        if (v >= 0)
            v = -1;
}

void Player::setPartCell(const std::string& partName, const std::string& cellMapName, const std::string& cellName)
{
    const int k = slotOf(indexOfPart(partName));
    if (k < 0)
        return;
    int found = -1;
    if (!cellName.empty()) {
        for (int i = 0; i < _currentRs->getCellCount(); ++i) {
            const CellEntry* c = _currentRs->getReference(i);
            if (cellName == c->name && (cellMapName.empty() || cellMapName == c->cellMapName)) {
                found = i;
                break;
            }
        }
    }
    _partCell[k] = found;
}

engine::Size Player::getPartOwnCellSize(const std::string& partName) const
{
    const int k = slotOf(indexOfPart(partName));
    if (k < 0 || _currentRs == nullptr || _partOwnCell[k] < 0 || _partOwnCell[k] >= _currentRs->getCellCount())
        return engine::Size();
    return _currentRs->getReference(_partOwnCell[k])->rect.size;
}

void Player::setButtonPartsCell(const std::string& cellMapName, const std::string& cellName)
{
    for (const char* part : { "_hit_area", "normal", "tap", "disable" })
        setPartCell(part, cellMapName, cellName);
}

void Player::resetPartCell()
{
    for (int& c : _partCell)
        if (c >= 0)
            c = -1;
}

void Player::hidePartImage(const std::string& name)
{
    const int k = slotOf(indexOfPart(name));
    if (k >= 0)
        _partCell[k] = -2;
}

CustomSprite* Player::hidePartImageAndGetPart(const std::string& name)
{
    hidePartImage(name);
    return getPart(name);
}

void Player::setPartPositionOffset(const std::string& name, float x, float y)
{
    const int k = slotOf(indexOfPart(name));
    if (k < 0)
        return;
    _partOffsetX[k] = x;
    _partOffsetY[k] = y;
}

void Player::setPartPositionOffset(const std::string& name, const engine::Vec2& offset)
{
    setPartPositionOffset(name, offset.x, offset.y);
}

void Player::addChildToPart(const std::string& name, engine::Node* node, int zOrder)
{
    addChildToPart(name, node, zOrder, "");
}

void Player::addChildToPart(const std::string& name, engine::Node* node, int zOrder, const std::string& childName)
{
    CustomSprite* part = getPart(name);
    if (node == nullptr || part == nullptr)
        return;
    node->setCascadeOpacityEnabled(true);
    if (childName.empty())
        part->addChild(node, zOrder);
    else
        part->addChild(node, zOrder, childName);
    part->setCascadeOpacityEnabled(true);
}

void Player::removeAllPartChildren(const std::string& name)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return;
    // The part's own child player stays: the part still drives it.
    std::vector<engine::Node*> doomed;
    for (engine::Node* child : part->getChildren())
        if (child != part->getChildPlayer())
            doomed.push_back(child);
    for (engine::Node* child : doomed)
        part->removeChild(child, true);
}

void Player::removePartChildByName(const std::string& name, const std::string& childName)
{
    if (CustomSprite* part = getPart(name))
        part->removeChildByName(childName, true);
}

Player* Player::getPartPlayer(const std::string& name)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return nullptr;
    if (part->getChildPlayer() == nullptr) {
        Player* child = Player::create(_resman);
        child->setData(_currentDataKey);
        part->setChildPlayer(child);
        part->addChild(child);
    }
    return part->getChildPlayer();
}

Player* Player::getPartPlayer(const std::string& name, float time)
{
    if (time < 0)
        return getPartPlayer(name);
    CustomSprite* part = getPart(name);
    Player* child = part != nullptr ? part->getChildPlayer() : nullptr;
    if (child != nullptr)
        child->_independentTime = time;
    return child;
}

Player* Player::replayPartPlayer(const std::string& name, int loopCount)
{
    Player* child = getPartPlayer(name, 0.0f);
    if (child != nullptr && child->_currentAnimeRef != nullptr)
        child->replay(loopCount);
    return child;
}

Player* Player::playPartSection(const std::string& name, const std::string& animeKey, int start, int end, int loopCount,
    bool independent, bool reverse)
{
    Player* child = getPartPlayer(name, static_cast<float>(start < 0 ? 0 : start));
    if (child != nullptr) {
        child->_independentTime = static_cast<float>(start);
        child->playSection(animeKey, start, end, loopCount, independent, reverse);
    }
    return child;
}

Player* Player::pausePartPlayer(const std::string& name)
{
    Player* child = getPartPlayer(name);
    if (child != nullptr)
        child->pause();
    return child;
}

Player* Player::pausePartPlayerAtFrame(const std::string& name, int frame)
{
    CustomSprite* part = getPart(name);
    Player* child = part != nullptr ? part->getChildPlayer() : nullptr;
    if (child != nullptr)
        child->pauseAtFrame(frame);
    return child;
}

Player* Player::pausePartPlayerAtLabel(const std::string& name, const std::string& label)
{
    Player* child = getPartPlayer(name);
    if (child != nullptr)
        child->pauseAtFrame(child->getLabelFrame(label));
    return child;
}

Player* Player::setPartPlayerFrame(const std::string& name, int frame)
{
    CustomSprite* part = getPart(name);
    Player* child = part != nullptr ? part->getChildPlayer() : nullptr;
    if (child != nullptr)
        child->setFrameNo(frame);
    return child;
}

Player* Player::setPartPlayerEndCallback(const std::string& name, const std::function<void(Player*)>& callback)
{
    Player* child = getPartPlayer(name);
    if (child != nullptr)
        child->setPlayEndCallback(callback);
    return child;
}

void Player::replaceCellMapTexture(const std::string& cellMapName, engine::Texture2D* texture)
{
    if (_currentRs == nullptr)
        return;
    for (int i = 0; i < _currentRs->getCellCount(); ++i) {
        const CellEntry* c = _currentRs->getReference(i);
        if (cellMapName != c->cellMapName)
            continue;
        // Retained: a texture freed elsewhere must not be drawn after free.
        if (texture != nullptr)
            texture->retain();
        auto it = _textureReplace.find(c->texturePath);
        if (it != _textureReplace.end()) {
            it->second->release();
            _textureReplace.erase(it);
        }
        if (texture != nullptr)
            _textureReplace[c->texturePath] = texture;
        return;
    }
}

void Player::replaceCellMapTextureAll(const std::string& cellMapName, engine::Texture2D* texture)
{
    replaceCellMapTexture(cellMapName, texture);
    for (CustomSprite* part : _parts)
        if (Player* child = part->getChildPlayer())
            child->replaceCellMapTextureAll(cellMapName, texture);
}

const CellEntry* Player::findCell(
    const std::string& dataKey, const std::string& cellMapName, const std::string& cellName)
{
    if (cellMapName.empty() || cellName.empty())
        return nullptr;
    const ResourceSet* set = ResourceManager::getInstance()->getData(dataKey);
    if (set == nullptr)
        return nullptr;
    for (int i = 0; i < set->getCellCount(); ++i) {
        const CellEntry* c = set->getReference(i);
        if (cellName == c->name && cellMapName == c->cellMapName)
            return c;
    }
    return nullptr;
}

Player::_Sprite* Player::createSpriteFromCell(
    const std::string& dataKey, const std::string& cellMapName, const std::string& cellName, bool divideByContentScale)
{
    const CellEntry* cell = findCell(dataKey, cellMapName, cellName);
    if (cell == nullptr)
        return nullptr;
    _Sprite* sprite = _Sprite::create();
    if (sprite == nullptr)
        return nullptr;
    sprite->setTexture(cell->texture);
    sprite->setTextureRect(cell->rect);
    sprite->setCascadeOpacityEnabled(true);
    const float csf = engine::Director::getInstance()->getContentScaleFactor();
    if (divideByContentScale && csf != 0.0f) {
        auto& q = const_cast<engine::V3F_C4B_T2F_Quad&>(sprite->getQuad());
        for (auto* c : { &q.tl, &q.tr, &q.bl, &q.br }) {
            c->texCoords.u /= csf;
            c->texCoords.v /= csf;
        }
    }
    return sprite;
}

Player::_Sprite* Player::createSpriteFromCell(const std::string& cellMapName, const std::string& cellName)
{
    return createSpriteFromCell(_currentDataKey, cellMapName, cellName, _contentScaleFlag);
}

engine::Size Player::getCanvasSize() const
{
    if (_currentAnimeRef == nullptr)
        return engine::Size(0, 0);
    return engine::Size(_currentAnimeRef->anime.canvasWidth, _currentAnimeRef->anime.canvasHeight);
}

void Player::clearPartShaders()
{
    for (CustomSprite* part : _parts) {
        part->clearShader();
        if (Player* child = part->getChildPlayer())
            child->clearPartShaders();
    }
}

const CellEntry* findCell(const std::string& dataKey, const std::string& cellMapName, const std::string& cellName)
{
    return Player::findCell(dataKey, cellMapName, cellName);
}

Player::_Sprite* createSpriteFromCell(
    const std::string& dataKey, const std::string& cellMapName, const std::string& cellName, bool divideByContentScale)
{
    return Player::createSpriteFromCell(dataKey, cellMapName, cellName, divideByContentScale);
}

} // namespace anim

// ------------------------------------------------------------------------------------------------
// Buttons

namespace anim {

CustomSprite* Player::makeButton(const std::string& name, const ButtonCallback& tapCallback, bool swallowTouches,
    bool oneShot, const ButtonCallback& pressCallback, const ButtonCallback& releaseCallback)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return nullptr;
    if (Player* child = part->getChildPlayer())
        child->pause();
    if (_menu == nullptr) {
        _menu = AnimMenu::create();
        if (_menu == nullptr)
            return nullptr;
        _menu->getMenuTouchListener()->setSwallowTouches(swallowTouches);
        addChild(_menu);
        _menu->setCascadeOpacityEnabled(true);
        part->releaseButton(nullptr);
    }
    _menu->setVisible(true);
    _menu->addItem(part);
    part->oneShot = oneShot;
    part->setTapCallback(tapCallback);
    part->pressCallback = pressCallback;
    part->releaseCallback = releaseCallback;
    part->setCascadeOpacityEnabled(true);
    return part;
}

void Player::setButtonEnabled(const std::string& name, bool enabled)
{
    if (CustomSprite* part = getPart(name))
        part->setButtonEnabled(enabled);
}

CustomSprite* Player::setButtonEnabledAndShow(const std::string& name, bool enabled)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return nullptr;
    part->setButtonEnabled(enabled);
    if (Player* child = part->getChildPlayer()) {
        child->pause();
        const int frame = child->getLabelFrame(enabled ? "normal" : "disable");
        if (frame >= 0) {
            child->setFrameNo(frame);
            child->setFrame(frame, 0);
            child->setIndependentTime(static_cast<float>(frame));
        }
    }
    return part;
}

void Player::makeCheckButton(const std::string& onPartName, const std::string& offPartName, bool isOn,
    const std::function<void(bool)>& callback, bool swallowTouches, bool oneShot)
{
    makeButton(
        onPartName,
        [this, onPartName, offPartName, callback](CustomSprite*) {
            setPartVisible(onPartName, false);
            setPartVisible(offPartName, true);
            if (callback)
                callback(false);
        },
        swallowTouches, oneShot);
    makeButton(
        offPartName,
        [this, onPartName, offPartName, callback](CustomSprite*) {
            setPartVisible(onPartName, true);
            setPartVisible(offPartName, false);
            if (callback)
                callback(true);
        },
        swallowTouches, oneShot);
    setPartVisible(onPartName, isOn);
    setPartVisible(offPartName, !isOn);
}

namespace {

// The knob place of a drag: start offset plus the stored value, clamped to the track.
float sliderPlace(engine::Touch* touch, Player* track, float width)
{
    const float moved = touch->getLocation().x - touch->getStartLocation().x;
    float p = moved + static_cast<float>(static_cast<int>(track->getSliderValue()));
    return std::clamp(p, 0.0f, std::max(width, 0.0f));
}

// A track without width reports 0 rather than 0 / 0.
float sliderRate(float p, float width)
{
    return width > 0 ? p / width : 0.0f;
}

} // namespace

CustomSprite* Player::makeSlider(const std::string& partName, const std::string& knobPartName, float width, float rate,
    const std::function<void(float, bool)>& callback)
{
    Player* track = getPartPlayer(partName);
    if (track == nullptr)
        return nullptr;
    track->setCascadeOpacityEnabled(true);
    if (width == 0) {
        if (CustomSprite* area = track->getPart("_hit_area"))
            width = area->getState().scaleX;
    }
    track->setSliderValue(width * rate);
    track->setPartPositionOffset(knobPartName, width * rate, 0);
    if (Player* knobPlayer = track->getPartPlayer(knobPartName))
        knobPlayer->setCascadeOpacityEnabled(true);
    CustomSprite* knob = track->makeButton(
        knobPartName, [](CustomSprite*) {}, true, false);
    if (knob == nullptr)
        return nullptr;
    knob->touchMovedCallback = [track, callback, width, knobPartName](engine::Touch* touch, engine::Event*) {
        const float p = sliderPlace(touch, track, width);
        if (callback)
            callback(sliderRate(p, width), true);
        track->setPartPositionOffset(knobPartName, p, 0);
    };
    knob->touchEndedCallback = [track, callback, width](engine::Touch* touch, engine::Event*) {
        const float p = sliderPlace(touch, track, width);
        if (callback)
            callback(sliderRate(p, width), false);
        track->setSliderValue(p);
    };
    return knob;
}

CustomSprite* Player::makeSliderWithButton(
    const std::string& partName, const std::function<void(float, bool)>& callback, float rate)
{
    return makeSlider(partName, "button", 0, rate, callback);
}

void Player::removeButtonsExceptTouched()
{
    if (_menu != nullptr)
        _menu->removeItemsExceptSelected();
}

void Player::removeAllButtons()
{
    if (_menu != nullptr)
        _menu->removeAllItems();
}

// ------------------------------------------------------------------------------------------------
// Labels and badges

namespace {

engine::Vec2 labelAnchor(int hAlign, int vAlign)
{
    const float x = hAlign == 1 ? 0.5f : hAlign == 2 ? 1.0f : 0.0f;
    const float y = vAlign == 0 ? 1.0f : vAlign == 1 ? 0.5f : 0.0f;
    return engine::Vec2(x, y);
}

engine::TextHAlignment hAlignment(int code)
{
    return code == 1 ? engine::TextHAlignment::CENTER
        : code == 2  ? engine::TextHAlignment::RIGHT
                     : engine::TextHAlignment::LEFT;
}

engine::TextVAlignment vAlignment(int code)
{
    return code == 1 ? engine::TextVAlignment::CENTER
        : code == 2  ? engine::TextVAlignment::BOTTOM
                     : engine::TextVAlignment::TOP;
}

// Null when the font cannot be loaded; each such font is logged once.
engine::Label* createLabel(const std::string& text, const std::string& font, float fontSize)
{
    engine::Label* label = engine::Label::createWithTTF(text, font, fontSize, engine::Size::ZERO);
    if (label == nullptr) {
        static std::set<std::string> logged;
        if (logged.insert(font).second)
            engine::log("[AnimPlayer] Cannot load font > font=%s", font.c_str());
    }
    return label;
}

void styleLabel(engine::Label* label, const engine::Color3B& color, int hAlign, int vAlign)
{
    label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    label->setAnchorPoint(labelAnchor(hAlign, vAlign));
    label->setAlignment(hAlignment(hAlign), vAlignment(vAlign));
}

} // namespace

engine::Label* Player::setPartLabel(const std::string& name, const std::string& text, const engine::Color3B& color,
    int hAlign, int vAlign, float fontSize)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return nullptr;
    part->removeChildByName("label", true);
    const HostServices* services = hostServices();
    const int lang = services != nullptr ? services->getLangId() : 1;
    const char* font = lang == 3 ? "fonts/NotoSansTC-Bold.otf" : "fonts/TT_SPSeurat-EB.ttf";
    engine::Label* label = createLabel(text, font, fontSize);
    if (label == nullptr)
        return nullptr;
    label->setName("label");
    part->addChild(label);
    part->setCascadeOpacityEnabled(true);
    label->setCascadeOpacityEnabled(true);
    styleLabel(label, color, hAlign, vAlign);
    return label;
}

engine::Label* Player::setPartLabelWithFont(const std::string& name, const std::string& text,
    const std::string& fontFile, const engine::Color3B& color, int hAlign, int vAlign, const std::string& childName,
    float fontSize)
{
    CustomSprite* part = getPart(name);
    if (part == nullptr)
        return nullptr;
    auto* label = dynamic_cast<engine::Label*>(part->getChildByName(childName));
    if (label == nullptr) {
        if (part->getChildByName(childName) != nullptr)
            return nullptr; // a node of that name that is no label
        label = createLabel(text, fontFile, fontSize);
        if (label == nullptr)
            return nullptr;
        label->setName(childName);
        part->addChild(label);
        part->setCascadeOpacityEnabled(true);
        label->setCascadeOpacityEnabled(true);
    }
    styleLabel(label, color, hAlign, vAlign);
    label->setString(text);
    return label;
}

engine::Label* Player::setBadgeText(int count, const engine::Color3B& color)
{
    return setPartLabel("text_anc_info", count > 0 ? std::to_string(count) : std::string(), color, 1, 1, 24);
}

void Player::setPartBadgeNumber(const std::string& name, int count, const engine::Color3B& color, bool visible)
{
    if (Player* child = getPartPlayer(name))
        child->setBadgeText(count, color);
    setPartVisible(name, visible);
}

} // namespace anim
