// BaseScene: the layer at the root of every game scene: a centred base node, the tap-effect layer
// and an overlay node at the screen margin. Leaving a scene shows the counted loading overlay and
// entering the next one takes that show back, so the overlay covers every switch. What it needs of
// the app shell (the shared tap-effect layer, the screen margin) comes through uirole::SceneFrame.
#pragma once

#include "engine/scene/CCLayer.h"

class BaseScene : public engine::Layer {
public:
    static constexpr int kBaseZ = 200;
    static constexpr int kTouchEffectZ = 400;
    static constexpr int kOverlayZ = 600;

    ~BaseScene() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    [[nodiscard]] virtual bool initWithCode(int createCode);

    engine::Node* getBaseNode() const { return _baseNode; }
    engine::Node* getOverlayNode() const { return _overlayNode; }
    int getCreateCode() const { return _createCode; }

    // The counted loading overlay through the registered dialog presenter (nothing without one).
    static void showLoading();
    static void hideLoading();

protected:
    BaseScene() = default;
    // Makes an engine scene holding the layer (null when the layer is null).
    static engine::Scene* wrap(const char* className, engine::Layer* layer);

    engine::Node* _baseNode = nullptr;
    engine::Node* _overlayNode = nullptr;
    int _createCode = 0;
    engine::Layer* _touchEffect = nullptr;
};
