// Image names, the recorded textures and sheets, and pictures fetched by address.
#include "game/app/ResourcesManager.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/BossInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/QuroInfo.h"
#include "game/app/CommonPlatform.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/SpriteSheetBuilder.h"

#include <cstdio>
#include <functional>

namespace {

// Play modes that getBossKey treats specially; every other mode gets the plain three-digit key.
constexpr int kEventMode = 1;
constexpr int kDinnerMode = 3;
constexpr int kBoardGameMode = 4;

// Text beyond 255 characters is cut off. The arguments go straight to snprintf, so they must match
// the pattern's types; a std::string has to be passed as c_str().
template <class... Args> std::string format(const char* pattern, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

// Created on the first call and never deleted, so callbacks that capture this instance, as in
// getExternalImage, do not outlive it.
ResourcesManager* ResourcesManager::getInstance()
{
    static ResourcesManager* instance = new ResourcesManager();
    return instance;
}

// --- Names ----------------------------------------------------------------------------------------------

std::string ResourcesManager::getQuroTextureName(int quroId, bool big)
{
    return format(big ? "ch/texture/ch_%04d_b.png" : "ch/texture/ch_%04d.png", quroId);
}

// The key follows the mode as well as the id: 7 becomes "00007" in event mode and "007" in an
// ordinary one. Board game mode takes the five-digit form only while its flag is set. The key is
// both part of the file name and the index of _bossTextures.
std::string ResourcesManager::getBossKey(int resourceId, int playMode, bool boardGameFlag)
{
    if (playMode == kEventMode || (playMode == kBoardGameMode && boardGameFlag))
        return format("%05d", resourceId);
    // Dinner ids carry an offset of 100000 that the file names leave out: 100012 becomes "di012".
    if (playMode == kDinnerMode)
        return format("di%03d", resourceId - 100000);
    return format("%03d", resourceId);
}

std::string ResourcesManager::getBossTextureName(const std::string& key)
{
    return "boss/gi_99999_" + key + ".png";
}

std::string ResourcesManager::getAreaMissionTextureName(int area, int kind)
{
    return format(kind == kDinnerMissionKind ? "area/ui_mission_di%03d.png" : "area/ui_mission_%03d.png", area);
}

// Both kinds share one map, so dinner areas are shifted: area 5 is stored under 5 or 100005. The
// two stay apart as long as plain areas are below 100000.
int ResourcesManager::getAreaMissionKey(int area, int kind)
{
    return kind == kDinnerMissionKind ? area + 100000 : area;
}

std::string ResourcesManager::getOrgImageTextureName(int id)
{
    return format("ui/ui_org_img_%04d.png", id);
}

std::string ResourcesManager::getRollingItemTextureName(int itemId)
{
    return format("ui/ui_rolling_item_%04d.png", itemId);
}

std::string ResourcesManager::getBoxTextureName(int id)
{
    // Only the last two digits of the id count: 7 gives bx_107.png, and 5 and 205 both give
    // bx_105.png.
    return format("ui/bx_%03d.png", id % 100 + 100);
}

std::string ResourcesManager::getRoomTextureName(int roomId)
{
    return format("room/ro_%04d.png", roomId);
}

// A base name without extension, as loadSheet and unloadSheet expect; they append ".plist" and
// ".png" themselves.
std::string ResourcesManager::getPuzzleBackgroundSheet(const std::string& theme)
{
    return "puzzle_bg/ui_puzzle_bg_" + theme;
}

std::string ResourcesManager::getPuzzleGimmickTextureName(const std::string& theme)
{
    return "gi/gi_00101_" + theme + ".png";
}

std::string ResourcesManager::getEventSheet(const std::string& base)
{
    return "event/" + base;
}

std::string ResourcesManager::getLoginSheet(int number)
{
    return format("login/lg%03d", number);
}

std::string ResourcesManager::getLoginSheetFrame(int number)
{
    return format("ui_lg%03d_dlg_base.png", number);
}

// The hash stands for the address both as the key in the texture cache and in the result event, so
// a listener can compute it from its own address to recognise its picture.
std::string ResourcesManager::getExternalImageKey(const std::string& url)
{
    return CommonUtil::hashString(url);
}

// --- Loading and releasing ----------------------------------------------------------------------------

engine::TextureCache* ResourcesManager::cache()
{
    // A cache set on this object takes precedence over the director's. The result can be null,
    // which is why the callers test it.
    return _textureCache ? _textureCache : engine::Director::getInstance()->getTextureCache();
}

engine::Texture2D* ResourcesManager::load(const std::string& name)
{
    engine::TextureCache* textures = cache();
    return textures ? textures->addImage(name) : nullptr;
}

void ResourcesManager::remove(engine::Texture2D* texture)
{
    if (texture && cache())
        cache()->removeTexture(texture);
}

// Drops the textures from the cache and then forgets the pointers. Null entries, which
// getBossTexture records, are passed over by remove(), and clearing them means a missing picture
// is tried again next time.
template <class Key> void ResourcesManager::releaseAll(std::map<Key, engine::Texture2D*>& textures)
{
    for (auto& [key, texture] : textures)
        remove(texture);
    textures.clear();
}

// Takes the slot by reference and empties it, since the getters load again only when their slot is
// null.
void ResourcesManager::releaseSlot(engine::Texture2D*& slot)
{
    remove(slot);
    slot = nullptr;
}

std::size_t ResourcesManager::getRecordedTextureCount() const
{
    // The sum counts map entries, so a boss picture recorded as missing is included; the single
    // slots below count only when filled.
    std::size_t count = _quroTextures.size() + _bossTextures.size() + _areaMissionTextures.size()
        + _rollingItemTextures.size() + _roomTextures.size();
    for (engine::Texture2D* slot : { _puzzleGimmickTexture, _orgImageTexture, _spareTexture, _boxTexture,
             _craftCrTexture, _craftItemTexture, _eventInfoTexture, _eventMainTexture })
        count += slot != nullptr;
    return count;
}

engine::Texture2D* ResourcesManager::getQuroTexture(int quroId, bool big)
{
    // When the big picture is not wanted or does not load, the normal one is used instead.
    engine::Texture2D* texture = big ? load(getQuroTextureName(quroId, true)) : nullptr;
    if (!texture)
        texture = load(getQuroTextureName(quroId, false));
    if (texture && !_quroTextures.count(quroId))
        _quroTextures[quroId] = texture;
    return texture;
}

void ResourcesManager::releaseQuroTextures()
{
    releaseAll(_quroTextures);
}

engine::Texture2D* ResourcesManager::getBossTexture(int bossId)
{
    int resourceId = 0;
    if (BossInfo* bosses = BossInfo::getInstance())
        if (const BossMast* boss = bosses->getBossMast(bossId))
            resourceId = boss->resourceId;
    GameData* game = GameData::getInstance();
    const int mode = game ? game->getPlayMode() : 0;
    // The flag is an optional callback; when none is set, the board game case is off.
    const bool boardGame = _context.boardGameBossFlag && _context.boardGameBossFlag();
    const std::string key = getBossKey(resourceId, mode, boardGame);
    // The record is consulted only to recognise a picture already known to be missing. Until
    // releaseBossTextures clears it, such a key returns null without another load.
    auto found = _bossTextures.find(key);
    // Recorded also when it did not load, so a missing picture is asked for once.
    if (found != _bossTextures.end() && found->second == nullptr)
        return nullptr;
    // Asked of the cache every time: a recorded pointer dangles once the cache was emptied.
    engine::Texture2D* texture = load(getBossTextureName(key));
    _bossTextures[key] = texture;
    return texture;
}

void ResourcesManager::releaseBossTextures()
{
    releaseAll(_bossTextures);
}

engine::Texture2D* ResourcesManager::getAreaMissionTexture(int area, int kind)
{
    // Asked of the cache every time: a recorded pointer dangles once the cache was emptied.
    engine::Texture2D* texture = load(getAreaMissionTextureName(area, kind));
    // A failed load is not recorded here, unlike in getBossTexture, so a missing picture is asked
    // for again on the next call.
    if (texture)
        _areaMissionTextures[getAreaMissionKey(area, kind)] = texture;
    return texture;
}

void ResourcesManager::releaseAreaMissionTextures()
{
    releaseAll(_areaMissionTextures);
}

engine::Texture2D* ResourcesManager::getRollingItemTexture(int itemId)
{
    engine::Texture2D* texture = load(getRollingItemTextureName(itemId));
    if (texture && !_rollingItemTextures.count(itemId))
        _rollingItemTextures[itemId] = texture;
    return texture;
}

// Releases the rolling item textures only; the other maps and slots have release methods of their
// own.
void ResourcesManager::releaseTextures()
{
    releaseAll(_rollingItemTextures);
}

engine::Texture2D* ResourcesManager::getRoomTexture(int roomId)
{
    engine::Texture2D* texture = load(getRoomTextureName(roomId));
    if (texture)
        _roomTextures[roomId] = texture;
    return texture;
}

// Removes a single room's texture and leaves the others recorded. A room that was not recorded is
// ignored.
void ResourcesManager::releaseRoomTexture(int roomId)
{
    auto found = _roomTextures.find(roomId);
    if (found == _roomTextures.end())
        return;
    remove(found->second);
    _roomTextures.erase(found);
}

void ResourcesManager::releaseRoomTextures()
{
    releaseAll(_roomTextures);
}

// One slot serves all ids, and the id matters only while the slot is empty. After a call with 2, a
// call with 3 still returns the texture of 2, so call releaseOrgImageTexture before asking for
// another picture.
engine::Texture2D* ResourcesManager::getOrgImageTexture(int id)
{
    if (!_orgImageTexture)
        _orgImageTexture = load(getOrgImageTextureName(id));
    return _orgImageTexture;
}

void ResourcesManager::releaseOrgImageTexture()
{
    releaseSlot(_orgImageTexture);
}

// Follows the same single-slot rule as getOrgImageTexture: releaseBoxTexture must come before a
// change of id.
engine::Texture2D* ResourcesManager::getBoxTexture(int id)
{
    if (!_boxTexture)
        _boxTexture = load(getBoxTextureName(id));
    return _boxTexture;
}

void ResourcesManager::releaseBoxTexture()
{
    releaseSlot(_boxTexture);
}

// Builds the name from the held craft event and the suffix, so an event "x" with "_cr.png" gives
// "event/x_cr.png". With no craft data, no held event or an empty id the name stays empty, and the
// dummy is loaded without a file check.
engine::Texture2D* ResourcesManager::loadCraftPicture(const char* suffix, const char* dummy)
{
    const CraftInfo* craft = CraftInfo::getInstance();
    const auto held = craft != nullptr ? craft->getHeldCraftEvent() : std::nullopt;
    const std::string name = held && !held->eventId.empty() ? "event/" + held->eventId + suffix : std::string();
    // An event without its own picture draws the placeholder.
    engine::Texture2D* texture
        = !name.empty() && engine::FileUtils::getInstance()->isFileExist(name) ? load(name) : nullptr;
    return texture ? texture : load(dummy);
}

// Chooses the picture anew on every call instead of reusing the slot, so a change of the held
// craft event shows at once.
engine::Texture2D* ResourcesManager::loadCraftDeliverablesTexture()
{
    _craftCrTexture = nullptr;
    _craftCrTexture = loadCraftPicture("_cr.png", "ui/texture/ui_dummy_craft_cr.png");
    return _craftCrTexture;
}

void ResourcesManager::releaseCraftCrTexture()
{
    releaseSlot(_craftCrTexture);
}

engine::Texture2D* ResourcesManager::loadCraftItemTexture()
{
    _craftItemTexture = nullptr;
    _craftItemTexture = loadCraftPicture("_it.png", "ui/texture/ui_dummy_craft_it.png");
    return _craftItemTexture;
}

void ResourcesManager::releaseCraftItemTexture()
{
    releaseSlot(_craftItemTexture);
}

// Returns an empty string when the event table is absent, the event is unknown or it has no extra
// id. Callers take empty to mean that the event's own id names the file.
std::string ResourcesManager::eventExtraId(const std::string& eventId)
{
    EventInfo* events = EventInfo::getInstance();
    if (!events)
        return "";
    const EventMast* mast = events->eventMastMap.find(eventId);
    return mast ? mast->extraId : std::string();
}

// The extra id, when there is one, replaces the event id in the name: "e1" with the extra id "e0"
// loads "event/e0_info.png". The slot ignores eventId once filled, so releaseEventInfoTexture must
// precede a change of event.
engine::Texture2D* ResourcesManager::getEventInfoTexture(const std::string& eventId)
{
    if (!_eventInfoTexture) {
        const std::string extra = eventExtraId(eventId);
        _eventInfoTexture = load("event/" + (extra.empty() ? eventId : extra) + "_info.png");
    }
    return _eventInfoTexture;
}

void ResourcesManager::releaseEventInfoTexture()
{
    releaseSlot(_eventInfoTexture);
}

// Works like getEventInfoTexture but with its own slot, so the two pictures are loaded and
// released independently.
engine::Texture2D* ResourcesManager::getEventMainTexture(const std::string& eventId)
{
    if (!_eventMainTexture) {
        const std::string extra = eventExtraId(eventId);
        _eventMainTexture = load("event/" + (extra.empty() ? eventId : extra) + "_main.png");
    }
    return _eventMainTexture;
}

void ResourcesManager::releaseEventMainTexture()
{
    releaseSlot(_eventMainTexture);
}

// --- Sheets -------------------------------------------------------------------------------------------

void ResourcesManager::loadSheet(const std::string& base)
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist");
}

// Undoes loadSheet in two steps, first the frames and then the texture. The texture is found by
// name, so the image must be called like the plist, with ".png" in place of ".plist".
void ResourcesManager::unloadSheet(const std::string& base)
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(base + ".plist");
    if (cache())
        cache()->removeTextureForKey(base + ".png");
}

