// Part sprites and the "AnimPlayerShader" program.
#include "anim/CustomSprite.h"

#include "anim/AnimEffectRender.h"
#include "anim/AnimManager.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

namespace anim {

namespace {

constexpr const char* kProgramName = "AnimPlayerShader";
constexpr const char* kWhiteKey = "/cc_2x2_white_image";

// Vertices arrive in world space; only the projection is applied.
constexpr const char* kVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform int u_selector_vert;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying lowp float v_rate;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_rate;
#endif
void main() {
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_rate = (u_selector_vert == 0 || u_selector_vert == 1) ? 1.0 - a_color.a : 1.0;
}
)";

// Selector 0 mixes the texel towards the colour by the rate, 1 towards texel x colour, 2 and 3
// add colour x rate. The texel is un-premultiplied first; multiply and subtract parts
// premultiply again for their blend functions.
constexpr const char* kFragmentSource = R"(
#ifdef GL_ES
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying lowp float v_rate;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_rate;
#endif
uniform sampler2D u_texture;
uniform int u_selector;
uniform int u_partblend;
uniform float u_alpha;
void main() {
    vec4 pixel = texture2D(u_texture, v_texCoord);
    if (pixel.a == 0.0) discard;
    pixel.rgb /= pixel.a;
    float rate = v_fragmentColor.a;
    vec4 blend = v_fragmentColor * rate;
    vec4 color = pixel * v_rate;
    if (u_selector == 1) {
        color += pixel * blend;
    } else {
        color += blend;
    }
    pixel.rgb = color.rgb;
    pixel.a *= u_alpha;
    if (u_partblend == 1 || u_partblend == 3) pixel.rgb *= pixel.a;
    gl_FragColor = pixel;
}
)";

engine::Texture2D* g_white = nullptr;

engine::Texture2D* whiteTexture()
{
    if (g_white != nullptr)
        return g_white;
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (cache == nullptr)
        return nullptr;
    engine::Texture2D* texture = cache->getTextureForKey(kWhiteKey);
    if (texture == nullptr) {
        static const unsigned char pixels[16]
            = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
        auto* image = new engine::Image();
        if (image->initWithRawData(pixels, sizeof pixels, 2, 2, 8, false))
            texture = cache->addImage(image, kWhiteKey);
        image->release();
    }
    if (texture != nullptr) {
        texture->retain();
        g_white = texture;
    }
    return g_white;
}

} // namespace

CustomSprite* CustomSprite::create()
{
    auto* sprite = new CustomSprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool CustomSprite::init()
{
    if (!engine::Sprite::init())
        return false;
    _defaultProgramState = getGLProgramState();
    if (_defaultProgramState != nullptr)
        _defaultProgramState->retain();
    return true;
}

CustomSprite::~CustomSprite()
{
    delete _effect;
    if (_childPlayer != nullptr)
        _childPlayer->release();
    if (_ownProgramState != nullptr)
        _ownProgramState->release();
    if (_defaultProgramState != nullptr)
        _defaultProgramState->release();
}

engine::GLProgram* CustomSprite::getShaderProgram()
{
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    engine::GLProgram* program = cache->getGLProgram(kProgramName);
    if (program != nullptr)
        return program;
    program = engine::GLProgram::createWithByteArrays(kVertexSource, kFragmentSource);
    if (program == nullptr)
        return nullptr;
    cache->addGLProgram(program, kProgramName);
    return program;
}

void CustomSprite::removeShaderProgram()
{
    engine::GLProgramCache::getInstance()->removeGLProgram(kProgramName);
}

void CustomSprite::setState(const PartState& state)
{
    if (!(state == _state)) {
        _state = state;
        _changed = true;
    }
}

void CustomSprite::resetState()
{
    _state = PartState {};
    _state.opacity = 255;
    _state.sizeX = _state.sizeY = 1;
    _mat = engine::Mat4::IDENTITY;
    _changed = true;
}

void CustomSprite::setPartMatrix(const engine::Mat4& m)
{
    _mat = m;
    markTransformDirty();
}

void CustomSprite::setChildPlayer(Player* player)
{
    if (player == _childPlayer)
        return;
    if (player != nullptr)
        player->retain();
    if (_childPlayer != nullptr)
        _childPlayer->release();
    _childPlayer = player;
}

void CustomSprite::setPlayerFrame(int frame)
{
    if (_childPlayer != nullptr)
        _childPlayer->setFrameNo(frame);
}

void CustomSprite::changeShader(bool useCustom)
{
    if (useCustom == _useCustomShader)
        return;
    if (useCustom) {
        engine::GLProgram* program = getShaderProgram();
        if (program == nullptr)
            return;
        if (_ownProgramState == nullptr) {
            _ownProgramState = engine::GLProgramState::create(program);
            if (_ownProgramState == nullptr)
                return;
            _ownProgramState->retain();
        }
        setGLProgramState(_ownProgramState);
        _useCustomShader = true;
    } else {
        setGLProgramState(_defaultProgramState);
        _useCustomShader = false;
    }
}

void CustomSprite::clearShader()
{
    if (_ownProgramState != nullptr) {
        _ownProgramState->release();
        _ownProgramState = nullptr;
    }
    _useCustomShader = false;
}

void CustomSprite::setCellRect(const engine::Rect& rect, bool flipX, bool flipY)
{
    _flippedX = flipX;
    _flippedY = flipY;
    engine::Sprite::setTextureRect(rect);
}

void CustomSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags)
{
    AnimManager::getInstance()->markUsed();
    if (_useCustomShader) {
        engine::GLProgramState* state = getGLProgramState();
        state->setUniformInt("u_partblend", _partBlend);
        state->setUniformInt("u_selector", _colorBlendSelector);
        state->setUniformInt("u_selector_vert", _colorBlendSelector);
        state->setUniformFloat("u_alpha", _alpha);
        state->setUniformTexture("u_texture", _texture);
    }
    engine::Sprite::draw(renderer, transform, flags);
}

