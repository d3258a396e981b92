// BaseWnd: a window of the game. One animation player, opened and closed by the labels of its
// animation, accepting its own actions only while active: not while opening or closing and not
// while a dialog it opened is showing. Dialogs are windows too; their results travel back to
// the opener's callback before they leave the scene graph.
//
//   openDialog(dialog, cb) -> opener inactive, dialog added and opened
//   dialog button -> dialog.close(code) -> close section -> onPlayEnd at "closed"
//     -> closed() -> callCloseCallback() -> opener active again, cb(code) -> dialog removed
//
// Main thread only.
#pragma once

#include "game/ui/EResultCode.h"
#include "game/ui/UIBaseLayer.h"
#include "game/ui/UiFrameRoles.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace anim {
class CustomSprite;
class Player;
} // namespace anim

class BaseDialog;
namespace engine {
class EventListenerCustom;
}

class BaseWnd : public UIBaseLayer {
public:
    using CloseCallback = std::function<void(EResultCode)>;

    static BaseWnd* create();

    [[nodiscard]] bool init() override;
    void update(float delta) override;

    [[nodiscard]] virtual bool initWithCode(ECreateCode code);
    virtual void open(const CloseCallback& callback);
    virtual void playOpenAnime();
    virtual void playAnime(const char* startLabel, const char* endLabel);
    virtual void close(EResultCode result);
    virtual void closeIfActive(EResultCode result);
    virtual void setActive(bool value);
    virtual void setBackKeyLocked(bool locked);
    virtual bool isBackKeyLocked() const;
    virtual const char* getOpenLabel() const;
    virtual const char* getOpenedLabel() const;
    virtual const char* getCloseLabel() const;
    virtual const char* getClosedLabel() const;
    virtual bool hasChildWnd();
    virtual void onAndroidBackKeyReleased();
    virtual bool isBackKeyUsableInTutorial() const;
    virtual bool showsInvalidBackKeyNotice() const;
    virtual int getDialogZOrder() const;
    virtual engine::Node* getDialogParent();
    virtual void onPlayEnd(anim::Player* endedPlayer);
    virtual void opened();
    virtual void closed();
    virtual void callCloseCallback();
    virtual void setButtonsEnabled(bool enabled);
    virtual void setButtonsReact(bool react);
    void setButtonsTouchable(bool react) { setButtonsReact(react); }

    void initPlayerWithLayout(const std::string& key, const std::string& packName, const std::string& animName);
    // With a close button (closes with 0) when closeButtonPart is not empty; it is not kept in
    // buttons.
    void initPlayer(const std::string& key, const std::string& packName, const std::string& animName,
        const std::string& closeButtonPart);
    // A part button of the player, kept in buttons when made.
    anim::CustomSprite* makeButton(anim::Player* target, const char* partName,
        const std::function<void(anim::CustomSprite*)>& tapCallback, bool swallowTouches = true, bool oneShot = false,
        const std::function<void(anim::CustomSprite*)>& pressCallback = nullptr,
        const std::function<void(anim::CustomSprite*)>& releaseCallback = nullptr);

    // Opens a dialog over this window; nothing for a null dialog. A null parent means the window.
    void openDialog(BaseDialog* dialog, const CloseCallback& callback, int zOrder, engine::Node* parent);
    // z-order one above the highest child below 1000 (headers and overlays stay above).
    void openDialogOnTop(BaseDialog* dialog, const CloseCallback& callback);
    void openDialogIfActive(BaseDialog* dialog, const CloseCallback& callback);
    void openDialogFromFactory(const std::function<BaseDialog*()>& factory, const CloseCallback& callback);
    // z-order that openDialogOnTop gives a dialog on this window.
    int getTopDialogZOrder() const;

    static bool hasChildWnd(engine::Node* node);

    // Opens a shop made by the factory, kept on the outermost window's shop stack; a shop that
    // closes with 10 is built and opened again. Nothing over a ruby shop, nothing over another
    // shop unless allowOnOtherShop, nothing while shopDialogEnabled is false.
    void openShopDialog(
        const std::function<BaseDialog*()>& factory, const CloseCallback& onClose, bool allowOnOtherShop);
    void pushShopDialog(BaseWnd* dialog);
    // The topmost window among this window and its ancestors.
    BaseWnd* findOuterWnd();
    // Type test for the ruby shop, which no other shop may cover.
    virtual bool isRubyShopDialog() const { return false; }
    void onExit() override;

