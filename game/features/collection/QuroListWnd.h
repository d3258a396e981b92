// QuroListWnd: the character collection screen. The book of characters with its page slider,
// the companion deck standing in its room above it, and the buttons around them (close,
// auto-set, return, profile card, share picture, sort, the room book switch). The room book
// (mode 1) lists the owned room backgrounds: a room dragged into the deck area becomes the deck's.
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
#include <string>
#include <vector>

class BgListBook;
class ListBook;
class Quro;
class QuroBackgroundData;
class QuroBase;
class QuroMast;
class ZqlistBook;
namespace engine {
class Touch;
} // namespace engine
namespace anim {
class Player;
} // namespace anim

namespace collection {
// The drag guide's animation: 301 points at the first owned character among 1-8 on the book's
// first page (owned tells which), 303 at the room; empty for another guide.
std::string dragGuideAnimation(int guide, const std::function<bool(int)>& owned);
} // namespace collection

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
    void setUpButtonTutorial(int type) override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    void playDragGuide(int type) override;
    void finishTutorialStep(int type) override;

    void sortList();
    void sortQuroList(int sortId, bool ownedOnly);
    void sortBgList(int sortId);
    // The owned rooms again (and the room book's page count), unsorted.
    void makeBgList();
    // 0 the character book, 1 the room book; the other book is hidden.
    void setMode(int mode);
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
    void applyBgSort(EResultCode result, int sortId);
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
    void openBgDetailDialog(int bgId, int direction);
    // The character's garden (another feature's dialog, by name): with direction 0 at the line
    // and step, else entered from that side at the start.
    void openGardenMainDialog(int quroId, int direction, int lineNo, int stepNo);
    void onGardenClosed(int quroId, EResultCode result);
    // The garden asked for from a dialog, a status box or the book: after the deck is sent when
    // it changed (the window stays inactive meanwhile).
    void onOpenGardenMain(int quroId, int lineNo, int stepNo);
    // The released character after (step 1) or before (-1) one in the list; 0 when none.
    int neighbourReleased(int quroId, int step) const;
    void onBgDetailClosed(int bgId, EResultCode result);

    // Touches from the book's pieces and from the deck's pieces.
    void onQuroTapped(QuroBase* piece);
    void onQuroTouchBegan(QuroBase* piece, engine::Touch* touch);
    void onQuroTouchMoved(QuroBase* piece, engine::Touch* touch);
    void onQuroTouchEnded(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTapped(QuroBase* piece);
    void onMyQuroTouchBegan(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTouchMoved(QuroBase* piece, engine::Touch* touch);
    void onMyQuroTouchEnded(QuroBase* piece, engine::Touch* touch);
    // Touches on a room of the room book, found under the finger by the book.
    void onBgTouchBegan(int bgId, engine::Touch* touch);
    void onBgTouchMoved(int bgId, engine::Touch* touch);
    void onBgTouchEnded(engine::Touch* touch);
    // Cancels a drag under way (rest poses back, the piece shown again).
    void cancelDrag();

    const std::vector<const QuroMast*>& getQuroList() const { return quroList; }
    // Whether the owned character's "new" mark was seen; an absent entry is added as unseen.
    bool takeQuroSeen(int quroId);
    const std::vector<const QuroBackgroundData*>& getBgList() const { return bgList; }
    bool takeBgSeen(int bgId);
    BgListBook* getBgBook() const { return bgBook; }
    int getBgSortId() const { return sortIds[1]; }
    anim::Player* getBgDragIcon() const { return bgDragIcon; }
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
    QuroListWnd();
    ~QuroListWnd() override;

private:
    enum class Source { Book, Deck };
    void beginTouch(QuroBase* piece, engine::Touch* touch, Source source);
    void moveTouch(QuroBase* piece, engine::Touch* touch, Source source);
    void endTouch(QuroBase* piece, engine::Touch* touch, Source source);
    bool canDrag(QuroBase* piece, Source source) const;
    Quro* makeMyQuroImg(int quroId);
    void makeButtons();
    void makeViewButtons();
    void setRoomImage(int bgId);
    ListBook* currentBook() const;
    anim::CustomSprite* getTutorialFocusNode(int type);
    // The new slot's unlock effect has ended: the slot shows, the window takes touches again.
    void finishSlotUnlock();
    void playCurrentTutorialStep();
    void listen();
    int64_t now() const;

    int mode = 0;
    int sortIds[2] = { 0, 0 };
    bool ownedOnly = false;
    bool newFlags[2] = { false, false };
    std::vector<const QuroMast*> quroList;
    std::vector<const QuroBackgroundData*> bgList;
    std::vector<int> deckAtEntry = { 0, 0, 0 };
    Quro* dragQuro = nullptr;
    bool deckChanged = false;
    MyQuroManager myQuroManager;
    engine::Vec2 touchStartPoint;
    bool touchMoved = false;
    bool dragArmed = false;
    bool listTouchEnabled = true;
    bool quroDragEnabled = true;
    bool bgDragEnabled = true;
    int displayType = 0;
    anim::Player* setIconPlayer = nullptr;
    anim::Player* quroBookPlayer = nullptr;
    ZqlistBook* quroBook = nullptr;
    anim::Player* bgBookPlayer = nullptr;
    BgListBook* bgBook = nullptr;
    anim::Player* pageSlider = nullptr;
    int pageCounts[2] = { 0, 0 };
    std::map<int, bool> quroSeen;
    std::map<int, bool> bgSeen;
    int64_t touchStartTime = 0;
    // Held while the drag lasts: a page rebuild may let go of it meanwhile.
    QuroBase* dragSource = nullptr;
    Source dragKind = Source::Book;
    int shownPage = 0;
    float knobOffset = 0.0f;
    bool detailOpen = false;
    int bgAtEntry = 0;
    int touchedBgId = -1;
    bool unlockPending = false;
    // Held while the room drag lasts.
    anim::Player* bgDragIcon = nullptr;
};
