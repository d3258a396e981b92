// ResourcesManager: game ids -> image file names, the textures and sheets loaded for a screen
// (recorded so that they go back to the engine's caches together), and pictures fetched by address
// into the texture cache, announced with "event_ExternalImageDownloaded".
#pragma once

#include "game/ui/ExternalImageResult.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Image;
class SpriteFrame;
class Texture2D;
class TextureCache;
} // namespace engine

class ResourcesManager {
public:
    static constexpr const char* kExternalImageEvent = "event_ExternalImageDownloaded";
    // The most a downloaded picture may weigh.
    static constexpr std::size_t kMaxExternalImageBytes = 8 * 1024 * 1024;
    static constexpr int kDinnerMissionKind = 3;

    // What the names read of the rest of the game; the app shell installs the parts it has.
    struct Context {
        // The board-game holder's flag that gives bosses their event key.
        std::function<bool()> boardGameBossFlag;
    };

    static ResourcesManager* getInstance();
    virtual ~ResourcesManager() = default;
    void setContext(Context context) { _context = std::move(context); }
    // The texture cache loads go through; null (the default) means the director's.
    void setTextureCache(engine::TextureCache* cache) { _textureCache = cache; }

    // --- Names ---------------------------------------------------------------------------------------
    static std::string getQuroTextureName(int quroId, bool big);
    // The boss key of a resource id in a play mode ("%05d", "di%03d" or "%03d").
    static std::string getBossKey(int resourceId, int playMode, bool boardGameFlag);
    static std::string getBossTextureName(const std::string& key);
    static std::string getAreaMissionTextureName(int area, int kind);
    static int getAreaMissionKey(int area, int kind);
    static std::string getOrgImageTextureName(int id);
    static std::string getRollingItemTextureName(int itemId);
    static std::string getBoxTextureName(int id);
    static std::string getRoomTextureName(int roomId);
    static std::string getPuzzleBackgroundSheet(const std::string& theme);
    static std::string getPuzzleGimmickTextureName(const std::string& theme);
    static std::string getEventSheet(const std::string& base);
    static std::string getLoginSheet(int number);
    static std::string getLoginSheetFrame(int number);
    // The decimal text of the address's hash: the texture-cache key of a downloaded picture.
    static std::string getExternalImageKey(const std::string& url);

    // --- Recorded textures --------------------------------------------------------------------------
    engine::Texture2D* getQuroTexture(int quroId, bool big);
    void releaseQuroTextures();
    engine::Texture2D* getBossTexture(int bossId);
    void releaseBossTextures();
    engine::Texture2D* getAreaMissionTexture(int area, int kind);
    void releaseAreaMissionTextures();
    engine::Texture2D* getRollingItemTexture(int itemId);
    void releaseTextures();
    engine::Texture2D* getRoomTexture(int roomId);
    void releaseRoomTexture(int roomId);
    void releaseRoomTextures();
    engine::Texture2D* getOrgImageTexture(int id);
    void releaseOrgImageTexture();
    engine::Texture2D* getBoxTexture(int id);
    void releaseBoxTexture();
    // The held craft event's pictures ("event/<id>_cr.png", "_it.png") or the placeholders.
    engine::Texture2D* loadCraftDeliverablesTexture();
    void releaseCraftCrTexture();
    engine::Texture2D* loadCraftItemTexture();
    void releaseCraftItemTexture();
    engine::Texture2D* getEventInfoTexture(const std::string& eventId);
    void releaseEventInfoTexture();
    engine::Texture2D* getEventMainTexture(const std::string& eventId);
    void releaseEventMainTexture();
    // The theme's floor-tile texture loaded with the puzzle background; null outside a play.
    engine::Texture2D* getPuzzleGimmickTexture() const { return _puzzleGimmickTexture; }

    // --- Sheets --------------------------------------------------------------------------------------
    void loadPuzzleBackground(const std::string& theme);
    void unloadPuzzleBackground(const std::string& theme);
    void releasePuzzleBackground(const std::string& theme) { unloadPuzzleBackground(theme); }
    std::string getEventImageBase(const std::string& eventId);
    bool hasEventImage(const std::string& eventId);
    void unloadEventImage(const std::string& eventId);
    engine::SpriteFrame* getLoginSheetTexture(int number);
    void unloadLoginSheet(int number);

    // --- Pictures by address --------------------------------------------------------------------
    // True (and the event posted at once) when the picture is cached; else a download starts.
    bool getExternalImage(const std::string& url, bool refresh);
    // Turns downloaded bytes into the cached picture and posts the event; false for bytes that
    // are too many or no picture.
    bool acceptExternalImage(const std::string& key, const char* bytes, std::size_t size);
    // The picture of downloaded bytes (the caller releases it), or null for bytes that are too
    // many or no picture the decoders accept.
    static engine::Image* decodeExternalImage(const char* bytes, std::size_t size);

    std::size_t getRecordedTextureCount() const;

    // --- Runtime sheets of the medals and user icons ---------------------------------------------
    // Medals 1..the highest title id; the user icons: defaults 1..10 (one sheet), characters
    // 1..the highest character id, NPCs 1..until a file is missing. The page counts are
    // remembered for the unloads; loading again first drops what was loaded.
    void loadMedalFrames();
    void unloadMedalFrames();
    void loadUserIconFrames();
    void unloadUserIconFrames();
    static int getMedalSheetCount() { return s_medalSheets; }
    static int getQuroIconSheetCount() { return s_quroIconSheets; }
    static int getNpcIconSheetCount() { return s_npcIconSheets; }

private:
    ResourcesManager() = default;
    engine::TextureCache* cache();
    engine::Texture2D* load(const std::string& name);
    void remove(engine::Texture2D* texture);
    template <class Key> void releaseAll(std::map<Key, engine::Texture2D*>& textures);
    void releaseSlot(engine::Texture2D*& slot);
    void loadSheet(const std::string& base);
    void unloadSheet(const std::string& base);
    std::string eventExtraId(const std::string& eventId);
    engine::Texture2D* loadCraftPicture(const char* suffix, const char* dummy);

    static inline int s_medalSheets = 0;
    static inline int s_quroIconSheets = 0;
    static inline int s_npcIconSheets = 0;
    static inline bool s_defaultIconSheet = false;

    std::map<int, engine::Texture2D*> _quroTextures;
    std::map<std::string, engine::Texture2D*> _bossTextures;
    std::map<int, engine::Texture2D*> _areaMissionTextures;
    std::map<int, engine::Texture2D*> _rollingItemTextures;
    std::map<int, engine::Texture2D*> _roomTextures;
    engine::Texture2D* _puzzleGimmickTexture = nullptr;
    engine::Texture2D* _orgImageTexture = nullptr;
    engine::Texture2D* _spareTexture = nullptr;
    engine::Texture2D* _boxTexture = nullptr;
    engine::Texture2D* _craftCrTexture = nullptr;
    engine::Texture2D* _craftItemTexture = nullptr;
    engine::Texture2D* _eventInfoTexture = nullptr;
    engine::Texture2D* _eventMainTexture = nullptr;
    Context _context;
    engine::TextureCache* _textureCache = nullptr;
};
