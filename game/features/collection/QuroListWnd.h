// QuroListWnd: the character collection screen. The book of characters with its page slider,
// the companion deck standing in its room above it, and the buttons around them (close,
// auto-set, return, profile card, share picture, sort, the room book switch).
//
// Touches on a character: began (start kept, drag armed) ─► moved (hold 200 ms: a copy follows
// the finger) ─► ended (the copy drops into the deck; a quick swipe turns the page instead).
// Closing sends the deck first; an empty deck is refused with a message. Main thread only.
#pragma once

#include "engine/math/CCVec2.h"
#include "game/features/collection/MyQuroManager.h"
#include "game/ui/BasePurchaseWnd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Quro;
class QuroBase;
class QuroMast;
class ZqlistBook;
namespace engine {
class Touch;
} // namespace engine
namespace anim {
class Player;
} // namespace anim

class QuroListWnd : public BasePurchaseWnd {
public:
    // Longest hold that is still a swipe, and the move that makes a touch a move, in ms and points.
    static constexpr int64_t kHoldMs = 200;
    static constexpr float kMoveLimit = 10.0f;

    static QuroListWnd* create();

    [[nodiscard]] bool init() override;
    bool hasChildWnd() override;
    void onAndroidBackKeyReleased() override;
    int getDialogZOrder() const override;
    engine::Node* getDialogParent() override;
    void opened() override;
    void closed() override;
    void setButtonsEnabled(bool enabled) override;

    void sortList();
    void sortQuroList(int sortId, bool ownedOnly);
    void setPageNumber(int page, bool moveKnob);
    void setSliderPage(int page);
    void gotoPageRapid(int index);
    void remakeCurrentPage();
    void updatePageCount();
    void updateSortButton();
    void updateNewBadge();
    void updateSaleBadge();
    void refreshAll();
    void makeOtomoArea();
    void closeProc(EResultCode result);
    void setMyQuroDataToServer(const std::function<void()>& then);
    // The slider's callback (value 0-1).
    void onSlider(float value);
    // The sort chooser's result.
    void applyQuroSort(EResultCode result, int sortId, bool ownedOnly);
    // The return button: the deck as it was at opening.
    void restoreDeck();
    // The layout chooser in save mode, then the request; in load mode, the chosen layout into
    // the deck (sent with the deck when the window closes).
    void saveLayout();
    void loadLayout();
    // The detail of a character, and the next or previous released one from its result.
    void openDetailDialog(int quroId, int direction);
    void onDetailClosed(int quroId, EResultCode result);
    void openLevelUpConfirm(int quroId);

    // Touches from the book's pieces and from the deck's pieces.
    void onQuroTapped(QuroBase* piece);
    void onQuroTouchBegan(QuroBase* piece, engine::Touch* touch);
    void onQuroTouchMoved(QuroBase* piece, engine::Touch* touch);
    void onQuroTouchEnded(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTapped(QuroBase* piece);
    void onMyQuroTouchBegan(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTouchMoved(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTouchEnded(QuroBase* piece, engine::Touch* touch);
    // Cancels a drag under way (rest poses back, the piece shown again).
    void cancelDrag();

    const std::vector<const QuroMast*>& getQuroList() const { return quroList; }
    // Whether the owned character's "new" mark was seen; an absent entry is added as unseen.
    bool takeQuroSeen(int quroId);
    MyQuroManager& getMyQuroManager() { return myQuroManager; }
    ZqlistBook* getQuroBook() const { return quroBook; }
    int getPageCount() const { return pageCounts[mode]; }
    int getSortId() const { return sortIds[0]; }
    bool isOwnedOnly() const { return ownedOnly; }
    bool isDeckChanged() const { return deckChanged; }
    int getShownPageNumber() const { return shownPage; }
    float getKnobOffset() const { return knobOffset; }
    Quro* getDragQuro() const { return dragQuro; }
    int getMode() const { return mode; }

protected:
    QuroListWnd() = default;
    ~QuroListWnd() override;

private:
    enum class Source { Book, Deck };
    void beginTouch(QuroBase* piece, engine::Touch* touch, Source source);
    void moveTouch(QuroBase* piece, engine::Touch* touch, Source source);
    void endTouch(QuroBase* piece, engine::Touch* touch, Source source);
    bool canDrag(QuroBase* piece, Source source) const;
    Quro* makeMyQuroImg(int quroId);
    void makeButtons();
    void listen();
    int64_t now() const;

    int mode = 0;
    int sortIds[2] = { 0, 0 };
    bool ownedOnly = false;
    bool newFlags[2] = { false, false };
    std::vector<const QuroMast*> quroList;
    std::vector<int> deckAtEntry = { 0, 0, 0 };
    Quro* dragQuro = nullptr;
    bool deckChanged = false;
    MyQuroManager myQuroManager;
    engine::Vec2 touchStartPoint;
    bool touchMoved = false;
    bool dragArmed = false;
    bool listTouchEnabled = true;
    bool quroDragEnabled = true;
    anim::Player* setIconPlayer = nullptr;
    anim::Player* quroBookPlayer = nullptr;
    ZqlistBook* quroBook = nullptr;
    anim::Player* pageSlider = nullptr;
    int pageCounts[2] = { 0, 0 };
    std::map<int, bool> quroSeen;
    int64_t touchStartTime = 0;
    // Held while the drag lasts: a page rebuild may let go of it meanwhile.
    QuroBase* dragSource = nullptr;
    Source dragKind = Source::Book;
    int shownPage = 0;
    float knobOffset = 0.0f;
    bool detailOpen = false;
};
