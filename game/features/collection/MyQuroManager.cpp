/*
 * Edits the deck of the collection window: it fills, swaps, replaces and removes characters and
 * keeps the slot pieces, status boxes and book badges matching. The filled slots are the first
 * _count of _slots with the empty ones behind them, and the pieces stay in place while characters
 * are written from one to another. During a drag, _hover holds the current target: each move
 * undoes the last preview and picks a new one, and a drop or cancel settles the result and lets go
 * of the target. Edits made by a drop or by autoSet end with an event and a sound.
 */
#include "game/features/collection/MyQuroManager.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEvent.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/puzzle/Quro.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace {

// Played directly rather than through poseAnime, so an empty slot looks the same in each display
// row and needs no valid slot index.
constexpr int kEmptyPose = 45;
constexpr char kBadgePart[] = "ui_badge_attendant";
// Half the size of a seat's status box as drawn around its origin (design points): its plate
// with the name, the score and the level-up button.
constexpr float kStatusHalfWidth = 106.0f;
constexpr float kStatusHalfHeight = 70.0f;

using collection::playerData;

} // namespace

// The area is written as centre minus half size: x runs from 64.5 to 685.5 and y from 717.4 to
// 1192.6.
MyQuroManager::MyQuroManager()
    : _deckArea(375.0f - 621.0f / 2, 955.0f - 475.2f / 2, 621.0f, 475.2f)
{
}

MyQuroManager::~MyQuroManager() = default;

// The usable slots: the player's own number, held between 0 and the slots added so far. Loops
// bounded by it can index _slots without a further check, and without player data it is 0.
int MyQuroManager::myQuroCount() const
{
    const PlayerData* player = playerData();
    const int count = player != nullptr ? player->getMyQuroCount() : 0;
    return std::clamp(count, 0, static_cast<int>(_slots.size()));
}

void MyQuroManager::setDisplayType(int kind)
{
    // Kind 3 gives row 2, while 0 or 5 falls back to row 0.
    _displayRow = kind >= 1 && kind <= 4 ? kind - 1 : 0;
}

int MyQuroManager::poseAnime(Pose pose, int slotIndex) const
{
    int types[3] = { 0, 0, 0 };
    const UIManager* ui = UIManager::getInstance();
    if (ui == nullptr)
        return 0;
    switch (pose) {
    case Pose::Set:
        ui->getSetAnimeTypes1(_displayRow, types[0], types[1], types[2]);
        break;
    case Pose::Normal:
        ui->getSetAnimeTypes2(_displayRow, types[0], types[1], types[2]);
        break;
    case Pose::Lift:
        ui->getSetAnimeTypes3(_displayRow, types[0], types[1], types[2]);
        break;
    case Pose::Hold:
        ui->getSetAnimeTypes4(_displayRow, types[0], types[1], types[2]);
        break;
    case Pose::Rest:
        ui->getSetAnimeTypes5(_displayRow, types[0], types[1], types[2]);
        break;
    }
    // With one filled slot, index 0 takes types[0], while index 1 (a previewed empty slot) and -1
    // (a piece in no slot) both take types[2].
    return types[slotIndex >= 0 && slotIndex < _count && slotIndex < 3 ? slotIndex : 2];
}

int MyQuroManager::slotIndexOfPiece(const Quro* piece) const
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i]->piece == piece)
            return static_cast<int>(i);
    return -1;
}

void MyQuroManager::playPose(Quro* piece, Pose pose, bool loop)
{
    if (piece != nullptr)
        piece->setupAnime(poseAnime(pose, slotIndexOfPiece(piece)), loop, nullptr);
}

// Changes the character only; the gimmick id belongs to the piece and stays. Id 0 stands for no
// character.
void MyQuroManager::setCharacter(Quro* piece, int quroId)
{
    if (piece != nullptr)
        piece->setQuroAndGimmickId(quroId, piece->getGimmickId());
}

// Callers set the piece's character first, then call this to bring the box and the empty marker
// into line.
void MyQuroManager::refreshSlot(Slot& slot)
{
    slot.box.setQuro(slot.piece);
    if (slot.empty != nullptr)
        slot.empty->setVisible(false);
}

void MyQuroManager::clearSlot(Slot& slot)
{
    setCharacter(slot.piece, 0);
    // The piece keeps drawing the face of its last pose until a pose of its own replaces it.
    if (slot.piece != nullptr)
        slot.piece->setupAnime(kEmptyPose, false, nullptr);
    slot.box.clearQuro();
    if (slot.empty != nullptr)
        slot.empty->setVisible(true);
}

