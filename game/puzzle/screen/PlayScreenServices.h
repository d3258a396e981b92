// What the play window asks of the app shell: the requests of the current play mode, the clear
// record, the scene switch after the window has closed, sounds and the score board. The app
// shell implements it and registers it at start-up; tests register a double. Without one the
// requests answer null on the spot, so no flow is left waiting.
#pragma once

#include <functional>
#include <string>

class HttpData;
namespace engine {
class Texture2D;
}

class PlayScreenServices {
public:
    using AnswerCallback = std::function<void(HttpData*)>;

    virtual ~PlayScreenServices() = default;

    // The stage-result request of the play mode; the answer (null when none was sent) once.
    virtual void reqStageResultForMode(int resultType, const AnswerCallback& callback) = 0;
    // The commodity buy request of the play mode; the answer (null when none was sent) once.
    virtual void reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback) = 0;
    // The commodity use request of the play mode (a puzzle item on a piece); the answer (null
    // when none was sent) once. Without a bridge nothing is sent.
    virtual void reqUseCommodityForMode(int commodityId, bool free, const AnswerCallback& callback)
    {
        (void)commodityId;
        (void)free;
        if (callback)
            callback(nullptr);
    }
    // The gardening-material drop request of the play mode; the answer (null when none was
    // sent) once.
    virtual void reqGetDropGardeningMaterialForMode(const AnswerCallback& callback)
    {
        if (callback)
            callback(nullptr);
    }
    // One of the special-stage tutorials plays: the item buttons hold their tutorial rows.
    virtual bool isSpecialStageTutorial() const { return false; }
    // The skill-use request of the play mode; sent without waiting for an answer.
    virtual void reqUseSkillForMode(int quroId) { (void)quroId; }
    // Records a clear in the player's stage record; the code the map reopens with.
    virtual int updateStageClearRecord() = 0;
    // The player's record of the current stage counts one more continue.
    virtual void addStageContinueCount() { }
    virtual bool isContinueCampaignActive() const { return false; }
    // Whether a sale event of the sale target runs now.
    virtual bool isSaleActive(int saleTarget) const
    {
        (void)saleTarget;
        return false;
    }
    virtual void playSe(int id) { (void)id; }
    // A sound effect on its own channel; interrupt: replace what the channel plays, else play
    // only when the channel is silent.
    virtual void playSeOnChannel(int id, bool interrupt)
    {
        (void)id;
        (void)interrupt;
    }
    virtual void playVoice(int id) { (void)id; }
    virtual void playBgm(int id) { (void)id; }
    virtual void playJingle(int id) { (void)id; }
    // Stops the music only; the screen that comes next starts its own.
    virtual void stopBgm() { }
    // Stops every sound; the stage music starts after it.
    virtual void stopAllSound() { }
    // The first music once, then the next looping (loaded before the first starts).
    virtual void playBgmThen(int first, int next)
    {
        (void)next;
        playBgm(first);
    }
    // The dinner map is open (its first-play tutorial holds the result).
    virtual bool isDinnerOpen() const { return false; }
    // The star report to the score board after a result.
    virtual void reportStarScore() { }
    // After the play window has closed: the next scene from the close and return codes.
    virtual void onPlayClosed(int closeCode, int returnCode)
    {
        (void)closeCode;
        (void)returnCode;
    }

    // The board's background pictures of a theme, held while the play lasts.
    virtual void loadPuzzleBackground(const std::string& name) { (void)name; }
    virtual void releasePuzzleBackground(const std::string& name) { (void)name; }

    // The picture of the craft event's items (null when it cannot be loaded).
    virtual engine::Texture2D* loadCraftItemTexture() { return nullptr; }

    // The board's turn direction (0 or 1), kept by the app shell across the play.
    virtual void setTurnDirection(int direction) { (void)direction; }

    // The count of the player's record of the current stage in the play mode's tables (continues
    // bought while the stage has no stars); 0 on a trial stage or without a record.
    virtual int getStageRecordCount() const { return 0; }

    // The device's sound settings (0 to 1). A set applies the volume to what plays now and keeps
    // it in the settings; only saveSoundSettings writes the settings file.
    virtual float getBgmVolume() const { return 1.0f; }
    virtual float getSeVolume() const { return 1.0f; }
    virtual void setBgmVolume(float volume) { (void)volume; }
    virtual void setSeVolume(float volume) { (void)volume; }
    // False when the file could not be written.
    virtual bool saveSoundSettings() { return true; }
    // Another program plays audio on the device (the game's music is silent then).
    virtual bool isOtherAudioPlaying() const { return false; }

    static void setInstance(PlayScreenServices* services);
    static PlayScreenServices* getInstance();
};
