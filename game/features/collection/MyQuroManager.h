// The deck of companion characters in the list window's deck area: up to myQuroCount slots (at
// most three), each a standing piece with a status box and an "empty" marker, kept in step with
// the in-deck badges of the book's pages; and the drag and drop that edits it.
//
//   list character: beginListDrag ─► moveDrag* (hover a slot or the free area) ─► dropListQuro
//   slot piece:     beginDeckDrag ─► moveDeckDrag* ─► dropDeckQuro (swap, self, or out: remove)
//   a drag the window cannot finish (touches cut off) ─► cancelDrag, as a drop without target
#pragma once

#include "engine/math/CCGeometry.h"
#include "game/features/collection/QuroStatusBox.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Quro;

namespace anim {
class Player;
} // namespace anim

namespace engine {
class Node;
class Touch;
} // namespace engine

class MyQuroManager {
public:
    // Pose kinds of the slots.
    enum class Pose { Set, Normal, Lift, Hold, Rest };

    MyQuroManager();
    virtual ~MyQuroManager();
    MyQuroManager(const MyQuroManager&) = delete;
    MyQuroManager& operator=(const MyQuroManager&) = delete;

    virtual int getCount() const { return _count; }
    virtual void setCount(int count) { _count = count; }

    // Display kind 1-4 picks the pose row kind - 1; anything else row 0.
    void setDisplayType(int kind);
    int getDisplayRow() const { return _displayRow; }
    // The animation a pose plays for a slot index in the current row (an index outside the
    // filled slots takes the third).
    int poseAnime(Pose pose, int slotIndex) const;

    void addSlot(Quro* piece, anim::Player* piecePlayer, anim::Player* statusPlayer, engine::Node* emptyNode);
    void clearSlots();
    std::size_t getSlotCount() const { return _slots.size(); }
    Quro* getSlotPiece(std::size_t index) const;
    QuroStatusBox* getStatusBox(std::size_t index) const;

    // Book badges, one per character shown on the book's pages.
    void addBookBadge(Quro* piece, anim::Player* badgePlayer);
    // The book rebuilds its pages: the entries go with the old pieces.
    void dropBookBadges();
    bool isSet(int quroId) const;
    void showBookBadge(int quroId);
    void hideBookBadge(int quroId);
    void hideAllBadges();
    std::size_t getBookBadgeCount() const { return _badges.size(); }

    void addQuro(int quroId);
    void replaceQuro(int oldQuroId, int newQuroId);
    Quro* findPiece(int quroId) const;
    int indexOfQuro(int quroId) const;
    std::vector<int> getMyQuroIdList() const;
    // The strongest owned characters in order; nothing when the deck already holds them.
    void autoSet();
    void setStatusBoxesEnabled(bool enabled);

    void playMyQuroSet(Quro* piece);
    void playIdleAll();

    // The deck area and slot hit tests work in world coordinates; the deck area is the fixed
    // drop area of the constructor, which holds the room with its seats and their plates.
    void beginListDrag();
    void moveDrag(const engine::Vec2& touchWorld, Quro* draggedCharacter);
    void moveDrag(engine::Touch* touch, Quro* draggedCharacter);
    void dropListQuro(int quroId);
    void beginDeckDrag(Quro* piece);
    void moveDeckDrag(const engine::Vec2& touchWorld);
    void moveDeckDrag(engine::Touch* touch);
    void dropDeckQuro();
    void cancelDrag();
    Quro* getHoverPiece() const { return _hover; }
    Quro* getDraggedPiece() const { return _dragged; }

private:
    struct Slot {
        Quro* piece = nullptr;
        anim::Player* player = nullptr;
        QuroStatusBox box;
        engine::Node* empty = nullptr;
        std::string badgePart;
        bool badgeShown = false;
    };

    int myQuroCount() const;
    int slotIndexOfPiece(const Quro* piece) const;
    void refreshSlot(Slot& slot);
    void clearSlot(Slot& slot);
    void setCharacter(Quro* piece, int quroId);
    void playPose(Quro* piece, Pose pose, bool loop);
    void playNormalAll();
    void playRestAll();
    engine::Rect slotRect(const Slot& slot) const;
    static void post(const char* eventName);
    static void playSound(int id);

    int _count = 0;
    engine::Rect _deckArea;
    std::map<int, std::unique_ptr<Slot>> _badges;
    std::vector<std::unique_ptr<Slot>> _slots;
    Quro* _hover = nullptr;
    Quro* _dragged = nullptr;
    int _displayRow = 0;
};