// The tile is loaded and retained only when the slot is empty, so repeated calls add one reference
// in total, matching the single release in unloadPuzzleBackground. A tile of another theme
// therefore needs an unload first.
void ResourcesManager::loadPuzzleBackground(const std::string& theme)
{
    loadSheet(getPuzzleBackgroundSheet(theme));
    // Held by the slot: the board's floor tiles take it from here for as long as the slot keeps
    // it, and a purge of the cache must not free it under them.
    if (!_puzzleGimmickTexture && (_puzzleGimmickTexture = load(getPuzzleGimmickTextureName(theme))))
        _puzzleGimmickTexture->retain();
}

void ResourcesManager::unloadPuzzleBackground(const std::string& theme)
{
    unloadSheet(getPuzzleBackgroundSheet(theme));
    // The pointer is copied because releaseSlot nulls the slot. The extra reference is given up
    // last, so the texture stays alive while it is being removed from the cache.
    engine::Texture2D* tile = _puzzleGimmickTexture;
    releaseSlot(_puzzleGimmickTexture);
    if (tile != nullptr)
        tile->release();
}

std::string ResourcesManager::getEventImageBase(const std::string& eventId)
{
    EventInfo* events = EventInfo::getInstance();
    if (!events)
        return eventId;
    // The extra id is used only for events that have data of one of these types. Which type
    // matches first makes no difference, because the extra id depends on the event id alone.
    for (int type : { 9, 11, 23 }) {
        if (!events->getEventDataByType(eventId, type))
            continue;
        const std::string extra = eventExtraId(eventId);
        return extra.empty() ? eventId : extra;
    }
    return eventId;
}