// The new slot starts empty: _count stays as it is, but myQuroCount may now reach one slot
// further. The slot keeps plain pointers to the piece, the players and the marker and does not own
// them.
void MyQuroManager::addSlot(Quro* piece, anim::Player* piecePlayer, anim::Player* statusPlayer, engine::Node* emptyNode)
{
    auto slot = std::make_unique<Slot>();
    slot->piece = piece;
    slot->player = piecePlayer;
    slot->empty = emptyNode;
    slot->box.setBox(statusPlayer);
    clearSlot(*slot);
    if (statusPlayer != nullptr)
        statusPlayer->resumeFromFrame(0);
    _slots.push_back(std::move(slot));
}

void MyQuroManager::clearSlots()
{
    for (auto& slot : _slots) {
        // Clearing still uses the piece, so it has to come before the removal from the parent,
        // which may release it.
        clearSlot(*slot);
        if (slot->piece != nullptr)
            slot->piece->removeFromParent();
    }
    _slots.clear();
    _count = 0;
    // Both point at pieces just removed and must not outlive them.
    _hover = nullptr;
    _dragged = nullptr;
}

Quro* MyQuroManager::getSlotPiece(std::size_t index) const
{
    return index < _slots.size() ? _slots[index]->piece : nullptr;
}

QuroStatusBox* MyQuroManager::getStatusBox(std::size_t index) const
{
    return index < _slots.size() ? &_slots[index]->box : nullptr;
}

// Entries are keyed by the character the piece shows now; a second piece with the same id is
// ignored. The badge starts hidden to agree with badgeShown, so deck members need showBookBadge
// once their pages are built.
void MyQuroManager::addBookBadge(Quro* piece, anim::Player* badgePlayer)
{
    if (piece == nullptr || _badges.count(piece->getQuroId()) != 0)
        return;
    auto entry = std::make_unique<Slot>();
    entry->piece = piece;
    entry->player = badgePlayer;
    entry->badgePart = kBadgePart;
    if (badgePlayer != nullptr)
        badgePlayer->setPartVisible(kBadgePart, false);
    _badges.emplace(piece->getQuroId(), std::move(entry));
}

void MyQuroManager::dropBookBadges()
{
    _badges.clear();
}

// Answers from the badge, not from the slots: a deck character with no entry in _badges gives
// false.
bool MyQuroManager::isSet(int quroId) const
{
    const auto found = _badges.find(quroId);
    return found != _badges.end() && found->second->badgeShown;
}

void MyQuroManager::showBookBadge(int quroId)
{
    const auto found = _badges.find(quroId);
    if (found == _badges.end())
        return;
    found->second->badgeShown = true;
    if (found->second->player != nullptr)
        found->second->player->setPartVisible(found->second->badgePart, true);
}

void MyQuroManager::hideBookBadge(int quroId)
{
    const auto found = _badges.find(quroId);
    if (found == _badges.end())
        return;
    found->second->badgeShown = false;
    if (found->second->player != nullptr)
        found->second->player->setPartVisible(found->second->badgePart, false);
}

void MyQuroManager::hideAllBadges()
{
    // hideBookBadge changes the entry but never the map, so calling it inside this loop is
    // allowed.
    for (const auto& [id, entry] : _badges)
        hideBookBadge(id);
}

void MyQuroManager::addQuro(int quroId)
{
    if (_count >= myQuroCount())
        return;
    Slot& slot = *_slots[static_cast<std::size_t>(_count)];
    // The count goes up before the pose is played, because poseAnime gives an index outside the
    // filled slots the third animation. For the first character, index 0 is below the new count 1
    // and gets types[0].
    ++_count;
    setCharacter(slot.piece, quroId);
    playMyQuroSet(slot.piece);
    refreshSlot(slot);
    showBookBadge(quroId);
}

