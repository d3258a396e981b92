// The dialogs of an area unlock of the normal and dinner maps. They only show the state and answer with a
// close code; the map window sends the unlock itself:
//   501 bridge with fewer than three keys, 502 rubies, 503 bridge with three keys or more,
//   505 the flags of the previous area, 201 friends were asked, 1 closed.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>

// The confirmations and the video offer: fixed buttons only.
class StageMast;

class FlagUnlockDialog : public BaseDialog {
public:
    static FlagUnlockDialog* create(int mapId);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_stage"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // The count line and the stage its OK goes to, read from the area before as the dialog's map
    // counts it (flags on the normal map, stars on the dinner map).
    [[nodiscard]] bool initWithMapId(int mapId);

    // The previous area's progress as the dialogs show it: count x 100 + total.
    static int normalProgress(int mapId);
    static int dinnerProgress(int mapId);
    // The stage the flag way's OK goes to: the first of the area before (in the master data's
    // order) that lacks three flags; null when every one holds them.
    static const StageMast* firstStageShortOfFlags(int mapId);
    // The number style of the progress.
    static constexpr int kProgressNumberStyle = 7;

protected:
    FlagUnlockDialog() = default;
    // The text keys of the count line and of the question naming the stage OK goes to.
    struct Words {
        const char* held;
        const char* way;
    };
    virtual int previousAreaProgress() const { return normalProgress(mapId); }
    virtual const StageMast* stageOkGoesTo() const { return firstStageShortOfFlags(mapId); }
    virtual Words wordsOfTheWay() const { return { "LS_MSG_FORMAT_MAPLOCK_FLAGS_HELD", "LS_MSG_FORMAT_MAPLOCK_FLAG_WAY" }; }
    int mapId = 0;
};

// The previous dinner area's stars.
class DinnerFlagUnlockDialog : public FlagUnlockDialog {
public:
    static DinnerFlagUnlockDialog* create(int mapId);
    std::string getAnimationName() const override { return "dlg_maplock_dinner_stage"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The stage the star way's OK goes to: the first of the dinner area before (in the dinner
    // table's order) with fewer than three stars; null when every one holds them.
    static const StageMast* firstStageShortOfStars(int mapId);

protected:
    DinnerFlagUnlockDialog() = default;
    int previousAreaProgress() const override { return dinnerProgress(mapId); }
    const StageMast* stageOkGoesTo() const override { return firstStageShortOfStars(mapId); }
    Words wordsOfTheWay() const override { return { "LS_MSG_FORMAT_MAPLOCK_STARS_HELD", "LS_MSG_FORMAT_MAPLOCK_STAR_WAY" }; }
};

class RubyUnlockDialog : public BaseDialog {
public:
    static RubyUnlockDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_cost"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    RubyUnlockDialog() = default;
};

class MovieUnlockDialog : public BaseDialog {
public:
    static MovieUnlockDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_video"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    MovieUnlockDialog() = default;
};

// The area's keys, the previous area's flags, and the three ways to unlock.
class MapUnlockDialog : public BaseDialog {
public:
    static MapUnlockDialog* create(int mapId);
    [[nodiscard]] virtual bool initWithMapId(int mapId);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual void showKeys();
    virtual void showProgress();

    // The ruby price of an unlock; 0 without its commodity row.
    static int getRubyPrice();
    int getMapId() const { return mapId; }

protected:
    MapUnlockDialog() = default;
    // The part player of the layout, or the dialog's player.
    anim::Player* content();
    int mapId = 0;
};

class BeginnerMapUnlockDialog : public MapUnlockDialog {
public:
    static BeginnerMapUnlockDialog* create(int mapId);
    [[nodiscard]] bool initWithMapId(int mapId) override;
    std::string getAnimationName() const override { return "dlg_maplock_beginner"; }
    void closed() override;

protected:
    BeginnerMapUnlockDialog() = default;
};

// The dinner form: materials in place of keys, stars in place of flags.
class DinnerMapUnlockDialog : public BeginnerMapUnlockDialog {
public:
    static DinnerMapUnlockDialog* create(int mapId);
    [[nodiscard]] bool initWithMapId(int mapId) override;
    std::string getAnimationName() const override { return "dlg_maplock_dinner"; }
    void showKeys() override;
    void showProgress() override;

protected:
    DinnerMapUnlockDialog() = default;
};

// Three key slots and the bridge.
class CompUnlockDialog : public BaseDialog {
public:
    static CompUnlockDialog* create(int mapId);
    [[nodiscard]] virtual bool initWithMapId(int mapId);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_2"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The bridge's close code for a key count.
    static EResultCode bridgeResult(int keyCount);

protected:
    CompUnlockDialog() = default;
    // The slot's key part and icon player take part in the fade.
    anim::Player* prepareSlot(anim::Player* root, int slot);
    int mapId = 0;
};

// The dinner form: materials fill the slots; no thank-you gifts.
class DinnerCompUnlockDialog : public CompUnlockDialog {
public:
    static DinnerCompUnlockDialog* create(int mapId);
    [[nodiscard]] bool initWithMapId(int mapId) override;

protected:
    DinnerCompUnlockDialog() = default;
};