    // A purchase answer: shop changes and suspensions are told to the player and closed or
    // refreshed here; any other "systemResultCode" goes to onAnswer at once. The answer type is
    // the API client's (anything with getSystemResultCode).
    template <class Answer>
    void receiveBuyAnyHandler(
        Answer* answer, const std::function<void(Answer*)>& onAnswer, const std::function<void()>& onUpdate)
    {
        const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
        handleBuyAnswerCode(
            code,
            [answer, onAnswer] {
                if (onAnswer)
                    onAnswer(answer);
            },
            onUpdate);
    }
    // The same; on a shop change the overlay is hidden and this window closes with 10.
    template <class Answer> void receiveBuyAnyHandler(Answer* answer, const std::function<void(Answer*)>& onAnswer)
    {
        receiveBuyAnyHandler<Answer>(answer, onAnswer, [this] { hideOverlayAndReopen(); });
    }
    // What the handlers do with an answer code.
    void handleBuyAnswerCode(int code, const std::function<void()>& onOther, const std::function<void()>& onUpdate);
    void hideOverlayAndReopen();

    // Tutorials: a chain of steps played on the window where they happen.
    void startTutorial(int tutorialId);
    virtual void playTutorial(int tutorialId);
    virtual void playMatrixGuide(int tutorialId) { }
    // The board point where the guide and the focus go, and the focus scale.
    virtual void setUpMatrixGuide(int tutorialId, engine::Vec2& outPosition, engine::Vec2& outFocusScale, int type) { }
    virtual void setUpButtonTutorial(int type) { }
    virtual anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) { return nullptr; }
    virtual void playDragGuide(int type) { }
    virtual anim::CustomSprite* getTutorialButtonPart(int type);
    virtual void finishTutorialStep(int type);
    void playButtonGuide(int type);
    void enabledButtonForTutorial(int type);

    // The hand shown inside a focus.
    enum EFocusGuide { FOCUS_GUIDE_NONE = 0, FOCUS_GUIDE_TAP = 1, FOCUS_GUIDE_TAP_MIRRORED = 2, FOCUS_GUIDE_HOLD = 3 };
    // The dark veil with a hole at position, on the current window (this one when none is).
    void showFocus(const engine::Vec2& position, int guide, float scaleX, float scaleY);
    void removeFocus();
    bool isFocusShown();
    void hideFocus() { removeFocus(); }
    void removeFocusGuide() { removeFocus(); }
    void showFocusGuide(const engine::Vec2& position, int guide, float scaleX, float scaleY)
    {
        showFocus(position, guide, scaleX, scaleY);
    }
    // The hand inside the shown focus, starting after delayFrames.
    void playFocusGuide(int guide, int delayFrames);
    // A world point in the window's space as the focus and the guide character take it: from
    // the visible centre in x, and in y too when the window is centred on the screen.
    engine::Vec2 toTutorialSpace(engine::Vec2 world);
    // Balloon seq of a talk: places and poses the guide character.
    void playQurogamiTutorial(int tutorialId, int seq);
    void stopQurogamiTutorial();

    // Asks whether to end the app; OK ends it at the next frame.
    void confirmAndApplicationEnd();

    // The full currency header on the player (z-order 3); its plus button opens the coin shop
    // unless a tutorial runs.
    void makeMapHeader(anim::Player* headerPlayer);
    // The plain header above every dialog (z-order 1001).
    void makeHeader();
    void removeHeader();
    void addMapHeader(anim::Player* headerPlayer) { makeMapHeader(headerPlayer); }
    void addMapHeaderUI() { makeHeader(); }
    void removeMapHeader() { removeHeader(); }

    // The once-a-second check against the server time `now` (ms): clears a maintenance long
    // past, or shows the notice for the time left.
    void checkMaintenanceTimeAt(long long now);
    void checkMaintenanceTime();
    // The maintenance banner, once per smaller minute count; only while active.
    virtual void playMaintenanceNotice(int minutes, long long remainingMs);

    // One announcement banner on the window; its player, or null while the window is inactive.
    anim::Player* playAnnounce(const uirole::Announcement& data);
    // The ticker step, every frame: starts queued banners (at most four at a time, the next once
    // the newest has played 50 frames) and stacks them.
    void updateAnnounce();
    // Queues the sale texts of sales, packs and lineup characters that end in about 1, 2 or 3
    // hours.
    void checkAndPushEndAnnounce();
    void checkAnnounce() { checkAndPushEndAnnounce(); }
    // The hours (1 to 3) an end that far away is announced with; 0 for none.
    static int getEndAnnounceHours(long long remainingMs);
    // Every lineup entry the predicate accepts, gacha by gacha; the append form keeps out.
    void getGachaListIf(std::vector<const uirole::GachaLineupEntry*>& out,
        const std::function<bool(const uirole::GachaLineupEntry*)>& predicate);
    void appendGachaListIf(std::vector<const uirole::GachaLineupEntry*>& out,
        const std::function<bool(const uirole::GachaLineupEntry*)>& predicate);
    void collectGachaLineups(std::vector<const uirole::GachaLineupEntry*>& out,
        const std::function<bool(const uirole::GachaLineupEntry*)>& predicate)
    {
        getGachaListIf(out, predicate);
    }
    // The banners playing, oldest first.
    size_t getPlayingAnnounceCount() const { return _playingAnnounces.size(); }
    anim::Player* getPlayingAnnounce(size_t index) const { return _playingAnnounces[index].player; }

    bool isActive() const { return active; }
    bool isClosing() const { return closing; }
    int getOpenDialogCount() const { return openDialogCount; }
    EResultCode getCloseResult() const { return closeResult; }
    ECreateCode getCreateCode() const { return createCode; }

    anim::Player* maintenanceNoticePlayer = nullptr;
    float elapsed = 0.0f;
    bool backKeyLocked = false;
    bool closing = false;
    EResultCode closeResult = RESULT_OK;
    ECreateCode createCode = CREATE_DEFAULT;
    int openDialogCount = 0;
    bool active = false;
    CloseCallback closeCallback;
    std::vector<anim::CustomSprite*> buttons;
    engine::Node* mapHeader = nullptr;
    bool shopDialogEnabled = true;
    // Not owning; each entry leaves when its dialog leaves the scene.
    std::vector<BaseWnd*> shopDialogStack;