// Finds the slot by the old character's id and writes the new one into the same piece; _count does
// not change. An id found in no filled slot leaves everything as it was.
void MyQuroManager::replaceQuro(int oldQuroId, int newQuroId)
{
    Quro* piece = findPiece(oldQuroId);
    if (piece == nullptr) {
        // A previewed empty slot shows a character the deck does not hold yet.
        for (int i = _count - 1; i >= 0 && piece == nullptr; --i)
            if (_slots[static_cast<std::size_t>(i)]->piece->getQuroId() == oldQuroId)
                piece = _slots[static_cast<std::size_t>(i)]->piece;
    }
    if (piece == nullptr)
        return;
    // Hide before show: when a preview is confirmed both ids are equal, and the other order would
    // leave the badge hidden.
    hideBookBadge(oldQuroId);
    showBookBadge(newQuroId);
    setCharacter(piece, newQuroId);
    playMyQuroSet(piece);
    refreshSlot(*_slots[static_cast<std::size_t>(slotIndexOfPiece(piece))]);
    post("event_ChangeMyQuro");
}

// Looks only for characters the player owns, and only in filled slots; replaceQuro has its own
// search for the rest.
Quro* MyQuroManager::findPiece(int quroId) const
{
    const PlayerData* player = playerData();
    if (player == nullptr || player->getPlayerQuro(quroId) == nullptr)
        return nullptr;
    for (int i = 0; i < _count && i < static_cast<int>(_slots.size()); ++i)
        if (_slots[static_cast<std::size_t>(i)]->piece->getQuroId() == quroId)
            return _slots[static_cast<std::size_t>(i)]->piece;
    return nullptr;
}

// Not found is reported as myQuroCount, not -1. The search also covers empty slots, so callers
// compare the result with _count to learn whether the character is really in the deck.
int MyQuroManager::indexOfQuro(int quroId) const
{
    const int slots = myQuroCount();
    for (int i = 0; i < slots; ++i)
        if (_slots[static_cast<std::size_t>(i)]->piece != nullptr
            && _slots[static_cast<std::size_t>(i)]->piece->getQuroId() == quroId)
            return i;
    return slots;
}

std::vector<int> MyQuroManager::getMyQuroIdList() const
{
    std::vector<int> ids;
    // The second bound is needed because setCount takes any number without checking it against the
    // slots.
    for (int i = 0; i < _count && i < static_cast<int>(_slots.size()); ++i)
        ids.push_back(_slots[static_cast<std::size_t>(i)]->piece->getQuroId());
    return ids;
}

void MyQuroManager::autoSet()
{
    const PlayerData* player = playerData();
    if (player == nullptr)
        return;
    std::vector<int> strongest;
    for (const auto& [id, owned] : player->getPlayerQuroMap())
        strongest.push_back(id);
    // Highest score first; the stable sort keeps equal scores in the order of the player's map, so
    // repeated calls give the same deck.
    std::stable_sort(strongest.begin(), strongest.end(), [player](int a, int b) {
        return player->getQuroScoreInStage(a, true) > player->getQuroScoreInStage(b, true);
    });
    const int slots = myQuroCount();
    // Only a full deck can be left alone, and the order counts: with 7, 4, 9 as the strongest, a
    // deck of 7, 4, 9 returns without event or sound, but 4, 7, 9 is set again.
    if (_count >= slots) {
        const std::vector<int> current = getMyQuroIdList();
        bool same = true;
        for (int i = 0; i < _count && same; ++i)
            same = i < static_cast<int>(strongest.size()) && current[static_cast<std::size_t>(i)] == strongest[static_cast<std::size_t>(i)];
        if (same)
            return;
    }
    // From 0, addQuro writes over the slots from the front. The badges are hidden first so that
    // characters leaving the deck lose theirs, and addQuro shows those of the new ones.
    _count = 0;
    hideAllBadges();
    const int take = std::min(slots, static_cast<int>(strongest.size()));
    for (int i = 0; i < take; ++i)
        addQuro(strongest[static_cast<std::size_t>(i)]);
    post("event_EditZqlstMyQuro");
    playSound(98);
}

void MyQuroManager::setStatusBoxesEnabled(bool enabled)
{
    for (auto& slot : _slots)
        if (QuroStatusBox::StatusLvScore* node = slot->box.getNode())
            node->setButtonsEnabled(enabled);
}

// When the pose ends, all filled slots restart their resting loop, not just this one. After
// autoSet the first pose to finish therefore also cuts short those still running.
void MyQuroManager::playMyQuroSet(Quro* piece)
{
    if (piece == nullptr)
        return;
    piece->setupAnime(poseAnime(Pose::Set, slotIndexOfPiece(piece)), false, [this](anim::Player*) { playRestAll(); });
}

