// GardenMainDialog: one character's garden: its name and picture over a scrolling tree of
// flowerbeds (GardenScrollLayer). A tap on a bed opens the confirm dialog; confirming sends the
// gardening request, plays the gardening effect on the bed and rebuilds the beds. The arrows page
// to the previous (103) or next (104) character. Main thread only.
#pragma once

#include "engine/extension/CCScrollView.h"
#include "engine/scene/CCLayer.h"
#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>
#include <vector>

class GardenScrollLayer : public engine::Layer, public engine::extension::ScrollViewDelegate {
public:
    // Geometry of the tree, in points.
    static constexpr float kViewWidth = 750.0f;
    static constexpr float kViewHeight = 836.0f;
    static constexpr float kContentWidth = 1242.0f;
    static constexpr float kContentHeight = 1670.0f;
    static constexpr float kStepX = 246.0f;
    static constexpr float kLineY = 150.0f;

    static GardenScrollLayer* create(int quroId);
    [[nodiscard]] bool initWithQuroId(int quroId);
    // Rebuilds every bed and road from the garden state.
    void setFlowerbed();
    // Plays the gardening effect on the bed; done runs when it has played (at once without an
    // effect, so the garden never waits for good).
    void gardeningEffect(int quroId, int lineNo, int stepNo, const std::function<void()>& done);

    void scrollViewDidScroll(engine::extension::ScrollView*) override { }
    void scrollViewDidZoom(engine::extension::ScrollView*) override { }

    static engine::Vec2 bedPosition(int lineNo, int stepNo);
    // The character's room picture "room/ro_%04d.png"; null when it cannot be loaded.
    static engine::Texture2D* roomTexture(int quroId);
    // The look of a bed: "layout_set_ga_frower/act_" + suffix and so on.
    static std::string bedLook(bool gardened, bool open, const std::string& suffix);
    anim::Player* findBed(int lineNo, int stepNo) const;
    engine::extension::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getRoadNode() const { return roadNode; }

protected:
    GardenScrollLayer() = default;

private:
    int quroId = 0;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Node* roadNode = nullptr;
    engine::Node* bedNode = nullptr;
};

class GardenMainDialog : public BaseDialog {
public:
    enum AnimMode : int { ANIM_NORMAL = 0, ANIM_RETURN = 1, ANIM_FORWARD = 2 };

    static GardenMainDialog* create(int quroId, int lineNo, int stepNo);
    static GardenMainDialog* createWithAnimMode(int quroId, int animMode);
    [[nodiscard]] bool initWithQuroId(int quroId, int lineNo, int stepNo);

    std::string getProjectFile() const override { return "ui/ui_garden.abp"; }
    std::string getDataKey() const override { return "ui_garden"; }
    std::string getAnimePackName() const override { return "anm_garden_main_new"; }
    std::string getAnimationName() const override { return "garden_main"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const char* getOpenLabel() const override;
    const char* getOpenedLabel() const override;
    const char* getCloseLabel() const override;
    const char* getClosedLabel() const override;
    void playOpenCloseSe(bool isOpen) override;
    void opened() override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    // Confirm, request, effect, then the beds again.
    void confirmGarden(int quroId, int lineNo, int stepNo);
    GardenScrollLayer* getScrollLayer() const { return scrollLayer; }
    int getAnimMode() const { return animMode; }
    int getQuroId() const { return quroId; }

protected:
    GardenMainDialog() = default;

private:
    void afterEffect(int quroId, int lineNo, int stepNo);

    int animMode = ANIM_NORMAL;
    int quroId = 0;
    int lineNo = 0;
    int stepNo = 0;
    GardenScrollLayer* scrollLayer = nullptr;
};