// This is more than a test: on success the sheet's frames are in the frame cache afterwards, and
// unloadEventImage takes them out again.
bool ResourcesManager::hasEventImage(const std::string& eventId)
{
    return engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        getEventSheet(getEventImageBase(eventId)) + ".plist");
}

// Works out the base name again instead of remembering it, so the event data must still give the
// same answer as when the sheet was loaded.
void ResourcesManager::unloadEventImage(const std::string& eventId)
{
    unloadSheet(getEventSheet(getEventImageBase(eventId)));
}

// Loads the sheet and picks its one dialog frame: 12 reads "login/lg012.plist" and returns
// "ui_lg012_dlg_base.png". Call unloadLoginSheet with the same number when the frame is no longer
// needed.
engine::SpriteFrame* ResourcesManager::getLoginSheetTexture(int number)
{
    loadSheet(getLoginSheet(number));
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(getLoginSheetFrame(number));
}

void ResourcesManager::unloadLoginSheet(int number)
{
    unloadSheet(getLoginSheet(number));
}

// --- Pictures by address ---------------------------------------------------------------------------------

engine::Image* ResourcesManager::decodeExternalImage(const char* bytes, std::size_t size)
{
    // The size is checked before decoding, so an empty or oversized download never reaches the
    // decoder.
    if (!bytes || size == 0 || size > kMaxExternalImageBytes) {
        engine::log("ResourcesManager: a downloaded picture of %zu bytes is refused", size);
        return nullptr;
    }
    // A decoded image is returned with the reference created here, and the caller must release it,
    // as acceptExternalImage does.
    engine::Image* image = new engine::Image();
    if (!image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes), static_cast<int64_t>(size))) {
        engine::log("ResourcesManager: a downloaded picture does not decode");
        image->release();
        return nullptr;
    }
    return image;
}