void MyQuroManager::playRestAll()
{
    for (int i = 0; i < _count && i < static_cast<int>(_slots.size()); ++i)
        playPose(_slots[static_cast<std::size_t>(i)]->piece, Pose::Rest, true);
}

// Unlike playRestAll, this also puts the usable but unfilled slots back to the empty pose.
void MyQuroManager::playIdleAll()
{
    const int slots = myQuroCount();
    for (int i = 0; i < slots; ++i) {
        Quro* piece = _slots[static_cast<std::size_t>(i)]->piece;
        if (i < _count)
            playPose(piece, Pose::Rest, true);
        else if (piece != nullptr)
            piece->setupAnime(kEmptyPose, false, nullptr);
    }
}

void MyQuroManager::playNormalAll()
{
    const int slots = myQuroCount();
    for (int i = 0; i < slots; ++i) {
        Quro* piece = _slots[static_cast<std::size_t>(i)]->piece;
        if (i < _count)
            playPose(piece, Pose::Normal, false);
        else if (piece != nullptr)
            piece->setupAnime(kEmptyPose, false, nullptr);
    }
}

// The seat's hit area in world coordinates: the smallest rectangle around face and status box.
// With the face at (300, 900) and the box at (300, 820) it covers x 194 to 406 and y 750 to 957.
engine::Rect MyQuroManager::slotRect(const Slot& slot) const
{
    const engine::Vec2 centre
        = slot.player != nullptr ? slot.player->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
    const engine::Rect face(centre.x - 80.0f, centre.y - 57.0f, 160.0f, 114.0f);
    // NOTE: a seat is drawn as its face over its status box (name, score, level-up button), and a
    // character dropped on any of it is dropped on the seat: the box counts too, as wide as its
    // plate (narrower than the seats' spacing, so no two seats share a point).
    const anim::Player* box = slot.box.getBox();
    // Without a visible box only the face counts, so a hidden plate catches no drops.
    if (box == nullptr || !box->isVisible())
        return face;
    const engine::Vec2 at = box->convertToWorldSpace(engine::Vec2::ZERO);
    return face.unionWithRect(engine::Rect(
        at.x - kStatusHalfWidth, at.y - kStatusHalfHeight, 2.0f * kStatusHalfWidth, 2.0f * kStatusHalfHeight));
}

void MyQuroManager::beginListDrag()
{
    _hover = nullptr;
    playNormalAll();
}

void MyQuroManager::moveDrag(engine::Touch* touch, Quro* draggedCharacter)
{
    if (touch != nullptr)
        moveDrag(touch->getLocation(), draggedCharacter);
}

// Runs in two steps: the previous target gets its look back, then the touch picks a new target or
// none. Only poses and the preview change here; _count and the badges wait for the drop.
void MyQuroManager::moveDrag(const engine::Vec2& touchWorld, Quro* draggedCharacter)
{
    if (draggedCharacter == nullptr)
        return;
    if (_hover != nullptr) {
        const int hoverIndex = slotIndexOfPiece(_hover);
        // The dragged piece's own seat goes to the holding pose, another filled seat to normal,
        // and a previewed empty slot loses its borrowed character.
        if (_hover == _dragged)
            playPose(_hover, Pose::Hold, true);
        else if (hoverIndex >= 0 && hoverIndex < _count)
            playPose(_hover, Pose::Normal, false);
        else {
            _hover->setupAnime(kEmptyPose, false, nullptr);
            setCharacter(_hover, 0);
        }
        _hover = nullptr;
    }
    // The finger counts as a 25 by 30 rectangle, so it reaches a seat from up to 12.5 points
    // beside it or 15 above or below.
    const engine::Rect touchRect(touchWorld.x - 12.5f, touchWorld.y - 15.0f, 25.0f, 30.0f);
    const int quroId = draggedCharacter->getQuroId();
    const int slots = myQuroCount();
    const int inDeck = indexOfQuro(quroId);
    const bool inTheDeck = inDeck < _count;
    int candidate = -1;
    // A character new to the deck needs no exact aim: anywhere in the deck area stands for the
    // first free slot. A seat hit below overrides this, which turns the drop into a replacement.
    if (_count < slots && !inTheDeck && touchRect.intersectsRect(_deckArea))
        candidate = _count;
    // A newcomer may also hit the first free slot, a deck member only filled ones. With 1 of 3
    // slots filled, the loop tests slots 0 and 1 for a newcomer but just slot 0 for a member; if
    // several match, the last wins.
    const int last = inTheDeck ? _count : std::min(slots, _count + 1);
    for (int i = 0; i < last; ++i)
        if (touchRect.intersectsRect(slotRect(*_slots[static_cast<std::size_t>(i)])))
            candidate = i;
    if (candidate < 0)
        return;
    _hover = _slots[static_cast<std::size_t>(candidate)]->piece;
    // The preview writes the character into the empty piece while _count still leaves the slot
    // out. The next move or cancelDrag takes it back; dropListQuro makes it permanent.
    if (candidate >= _count)
        setCharacter(_hover, quroId);
    playPose(_hover, Pose::Lift, true);
}