const engine::Mat4& CustomSprite::getNodeToParentTransform() const
{
    if (_transformDirty) {
        engine::Sprite::getNodeToParentTransform();
        if (_parentPart != nullptr)
            _transform = _parentPart->_mat * _transform;
    }
    return _transform;
}

void CustomSprite::setOpacity(std::uint8_t opacity)
{
    engine::Sprite::setOpacity(opacity);
    _alpha = opacity / 255.0f;
}

void CustomSprite::setTexture(engine::Texture2D* texture)
{
    // A sprite on "AnimPlayerShader" keeps it; only a sprite without a state gets the default.
    if (getGLProgramState() == nullptr)
        setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName(
            engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, texture));
    if (texture == nullptr)
        texture = whiteTexture();
    if (_batchNode != nullptr || _texture == texture)
        return;
    if (texture != nullptr)
        texture->retain();
    if (_texture != nullptr)
        _texture->release();
    _texture = texture;
    updateBlendFunc();
}

} // namespace anim

namespace anim {

// ------------------------------------------------------------------------------------------------
// Buttons

bool CustomSprite::showLook(const char* label)
{
    if (_childPlayer == nullptr)
        return false;
    const int frame = _childPlayer->getLabelFrame(label);
    if (frame < 0)
        return false;
    _childPlayer->setFrameNo(frame);
    return true;
}

void CustomSprite::setTapCallback(const ButtonCallback& callback)
{
    _tapCallback = callback;
    ++_tapCallbackGeneration;
}

void CustomSprite::pressButton()
{
    if (!reacts)
        return;
    pressed = true;
    if (_childPlayer == nullptr)
        return;
    showLook("tap");
    if (pressCallback) {
        retain();
        const ButtonCallback callback = pressCallback;
        callback(this);
        release();
    }
}

void CustomSprite::releaseButton(CustomSprite* other)
{
    if (!reacts)
        return;
    pressed = false;
    if (_childPlayer == nullptr)
        return;
    retain();
    showLook("normal");
    if (releaseCallback) {
        const ButtonCallback callback = releaseCallback;
        callback(other);
    }
    showLook(active ? "active" : "normal");
    release();
}

void CustomSprite::tapButton()
{
    if (!reacts || !enabled || !_tapCallback)
        return;
    // The callback may remove this button's player or replace the callback: run a copy and keep
    // the sprite alive until the tap is done.
    retain();
    const ButtonCallback callback = _tapCallback;
    const std::uint32_t generation = _tapCallbackGeneration;
    callback(this);
    if (oneShot && generation == _tapCallbackGeneration)
        _tapCallback = nullptr;
    if (postsTapEvent)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ButtonTapCallback");
    if (_childPlayer != nullptr) {
        const int se = _childPlayer->getTapSeId();
        if (se != 0)
            if (HostServices* services = hostServices())
                services->playSe(se);
    }
    release();
}

void CustomSprite::leaveButton()
{
    if (!leaveCallback)
        return;
    retain();
    const ButtonCallback callback = leaveCallback;
    callback(this);
    release();
}

void CustomSprite::setButtonEnabled(bool value)
{
    enabled = value;
    showLook(value ? "normal" : "disable");
}

void CustomSprite::setButtonActive(bool value)
{
    active = value;
    showLook(value ? "active" : "normal");
}

void CustomSprite::setEffectRender(AnimEffectRenderV2* render)
{
    if (render == _effect)
        return;
    delete _effect;
    _effect = render;
}

} // namespace anim