// Ends in one result event whether or not the picture was usable. Null bytes are allowed and lead
// to a failed result, which getExternalImage uses for addresses it does not fetch.
bool ResourcesManager::acceptExternalImage(const std::string& key, const char* bytes, std::size_t size)
{
    ExternalImageResult result { false, key };
    engine::TextureCache* textures = cache();
    if (engine::Image* image = textures ? decodeExternalImage(bytes, size) : nullptr) {
        result.succeeded = textures->addImage(image, key) != nullptr;
        image->release();
    }
    // The event carries a pointer to a local variable, so listeners must copy what they need and
    // not keep the pointer.
    CommonPlatform::getEventDispatcher()->dispatchCustomEvent(kExternalImageEvent, &result);
    return result.succeeded;
}

// True means the picture was already in the cache and the event has been sent before the return,
// so a listener must be registered before the call. False means the outcome is still to come by
// event, success or failure.
bool ResourcesManager::getExternalImage(const std::string& url, bool refresh)
{
    const std::string key = getExternalImageKey(url);
    engine::TextureCache* textures = cache();
    // A refresh drops the cached texture first, so it goes on to the fetch even when the picture
    // was there.
    if (refresh) {
        if (textures)
            textures->removeTextureForKey(key);
    } else if (textures && textures->getTextureForKey(key)) {
        ExternalImageResult result { true, key };
        CommonPlatform::getEventDispatcher()->dispatchCustomEvent(kExternalImageEvent, &result);
        return true;
    }
    // Only web addresses are fetched; anything else fails like a failed download, a frame later.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::log("ResourcesManager: %s is no web address; not fetched", url.c_str());
        // Delivered later so that a false return is followed by the event in this case too,
        // instead of the event arriving during the call.
        CommonPlatform::deliverLater([this, key] { acceptExternalImage(key, nullptr, 0); });
        return false;
    }
    auto* request = new engine::network::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setResponseCallback([this, key](engine::network::HttpClient*, engine::network::HttpResponse* response) {
        std::vector<char>* data = response ? response->getResponseData() : nullptr;
        // Only a completed request with a status from 200 to 299 and a body is decoded; a 404
        // page, for instance, goes out as a failed result.
        if (!response || !response->isSucceed() || response->getResponseCode() < 200
            || response->getResponseCode() > 299 || !data) {
            ExternalImageResult result { false, key };
            CommonPlatform::getEventDispatcher()->dispatchCustomEvent(kExternalImageEvent, &result);
            return;
        }
        acceptExternalImage(key, data->data(), data->size());
    });
    engine::network::HttpClient::getInstance()->send(request);
    // Gives up the reference from new once the request has been handed to the client.
    request->release();
    return false;
}