void MyQuroManager::dropListQuro(int quroId)
{
    if (_hover == nullptr) {
        playRestAll();
        return;
    }
    const int hoverIndex = slotIndexOfPiece(_hover);
    // A previewed slot must count as filled before replaceQuro runs, or its search would pass over
    // it. The piece already shows the dropped character, so the old and new ids are then the same.
    if (hoverIndex >= _count)
        ++_count;
    replaceQuro(_hover->getQuroId(), quroId);
    _hover = nullptr;
    post("event_EditZqlstMyQuro");
    playSound(98);
}

void MyQuroManager::beginDeckDrag(Quro* piece)
{
    // Starting with the piece as its own target makes a release without any move a drop on itself,
    // not a removal.
    _hover = piece;
    _dragged = piece;
    // This gives the dragged piece the normal pose too, so its lift has to follow.
    playNormalAll();
    playPose(piece, Pose::Lift, true);
}

void MyQuroManager::moveDeckDrag(engine::Touch* touch)
{
    moveDrag(touch, _dragged);
}

void MyQuroManager::moveDeckDrag(const engine::Vec2& touchWorld)
{
    moveDrag(touchWorld, _dragged);
}

// The target decides: its own seat only replays the set pose, another seat swaps the two
// characters, and no target removes the dragged one from the deck.
void MyQuroManager::dropDeckQuro()
{
    if (_dragged == nullptr) {
        playRestAll();
        return;
    }
    if (_hover == _dragged) {
        playMyQuroSet(_dragged);
    } else if (_hover != nullptr) {
        // Both ids are read before either piece is written. The badges stay untouched, since the
        // same characters remain in the deck.
        const int a = _dragged->getQuroId();
        const int b = _hover->getQuroId();
        setCharacter(_dragged, b);
        setCharacter(_hover, a);
        for (Quro* piece : { _dragged, _hover }) {
            playMyQuroSet(piece);
            refreshSlot(*_slots[static_cast<std::size_t>(slotIndexOfPiece(piece))]);
        }
        post("event_EditZqlstMyQuro");
        playSound(98);
    } else {
        hideBookBadge(_dragged->getQuroId());
        const int from = slotIndexOfPiece(_dragged);
        // Closes the gap by moving later characters one slot forward. Removing 5 from 5, 8, 3
        // writes 8 into slot 0 and 3 into slot 1, then clears slot 2, and the count becomes 2.
        for (int i = from; i >= 0 && i + 1 < _count; ++i) {
            Slot& slot = *_slots[static_cast<std::size_t>(i)];
            setCharacter(slot.piece, _slots[static_cast<std::size_t>(i + 1)]->piece->getQuroId());
            refreshSlot(slot);
        }
        if (_count > 0)
            clearSlot(*_slots[static_cast<std::size_t>(_count - 1)]);
        --_count;
        playRestAll();
        post("event_EditZqlstMyQuro");
        playSound(99);
    }
    _hover = nullptr;
    _dragged = nullptr;
}

// Posts no event and plays no sound, because moves never touch _count or the badges and the deck
// is still what it was before the drag.
void MyQuroManager::cancelDrag()
{
    // A previewed empty slot goes back to empty; every piece rests as after a drop elsewhere.
    if (_hover != nullptr && slotIndexOfPiece(_hover) >= _count) {
        setCharacter(_hover, 0);
        _hover->setupAnime(kEmptyPose, false, nullptr);
    }
    _hover = nullptr;
    _dragged = nullptr;
    playRestAll();
}

// The dispatcher calls its listeners before this returns, so the slots and _count must already be
// up to date when an event is posted.
void MyQuroManager::post(const char* eventName)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

// Without host services the edit goes through silently.
void MyQuroManager::playSound(int id)
{
    if (anim::HostServices* sound = anim::hostServices())
        sound->playSe(id);
}