protected:
    BaseWnd();
    ~BaseWnd() override;

    // Plays a section of the window's animation once; false (with a log line) when the animation
    // or one of the labels is missing, so the caller can complete the section at once.
    bool playWindowSection(const char* startLabel, const char* endLabel);
    // What the end of the close section does: closed(), the callback, removal from the parent.
    void finishClose();

    engine::EventListenerCustom* _plusCoinListener = nullptr;
    engine::EventListenerCustom* tutorialEndListener = nullptr;
    engine::EventListenerCustom* playTutorialListener = nullptr;
    // The balloon the guide character shows now.
    std::optional<uirole::TutorialText> currentTutorialText;
    // The window the tutorial's nodes go on.
    BaseWnd* tutorialHost();
    // The talk's pose chain from pose `from` to pose `to`; the time before the guide may move.
    float changeQurogamiPose(anim::Player* guide, int from, int to);
    void playNameEntry(int nextId);
    // One-shot listeners of the current step, removed with the window.
    std::vector<engine::EventListenerCustom*> _stepListeners;

    void listenOnce(const std::string& event, const std::function<void()>& callback);
    // Each focus laid carries a new serial, so that a step can tell its own focus from a later
    // one: the serial of the focus shown now, 0 when none is.
    int shownFocusSerial();
    // The focus the last button step laid (its serial), 0 when it laid none.
    int _buttonFocusSerial = 0;
    void advanceTutorial(int nextId);
    void listenForTutorialEnd();

    // Banners of the ticker that play on this window, oldest first; each holds its player, so an
    // entry never outlives the node it reads.
    struct PlayingAnnounce {
        uirole::Announcement data;
        anim::Player* player = nullptr; // retained
    };
    std::deque<PlayingAnnounce> _playingAnnounces;
    bool startNextAnnounce();

    // Cleared when the window is destroyed; continuations that outlive a call hold it weakly.
    std::shared_ptr<BaseWnd*> _alive;
};