// --- Runtime sheets ----------------------------------------------------------------------------

namespace {

constexpr const char* kMedalSheet = "ui_medal";
constexpr const char* kDefaultIconSheet = "ui_usericon_d";
constexpr const char* kQuroIconSheet = "ui_usericon";
constexpr const char* kNpcIconSheet = "ui_usericon_npc";

// The highest key of a table, 0 when it is empty or absent.
template <class Table> int highestKey(const Table* table)
{
    // The table is ordered by key, so its last element holds the highest one: keys 1, 5 and 9 give
    // 9. The empty case must return first, because std::prev of end() is invalid there.
    if (table == nullptr || table->empty())
        return 0;
    return static_cast<int>(std::prev(table->end())->first);
}

} // namespace

void ResourcesManager::loadMedalFrames()
{
    // The old sheets go first, while s_medalSheets still holds their number; the build below
    // overwrites it.
    unloadMedalFrames();
    const GameInfo* game = GameInfo::getInstance();
    const int last = highestKey(game ? &game->titleMastMap : nullptr);
    // The highest title key closes the range of picture numbers, so numbers without a title are
    // also within it. With no titles nothing is built and the count is 0.
    s_medalSheets = last > 0 ? buildSpriteSheets("ui_medal_%04d.png", "medal/", kMedalSheet, 1, last) : 0;
}

