// Quro: the character piece (ordinary pieces, the mission pieces 11 and 21, the super pieces).
// Its animation tables and reactions build on this.
#pragma once

#include "game/puzzle/QuroAnimeTable.h"
#include "game/puzzle/QuroBase.h"

namespace engine {
class Sprite;
} // namespace engine

class Quro : public QuroBase {
public:
    // A board piece: the base's init (per-frame update, facing). Null when the init fails.
    static Quro* createWithIds(GimmickId gimmickId, int quroId);
    static Quro* createWithGimmick(GimmickId gimmickId, int quroId) { return createWithIds(gimmickId, quroId); }
    // A display piece of an ordinary character (no per-frame update).
    static Quro* create(int quroId);
    static Quro* createForDisplay(GimmickId gimmickId, int quroId, bool isShadowVisible);

    ~Quro() override;

    [[nodiscard]] virtual bool initWithQuroId(int quroId, GimmickId gimmickId, bool isShadowVisible);
    [[nodiscard]] virtual bool initWithGimmickId(GimmickId gimmickId, int quroId, bool isShadowVisible);
    void setupAnime(EAnimeType type, bool loop, const std::function<void(anim::Player*)>& onEnd);

    // Static images of a character from the "ch_dummy" cells of "ch_all".
    static engine::Sprite* createQuroAnime(const char* cellName, int quroId);
    static engine::Sprite* createQuroAnimeFacing(int quroId, bool facingRight);
    static engine::Sprite* createQuroAnimeCurrentFacing(int quroId);
    static engine::Sprite* createQuroGlowAnime(int quroId);
    static engine::Sprite* createQuroRainbowItemAnime(int quroId, const std::string& facing);

    void update(float dt) override;
    void deleteWithAnime(Callback done, int delayFrames) override;
    void playDeleteNormalQuroAnime(int delayFrames, Callback done) override;
    void playQuroPushed() override;
    void playDark() override;
    void playActiveSkillAnime(int type, int step, Callback done, int delayFrames, int frames) override;
    void deleteProc(int delayFrames, bool byRainbow) override;
    int playQuroAnimeCore(EAnimeType type, anim::Player* player, const std::string& name, int loop, int startFrame,
        int endFrame) override;
    void setAbpData(EAnimeType type) override;
    void changePartCell(EAnimeType type) override;

    void deleteProc(int delayFrames, EAnimeType bodyType, EAnimeType effectType);
    void changeCoin(int amount, Callback done);
    void playGetCoin(int amount);
    void changeRandomSuperQuro(Callback done);
    void playStartEff(Callback done);
    void playQuroSurprised();
    void playReleaseDounut(const Callback& done, int delayFrames);
    void playReleaseAgar(int delayFrames);
    void playPropellerQuroppoMoveAnime(Callback done, int delayFrames, int frames);
    void playPropellerQuroppoMoveAnime(const engine::Vec2& target, EAnimeType type, int frames);
    void playActiveSkillMoveAnime(const engine::Vec2& target, EAnimeType type, int frames);
    void doSkillCallback(anim::Player* player);
    void doPropellerCallback();
    anim::Player* makePlayer(const std::string& dataKey, const std::string& animeName, bool loop);
    anim::Player* makeSkillEffectPlayer(bool loop, bool facing);
    // The part images a type sets, from the piece's state.
    QuroPartCellContext makePartCellContext(EAnimeType type) const;

    void detachFromCell() override;
    // Not fixed, and the cell's gimmick (if any) is a neriame or does not hold the piece.
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isUncovered() const override;
    void reportDeleted() override;

    // The animation of a type, written into the current name; a type without an entry keeps the
    // previous name. The loop count is left to the caller's default.
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    QuroAbpChoice getAbpData(EAnimeType type) const;
    // Only the footer's animations ask for the team place, so board pieces skip its lookup.
    float getButtonOffsetY(EAnimeType type) const override
    {
        const bool footer = type == 46 || type == 47;
        return getQuroButtonOffsetY(type, footer ? getMyQuroIndex() : 0);
    }
    const std::string& getCurrentAnimeName() const { return _animeName; }
    // The delete and item-use effects' facing: against the board's turn, except on a floor whose
    // gimmick holds the piece, where the piece's own facing counts.
    bool getEffectFacing() const;
    // "r" or "l" for the character cells a type shows.
    const char* getFacingSuffix(EAnimeType type) const;
    void setMissionTarget(bool target) { _isMissionTarget = target; }
    // Marked by hand, or counted by the stage's missions.
    bool isMissionTarget() const { return _isMissionTarget || QuroBase::isMissionTarget(); }
    // The character's place in the player's team, from the player's record of it; 0 for a
    // character the player has not placed (its footer animations are the first place's).
    int getMyQuroIndex() const;

protected:
    Quro() = default;

private:
    QuroAnimeContext makeAnimeContext() const;
    bool canReact() const;
    void startSkillChoreography(int type, int step, int frames);
    void moveBackToCell(EAnimeType type, int frames);
    void setCoinCell(anim::Player* number, const char* part, int digit);

    Callback _skillCallback;
    Callback _propellerCallback;
    bool _isMissionTarget = false;
};