// The stored count tells removeSpriteSheets how many sheets to take away. Resetting it to 0 makes
// a second call do nothing.
void ResourcesManager::unloadMedalFrames()
{
    if (s_medalSheets > 0)
        removeSpriteSheets(kMedalSheet, s_medalSheets);
    s_medalSheets = 0;
}

void ResourcesManager::loadUserIconFrames()
{
    // As with the medals, earlier sheets are removed before their counts are replaced, so this can
    // be called again when the tables change.
    unloadUserIconFrames();
    s_defaultIconSheet = buildSpriteSheets("ui_usericon_d%02d.png", "usericon/", kDefaultIconSheet, 1, 10) > 0;
    const QuroInfo* quros = QuroInfo::getInstance();
    // The quro icons run up to the highest key of the master table, while the default icons above
    // have the fixed range 1 to 10.
    const int last = highestKey(quros ? &quros->quroMastMap : nullptr);
    s_quroIconSheets = last > 0 ? buildSpriteSheets("ui_usericon_%04d.png", "usericon/", kQuroIconSheet, 1, last) : 0;
    // No table is consulted for the last npc number, so the upper end is left open with INT_MAX.
    s_npcIconSheets = buildSpriteSheets("ui_usericon_npc%03d.png", "usericon/", kNpcIconSheet, 1, INT_MAX);
}

// Each of the three sets is removed only if it was built, so the method can be called before any
// load. The resets at the end keep a later call from removing the sheets twice.
void ResourcesManager::unloadUserIconFrames()
{
    if (s_defaultIconSheet)
        removeSpriteSheets(kDefaultIconSheet, 1);
    if (s_quroIconSheets > 0)
        removeSpriteSheets(kQuroIconSheet, s_quroIconSheets);
    if (s_npcIconSheets > 0)
        removeSpriteSheets(kNpcIconSheet, s_npcIconSheets);
    s_defaultIconSheet = false;
    s_quroIconSheets = 0;
    s_npcIconSheets = 0;
}
