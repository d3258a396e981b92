// Every screen reads as the game fills it: the real app on its own server and our sample content,
// moved by touches from the map through the screens a player reaches (the map, its header and
// footer, Options and each of its entries, the profile and its card, the clover shop's list of
// friends to ask and the friend screen with each of its pages, the first stage and the name
// entry and first picture after its clear, the collection with its team slots, a character and its
// level-up, the draw and gift screens, the beginner and area missions, a stage's dialog, its play,
// its result and the notices after it, a skill power-up from the activity counter received from
// the gift box, a Score Up item's list of characters, the garden's storage, the event's and the board game's rankings of friends,
// the friend, dojo and craft team rankings and the friends at a stage, an event stage the event
// boosts from its dialog to its result, a stage dialog listing friends), each read as drawn once
// the game has filled it, words set off their ground. A fault
// (see tests/support/features/FillCheck.h) names the screen, the part and what is wrong; faults
// still open are listed in fill_faults_known.txt beside this file, and one not listed fails.
// A picture of each screen goes to feature-walk/fillcheck/.
#include "tests/game/features/fillcheck/FillCheckWalk.h"

namespace fillwalk {

void FillCheckWalk::newPlayersScreens()
{
    lookAtScene("map");
    // The header's and footer's dialogs.
    visit("activity", "button_all_foot_qurokatu");
    visit("friend ranking", "button_all_foot_friend_1");
    visit("coin shop", "button_common_plus_coin", [this] { bonusWordsInTheirStrips(); });
    visit("rubies", "button_common_plus_ruby");
    visit("clover shop", "button_common_plus_clover", [this] { visit("ask friends", "button_all_ask_friend_1"); });
    friendScreens();
    // Options and each of its entries.
    visit("options", "button_all_foot_option", [this] {
        visit("profile", "button_all_opt_profile_1", [this] { visit("profile card", "button_profile-card"); });
        visit("event news", "button_all_opt_event_1");
        visit("login bonus", "button_all_opt_login_1");
        visit("sound", "button_all_opt_sound_1");
        visit("notifications", "button_all_opt_push_1");
        visit("history", "button_all_opt_history_1");
        visit("language", "button_all_opt_language_1");
        visit("connect", "button_all_opt_connect_1");
        visit("tutorial", "button_all_opt_tutorial_1");
    });
}

void FillCheckWalk::friendScreens()
{
    auto missed = [this](const std::string& why) {
        unreached.push_back("friends (" + why + ")");
        closeDownTo(nullptr);
    };
    if (!tapPart("button_common_plus_clover", 10))
        return missed("no clover button");
    BaseDialog* shop = waitNewDialog(nullptr);
    if (shop == nullptr || !tapPart("button_all_ask_friend_1", 10))
        return missed("no ask button in the clover shop");
    if (waitNewDialog(shop) == nullptr || !tapPart("button_all_foot_search_1", 10))
        return missed("no friend search in the ask list");
    FriendDialog* friends = activeOnTop<FriendDialog>(1500, true);
    if (friends == nullptr)
        return missed("the friend search opened no friend screen");
    frames.steps(40);
    look("friends", friends);
    // The invitation's page has no tab while invitations are off, as our sample world has them.
    for (const auto& [tab, page] : { std::pair<const char*, const char*> { "button_friend_tab_application", "sent" },
             { "button_friend_tab_approval", "requests" } }) {
        if (!tapPart(tab, 10)) {
            unreached.push_back(std::string("friends: ") + page + " (no tab)");
            continue;
        }
        frames.steps(30);
        look(std::string("friends: ") + page, friends);
    }
    EXPECT_TRUE(closeDownTo(nullptr)) << "the friend screen closed by touch";
}

void FillCheckWalk::bonusWordsInTheirStrips()
{
    // White words on a dark strip: a letter past the strip's edge is white on the row's pale base
    // and is lost.
    const fillcheck::Reading reading = fillcheck::read(top());
    const std::string words = "/ui_systemfont_bonus/ui_systemfont_bonus";
    const std::string strip = "/ui_dialog_shop_txtbase";
    int rows = 0;
    for (const fillcheck::Item& word : reading.items) {
        if (word.path.size() <= words.size() || word.path.compare(word.path.size() - words.size(), words.size(), words) != 0)
            continue;
        const std::string row = word.path.substr(0, word.path.size() - words.size());
        const fillcheck::Item* plate = nullptr;
        for (const fillcheck::Item& item : reading.items)
            if (item.type == fillcheck::Item::Picture && item.path == row + strip)
                plate = &item;
        ASSERT_NE(plate, nullptr) << "the strip under " << word.path;
        ++rows;
        // Design units; a letter's width of room either side, a line's height inside the strip.
        const float room = 8;
        EXPECT_GE(word.box.getMinX(), plate->box.getMinX() + room) << word.text << " reaches the strip's left edge";
        EXPECT_LE(word.box.getMaxX(), plate->box.getMaxX() - room) << word.text << " reaches the strip's right edge";
        EXPECT_TRUE(word.box.getMidY() > plate->box.getMinY() + word.capHeight / 2
            && word.box.getMidY() < plate->box.getMaxY() - word.capHeight / 2)
            << word.text << " stands off its strip's middle";
    }
    EXPECT_GT(rows, 0) << "a coin shop row with a bonus";
}

void FillCheckWalk::laterScreens()
{
    // The collection: its list, the team slots to save and load, a character and its level-up.
    if (auto* list = openWindow<QuroListWnd>("collection", "button_all_foot_quro_1")) {
        visit("team save", "button_zqlist_save");
        visit("team load", "button_zqlist_load");
        {
            BaseDialog* under = top();
            if (BaseDialog* detail = openCharacter(list, 1)) {
                look("character", detail);
                skillNamesInsideTheirPanel(detail);
                visit("character level-up", "button_zqlist_levelup_1", [this] {
                    BaseDialog* confirm = top();
                    if (!tapPart("button_common_ok_1", 10))
                        return;
                    if (BaseDialog* done = waitNewDialog(confirm, 900))
                        look("character level-up done", done);
                });
                closeDownTo(under);
            } else {
                unreached.push_back("character (a touch on a character opened nothing)");
            }
        }
        // The collection is left only with a character in the team: the player sets one first.
        tapPart("button_zqlist_autoset", 30);
        // The team the player set shows on the book and in the deck's seats: read them again.
        frames.steps(40);
        lookAtScene("collection with a team");
        leaveForMap("collection");
    }
    if (openWindow<BaseWnd>("draw", "button_all_foot_gacha_1") != nullptr)
        leaveForMap("draw");
    visit("gift box", "button_all_foot_gift_1");
    visit("bargains", "button_all_foot_otoku_1");
    visit("beginner missions", "button_mission_daily");
    visit("area missions", "button_mission_dummy");
}

std::string FillCheckWalk::aStageAndWhatFollows(
    int stageId, const std::string& prefix, const std::function<void()>& inPlay, const std::string& dialog)
{
    std::string played;
    const std::string dialogName = dialog.empty() ? prefix + "stage dialog" : dialog;
    visit(dialogName, "button_stage_" + std::to_string(stageId), [this, &prefix, &inPlay, &played] {
        played = shownPlayButton();
        // A stage's lesson talks over the board before it waits: its first balloon is read once,
        // as drawn over the play.
        bool lessonRead = false;
        const auto lessonThenBoard = [this, &prefix, &lessonRead] {
            if (BaseDialog* talk = stagetutorial::talk(); !lessonRead && talk != nullptr && talk->isActive()) {
                lessonRead = true;
                frames.steps(30);
                lookAtScene(prefix + "lesson");
            }
            return boardWaits();
        };
        if (played.empty() || !tapPart(played, 10) || !runUntilInRealTime(lessonThenBoard, 3000)) {
            unreached.push_back(prefix + "play (the play button did not start the play)");
            return;
        }
        frames.steps(30);
        lookAtScene(prefix + "play");
        if (inPlay)
            inPlay();
        for (int turn = 0; turn < 120 && boardWaits(); ++turn)
            if (!clearLargestGroup())
                break;
        // The result and the notices after it, each read and answered until the map stands.
        std::set<std::string> seen;
        const std::string stuck = answerUntilTheMap([&](BaseDialog* now, const std::string& name) {
            const std::string screen = prefix + "after the stage: " + name;
            if (seen.insert(screen).second)
                look(screen, now);
        });
        if (!stuck.empty())
            unreached.push_back(prefix + "after the stage: " + stuck + " (no button to go on)");
    });
    return played;
}

void FillCheckWalk::itemNamesUnderTheirButtons()
{
    const fillcheck::Reading reading = fillcheck::read(director->getRunningScene());
    auto shown = [&reading](fillcheck::Item::Type type, const std::string& name) -> const fillcheck::Item* {
        for (const fillcheck::Item& item : reading.items)
            if (item.type == type && item.path.size() > name.size()
                && item.path.compare(item.path.size() - name.size() - 1, name.size() + 1, "/" + name) == 0)
                return &item;
        return nullptr;
    };
    // Edges a few units past each other still read as one above the other.
    constexpr float kSlack = 3;
    const float window = reading.body.getMaxX();
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE("item slot " + std::to_string(slot));
        const fillcheck::Item* name = shown(fillcheck::Item::Word, "item_name_" + std::to_string(slot));
        const fillcheck::Item* face = shown(fillcheck::Item::Button, "button_puzzle_item_puzzle_i_" + std::to_string(slot));
        ASSERT_TRUE(name != nullptr && face != nullptr) << "the stage offers every item: its button and its name";
        EXPECT_TRUE(name->box.getMinX() >= face->box.getMinX() - kSlack && name->box.getMaxX() <= face->box.getMaxX() + kSlack)
            << name->text << " across " << name->box.getMinX() << ".." << name->box.getMaxX() << ", wider than its button "
            << face->box.getMinX() << ".." << face->box.getMaxX();
        // The footer's frame runs a few units inside the window's edge.
        EXPECT_LE(name->box.getMaxX(), window - 8) << name->text << " on the footer's frame";
    }
}

void FillCheckWalk::skillPanelWhereTheSkillCannotFire()
{
    // Stage 9 holds the boss missions, where the move-up skill of character 1 is not allowed: the
    // player's team is that character alone, as a player sets it in the collection.
    for (const auto& owned : server().getPlayerDatabase().playerQuroList)
        owned->myQuroIndex = owned->quroId == 1 ? 0 : -1;
    reenterMap();
    if (HasFatalFailure())
        return;
    shot("map before the boss stage");
    bool reached = false;
    aStageAndWhatFollows(9, "boss stage: ", [this, &reached] {
        // The panel is what this part of the walk is for: not reaching it fails.
        auto missed = [this](const std::string& why) {
            unreached.push_back("skill panel (" + why + ")");
            ADD_FAILURE() << "the skill panel not reached: " << why;
        };
        MainWnd* wnd = playWindow();
        ASSERT_NE(wnd, nullptr);
        for (int turn = 0; turn < 40 && wnd->getSkillButtonState() != 0 && boardWaits(); ++turn)
            if (!clearLargestGroup())
                break;
        if (wnd->getSkillButtonState() != 0 || !boardWaits()) {
            missed("the gauge did not fill in stage 9");
            return;
        }
        const std::vector<int32_t> deck = player().getMyQuroIdList();
        const std::vector<bool>& blocked = wnd->getNoSkillBadges();
        std::size_t slot = 0;
        while (slot < deck.size() && !(slot < blocked.size() && blocked[slot]))
            ++slot;
        if (slot == deck.size()) {
            missed("stage 9 allows every deck character's skill");
            return;
        }
        if (!tapPart("button_chara_chara_" + std::to_string(slot + 1), 10)) {
            missed("no skill button for the deck character");
            return;
        }
        BaseDialog* panel = waitNewDialog(nullptr);
        if (panel == nullptr) {
            missed("the touch opened nothing");
            return;
        }
        look("boss stage: skill panel where the skill cannot be used", panel);
        reached = true;
        // The character's face stands whole inside its frame on the window, and the frame's
        // middle shows the face, not the frame's own white.
        const fillcheck::Reading reading = fillcheck::read(panel);
        const std::string picture = "ch_skill_select_skill_select_1";
        const fillcheck::Item* frameBox = nullptr;
        const fillcheck::Item* face = nullptr;
        for (const fillcheck::Item& item : reading.items)
            if (item.type == fillcheck::Item::Picture && item.path == picture)
                frameBox = &item;
            else if (item.type == fillcheck::Item::Picture && item.path.rfind(picture + "/", 0) == 0)
                face = &item;
        ASSERT_NE(frameBox, nullptr) << "the panel's picture frame";
        ASSERT_NE(face, nullptr) << "the character's face on the panel";
        const engine::Rect window(0, 0, 750, 1334);
        auto within = [](const engine::Rect& outer, const engine::Rect& inner) {
            return inner.getMinX() >= outer.getMinX() - 1 && inner.getMaxX() <= outer.getMaxX() + 1
                && inner.getMinY() >= outer.getMinY() - 1 && inner.getMaxY() <= outer.getMaxY() + 1;
        };
        EXPECT_TRUE(within(window, face->box)) << "the face cut off at the window's edge";
        EXPECT_TRUE(within(frameBox->box, face->box)) << "the face outside its frame";
        const testsupport::Rgba middle = frame().at(static_cast<int>(frameBox->box.getMidX()),
            static_cast<int>(frameBox->box.getMidY()));
        EXPECT_FALSE(middle.r > 235 && middle.g > 235 && middle.b > 235)
            << "an empty white frame where the character belongs: " << middle;
        EXPECT_TRUE(closeDownTo(nullptr)) << "the skill panel closed by touch";
        EXPECT_TRUE(runUntil([this] { return boardWaits(); }, 300)) << "the play goes on after the skill panel";
    });
    EXPECT_TRUE(reached) << "the skill panel of stage 9 read";
}

// The notice a result opens when the play's score passed a friend's, with the state that result
// leaves (the score, the friend passed): the walk's simple play does not clear stage 10, so the
// notice is opened over the map by its name, as the result opens it.
void FillCheckWalk::passedScoreNotice()
{
    if (!mapStands()) {
        unreached.push_back("passed score notice (no map to open it over)");
        return;
    }
    auto passed = std::make_unique<FriendData>();
    passed->setPlayerId("PF");
    passed->setUserName("Friend");
    passed->setStageId(10);
    FriendInfo::getInstance()->friends()["PF"] = std::move(passed);
    GameData::getInstance()->setScore(34300);
    NoticeInfo::getInstance()->setScoreOvertake({ 1, "PF", 30000, 50 });
    NoticeInfo::getInstance()->hiScoreUpdated = true;
    BaseDialog* notice = createFeatureDialog("OvertakeHighScoreDialog");
    ASSERT_NE(notice, nullptr);
    currentMap()->openDialogOnTop(notice, nullptr);
    if (BaseDialog* opened = waitNewDialog(nullptr)) {
        look("passed score notice", opened);
        EXPECT_TRUE(closeDownTo(nullptr)) << "the passed score notice closed by touch";
    }
}

void FillCheckWalk::hardStage()
{
    // Stage 12 is the map's hard-mode stage: a player who has cleared the stages before it opens
    // its dialog from the map.
    ASSERT_TRUE(server().debugClearStages(11, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    const std::string played = aStageAndWhatFollows(12, "hard stage: ", {}, "stage dialog, hard");
    EXPECT_EQ(played, "button_stage_hardmode_play_1") << "the hard-mode stage's dialog shows its own play button";
}

// A purchase of coins for rubies from the header's coin button: the shop's question and the notice
// of what was bought. Last, so that the coins it brings change no screen read before.
void FillCheckWalk::coinPurchase()
{
    if (ServerPlayerEntity* entity = server().getPlayerDatabase().player.get())
        entity->freeRuby = 1000;
    reenterMap();
    if (HasFatalFailure())
        return;
    visit("coin shop with rubies", "button_common_plus_coin", [this] {
        BaseDialog* shop = top();
        visit("coin shop: the question", "button_num_ruby_change_5", [this, shop] {
            BaseDialog* question = top();
            // A question still growing in takes no touch yet: the player touches its OK again.
            for (int tries = 0; tries < 5 && top() == question; ++tries)
                if (tapPart("button_common_ok_1", 10))
                    runUntilInRealTime([question] { return top() != question; }, 120);
            if (top() == question) {
                unreached.push_back("coin shop: bought (the question's OK took no touch)");
                return;
            }
            // The question closes over the shop before the server's answer opens the notice.
            BaseDialog* bought = waitNewDialog({ question, shop }, 900, true);
            if (bought == nullptr) {
                unreached.push_back("coin shop: bought (the OK brought no notice)");
                return;
            }
            look("coin shop: bought", bought);
        });
    });
}

void FillCheckWalk::collectionWithEverythingShown()
{
    ServerPlayerDatabase& records = server().getPlayerDatabase();
    ServerPlayerEntity* entity = records.player.get();
    ASSERT_NE(entity, nullptr);
    entity->coin = 100000;
    entity->freeCoin = 100000;
    // As a roulette draw leaves it: the team's character scores double until the next draw.
    entity->scoreUpQuroId = 1;
    entity->nextRollingRecoveryTime = static_cast<std::uint64_t>((server().getNow() + 3600) * 1000);
    // The garden's first tutorial done: the garden buttons show on the cards and seats.
    auto garden = std::make_unique<ServerPlayerTutorialProgressEntity>();
    garden->playerId = entity->playerId;
    garden->tutorialId = 401;
    garden->status = 9;
    records.playerTutorialProgressList.push_back(std::move(garden));
    reenterMap();
    if (HasFatalFailure())
        return;
    const std::string screen = "collection with a level-up to pay";
    auto* list = openWindow<QuroListWnd>(screen, "button_all_foot_quro_1");
    if (list == nullptr)
        return;
    // What this read is for shows on a card of the book and on the team's seat.
    const fillcheck::Reading reading = fillcheck::read(director->getRunningScene());
    for (const char* part : { "button_score_up", "button_garden_s", "badge_score_double" })
        for (const char* place : { "set_quro_set_quro_", "set_status_" }) {
            const std::string segment = std::string("/") + part;
            const bool shown = std::any_of(reading.items.begin(), reading.items.end(), [&](const fillcheck::Item& item) {
                const std::string path = item.path + "/";
                return path.find(place) != std::string::npos && path.find(segment + "/") != std::string::npos;
            });
            EXPECT_TRUE(shown) << part << " on a " << place << " of the " << screen;
        }
    // The doubled character's own page shows its badge too.
    BaseDialog* under = top();
    if (BaseDialog* detail = openCharacter(list, 1)) {
        look("character with a doubled score", detail);
        closeDownTo(under);
    } else {
        unreached.push_back("character with a doubled score (a touch on the character opened nothing)");
    }
    leaveForMap(screen);
}

// Every character has a garden of its own. None of its beds can be ready on this server, whose
// player data carries no materials and which answers no gardening: "Check" never shows, and each
// "Garden" opens the tree, whose first bed tells what it lacks. Character 2 is seated and read from
// its card, its seat and its page; character 3, whose first bed takes three materials, from its card.
void FillCheckWalk::gardenTree()
{
    constexpr int kGardener = 2;
    constexpr int kOtherGardener = 3;
    ServerPlayerDatabase& records = server().getPlayerDatabase();
    ServerPlayerEntity* entity = records.player.get();
    ASSERT_NE(entity, nullptr);
    const bool taught = std::any_of(records.playerTutorialProgressList.begin(), records.playerTutorialProgressList.end(),
        [](const auto& row) { return row->tutorialId == 401 && row->status == 9; });
    if (!taught) {
        auto garden = std::make_unique<ServerPlayerTutorialProgressEntity>();
        garden->playerId = entity->playerId;
        garden->tutorialId = 401;
        garden->status = 9;
        records.playerTutorialProgressList.push_back(std::move(garden));
    }
    // The gardener is the team's one seat (the others are still locked), as a player seats it.
    for (const auto& owned : records.playerQuroList)
        owned->myQuroIndex = owned->quroId == kGardener ? 0 : -1;
    reenterMap();
    if (HasFatalFailure())
        return;
    const std::string screen = "collection with a garden";
    auto* list = openWindow<QuroListWnd>(screen, "button_all_foot_quro_1");
    if (list == nullptr)
        return;
    // A shown button of a book card or a team seat (the slots' parts are named by place).
    auto buttonOn = [this](const std::string& place, const char* button) -> anim::CustomSprite* {
        std::vector<anim::Player*> players;
        walk::findNodes<anim::Player>(director->getRunningScene(), players);
        for (anim::Player* holder : players)
            for (int n = 1; n <= 8; ++n)
                if (anim::Player* slot = holder->getPartPlayer(place + std::to_string(n)))
                    if (anim::CustomSprite* part = slot->getPart(button); part != nullptr && walk::isShown(part))
                        return part;
        return nullptr;
    };
    // Touches a "Garden" and reads the tree it opens, then its first bed's confirm; closes both.
    auto gardenFrom = [this](const std::string& name, anim::CustomSprite* opener) {
        BaseDialog* under = top();
        const std::optional<engine::Vec2> at = opener != nullptr ? walk::buttonPoint(opener) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no Garden to touch for the " << name;
            return;
        }
        tapAt(at->x, at->y);
        BaseDialog* garden = waitNewDialog(under);
        if (garden == nullptr) {
            ADD_FAILURE() << "the Garden opened no " << name;
            return;
        }
        look(name, garden);
        std::vector<anim::Player*> beds;
        walk::findNodes<anim::Player>(garden, beds);
        anim::CustomSprite* first = nullptr;
        for (anim::Player* bed : beds) {
            if (anim::CustomSprite* badge = bed->getPart("ui_ga_badge_ok")) {
                EXPECT_FALSE(walk::isShown(badge)) << "a bed marked ready in the " << name;
            }
            if (anim::CustomSprite* button = bed->getPart("button_ga-tree");
                first == nullptr && button != nullptr && walk::isShown(button))
                first = button;
        }
        const std::optional<engine::Vec2> bedAt = first != nullptr ? walk::buttonPoint(first) : std::nullopt;
        if (!bedAt) {
            ADD_FAILURE() << "no open bed in the " << name;
        } else {
            tapAt(bedAt->x, bedAt->y);
            // The garden stops taking taps while its confirm opens: the page under it is not what opened.
            if (BaseDialog* confirm = waitNewDialog({ garden, under })) {
                look(name + ": a bed short of materials", confirm);
                // An OK here would send a gardening this server never answers.
                anim::CustomSprite* ok = walk::findPart(confirm, "button_common_ok_1");
                EXPECT_FALSE(ok != nullptr && walk::isShown(ok)) << "an OK on the first bed of the " << name;
                EXPECT_TRUE(closeDownTo(garden)) << "the bed's confirm closed by touch";
            } else {
                ADD_FAILURE() << "the open bed of the " << name << " opened nothing";
            }
        }
        EXPECT_TRUE(closeDownTo(under)) << "the " << name << " closed by touch";
    };
    // A character's own card: the place its piece stands on.
    auto cardButton = [list](int quroId, const char* button) -> anim::CustomSprite* {
        for (const auto& half : list->getQuroBook()->getHalves())
            for (Quro* piece : half->getPieces())
                if (piece->getQuroId() == quroId)
                    for (engine::Node* n = piece->getParent(); n != nullptr; n = n->getParent())
                        if (auto* place = dynamic_cast<anim::Player*>(n))
                            if (anim::CustomSprite* part = place->getPart(button);
                                part != nullptr && walk::isShown(part))
                                return part;
        return nullptr;
    };
    for (const char* place : { "set_quro_set_quro_", "set_status_" })
        EXPECT_EQ(buttonOn(place, "button_garden_s_check"), nullptr) << "Check on a " << place << " of the " << screen;
    gardenFrom("garden from the card", cardButton(kGardener, "button_garden_s"));
    gardenFrom("garden from the seat", buttonOn("set_status_", "button_garden_s"));
    BaseDialog* under = top();
    if (BaseDialog* detail = openCharacter(list, kGardener)) {
        look("character with a garden", detail);
        anim::CustomSprite* check = walk::findPart(detail, "button_garden_l_check");
        EXPECT_FALSE(check != nullptr && walk::isShown(check)) << "Check on the gardener's page";
        anim::CustomSprite* garden = walk::findPart(detail, "button_garden_l");
        EXPECT_TRUE(garden != nullptr && walk::isShown(garden)) << "Garden on the gardener's page";
        if (garden != nullptr && walk::isShown(garden))
            gardenFrom("garden from the character's page", garden);
        closeDownTo(under);
    } else {
        unreached.push_back("character with a garden (a touch on the character opened nothing)");
    }
    gardenFrom("another character's garden from the card", cardButton(kOtherGardener, "button_garden_s"));
    leaveForMap(screen);
}

std::pair<GiftListDialog*, BaseDialog*> FillCheckWalk::receiveFromTheGiftBox(
    int commodity, const std::string& what, const std::function<void(const std::string&)>& missed)
{
    if (!tapPart("button_all_foot_gift_1", 10)) {
        missed("no gift box button");
        return { nullptr, nullptr };
    }
    BaseDialog* opened = waitNewDialog(nullptr);
    auto* box = dynamic_cast<GiftListDialog*>(opened);
    if (box == nullptr) {
        missed("the gift box did not open" + (opened != nullptr ? ": " + screenOf(opened) + " did" : std::string()));
        closeDownTo(nullptr);
        return { nullptr, nullptr };
    }
    const std::vector<GiftboxData>& gifts = box->getGifts();
    const auto gift = std::find_if(
        gifts.begin(), gifts.end(), [commodity](const GiftboxData& g) { return g.commodityId == commodity; });
    if (gift == gifts.end() || !tapRowPart(box->tableView, gift - gifts.begin(), "button_all_get_1")) {
        missed("no " + what + " gift to receive");
        closeDownTo(nullptr);
        return { nullptr, nullptr };
    }
    BaseDialog* list = waitNewDialog(box);
    if (list == nullptr) {
        missed("the gift's receive opened nothing");
        closeDownTo(nullptr);
        return { nullptr, nullptr };
    }
    return { box, list };
}

void FillCheckWalk::powerUpFromTheGiftBox()
{
    constexpr int kPowerUp = 621;
    auto missed = [this](const std::string& why) {
        unreached.push_back("power-up list (" + why + ")");
        ADD_FAILURE() << "the power-up list not reached: " << why;
    };
    // The tickets of a few plays; the player exchanges them at the counter.
    server().getActivityLogic().addActivityTickets(10);
    if (!tapPart("button_all_foot_qurokatu", 10)) {
        missed("no activity button");
        return;
    }
    QurokatuListDialog* counter = nullptr;
    runUntil([&] { return (counter = featureroad::shownActivityCounter()) != nullptr; }, 900);
    if (counter == nullptr) {
        missed("the activity counter did not open");
        return;
    }
    const std::vector<QurokatuLineUpData>& goods = qurokatu::shownLineUp();
    const auto good = std::find_if(
        goods.begin(), goods.end(), [](const QurokatuLineUpData& g) { return g.commodityId == kPowerUp; });
    if (good == goods.end() || !tapRowPart(counter->tableView, good - goods.begin(), "button_qurokatu_trade_1")) {
        missed("no power-up to exchange at the counter");
        return;
    }
    // The question, then the notice of what was exchanged, each answered by its OK once it takes
    // touches; then the counter, shown again with what is left, is closed.
    if (!answerWithOk<QurokatuTradeAskDialog>("activity: the exchange's question")) {
        missed("the exchange's question took no OK");
        return;
    }
    if (!answerWithOk<QurokatuTradeDoneDialog>("activity: exchanged")) {
        missed("the exchange brought no notice to close");
        return;
    }
    if (!runUntil([counter] { return top() == counter && counter->isActive(); }, 900) || !closeDownTo(nullptr)) {
        missed("the counter did not close after the exchange");
        return;
    }
    frames.steps(30);

    const auto [box, list] = receiveFromTheGiftBox(kPowerUp, "power-up", missed);
    if (list == nullptr)
        return;
    look("power-up list", list);
    numbersNamedByWords("power-up list", list);
    auto* rows = dynamic_cast<UiListBaseDialog*>(list);
    if (rows == nullptr || !tapRowPart(rows->tableView, 0, "button_powerup_use_1")) {
        missed("no use button on the list's first row");
    } else if (BaseDialog* confirm = waitNewDialog(list)) {
        look("power-up confirm", confirm);
        numbersNamedByWords("power-up confirm", confirm);
    } else {
        missed("the use button opened nothing");
    }
    // Cancelled, the gift stays in the box, scrolled to its row: the row says where it came from.
    if (closeDownTo(box))
        look("gift box at the exchanged power-up", box);
    EXPECT_TRUE(closeDownTo(nullptr)) << "the power-up list and the gift box closed by touch";
}

void FillCheckWalk::scoreUpFromTheGiftBox()
{
    constexpr int kScoreUp = 631;
    constexpr int kActivityGiftType = 53;
    auto missed = [this](const std::string& why) {
        unreached.push_back("score-up list (" + why + ")");
        ADD_FAILURE() << "the score-up list not reached: " << why;
    };
    // Characters a few levels up, below the item's highest, and a score of five digits beside
    // them: the widest the rows show.
    ServerPlayerDatabase& records = server().getPlayerDatabase();
    for (const auto& owned : records.playerQuroList)
        owned->level = 7;
    server().getPlayerLogic().sendGift(kScoreUp, 1, kActivityGiftType);
    reenterMap();
    if (HasFatalFailure())
        return;
    const auto [box, list] = receiveFromTheGiftBox(kScoreUp, "Score Up", missed);
    if (list == nullptr)
        return;
    look("score-up list", list);
    numbersNamedByWords("score-up list", list);
    auto* rows = dynamic_cast<UiListBaseDialog*>(list);
    EXPECT_TRUE(rows != nullptr && rows->tableView != nullptr && rows->getCellPlayer(0) != nullptr)
        << "the score-up list shows a row per character it may raise";
    EXPECT_TRUE(closeDownTo(nullptr)) << "the score-up list and the gift box closed by touch";
}

void FillCheckWalk::gardenStorage()
{
    MapWndNormal* map = currentMap();
    if (map == nullptr) {
        unreached.push_back("garden storage (no map to open it over)");
        return;
    }
    // A bed gardened, so that the ones after it stand ready; every material held by the thousand.
    std::string held = R"({"quroGardeningList":[{"quroId":1,"lineNo":1,"stepNo":1}],"gardeningMaterialList":[)";
    bool first = true;
    for (const auto& [part, id] : GardenStrageDialog::panelSlots()) {
        held += (first ? "" : ",") + std::string(R"({"materialId":)") + std::to_string(id) + R"(,"materialCount":)"
            + std::to_string(9000 + 9 * id) + "}";
        first = false;
    }
    held += "]}";
    rapidjson::Document data;
    data.Parse(held.c_str());
    ASSERT_TRUE(GardeningInfo::getInstance()->addQuroGardeningData(data));
    ASSERT_TRUE(GardeningInfo::getInstance()->addGardeningMaterialData(data));
    // Nothing in the game opens the storage yet: the map takes it as it would.
    GardenStrageDialog* storage = GardenStrageDialog::create();
    ASSERT_NE(storage, nullptr);
    map->openDialogOnTop(storage, nullptr);
    if (BaseDialog* opened = waitNewDialog(nullptr)) {
        look("garden storage", opened);
        EXPECT_FALSE(GardenStrageDialog::readyBeds().empty()) << "the storage lists the beds ready";
        EXPECT_TRUE(closeDownTo(nullptr)) << "the garden storage closed by touch";
    } else {
        unreached.push_back("garden storage (it did not open)");
    }
}

void FillCheckWalk::skillNamesInsideTheirPanel(BaseDialog* detail)
{
    // The panel's frame is part of its cell and grows with it: about 2.5 of the cell's 32 units on
    // each side, its soft inner edge included.
    constexpr float kFrameShare = 2.5f / 32.0f;
    const fillcheck::Reading reading = fillcheck::read(detail);
    const fillcheck::Item* panel = nullptr;
    for (const fillcheck::Item& item : reading.items)
        if (item.type == fillcheck::Item::Picture && item.path.size() >= 22
            && item.path.compare(item.path.size() - 22, 22, "dlg_base_dlg_base_xl_1") == 0)
            panel = &item;
    ASSERT_NE(panel, nullptr) << "the skills' panel";
    const float frameX = panel->box.size.width * kFrameShare;
    const float frameY = panel->box.size.height * kFrameShare;
    const engine::Rect inside(panel->box.getMinX() + frameX, panel->box.getMinY() + frameY,
        panel->box.size.width - 2 * frameX, panel->box.size.height - 2 * frameY);
    int names = 0;
    // Every word and number standing on the panel: the skills' names, levels, counts and texts.
    for (const fillcheck::Item& item : reading.items) {
        if ((item.type != fillcheck::Item::Word && item.type != fillcheck::Item::Number)
            || !panel->box.containsPoint(engine::Vec2(item.box.getMidX(), item.box.getMidY())))
            continue;
        names += item.path.find("systemfont_title_") != std::string::npos ? 1 : 0;
        EXPECT_TRUE(inside.containsPoint(item.box.origin)
            && inside.containsPoint(engine::Vec2(item.box.getMaxX(), item.box.getMaxY())))
            << item.path << " \"" << item.text << "\" across " << item.box.getMinX() << ".." << item.box.getMaxX()
            << ", " << item.box.getMinY() << ".." << item.box.getMaxY() << " on the panel's frame, whose inside runs "
            << inside.getMinX() << ".." << inside.getMaxX() << ", " << inside.getMinY() << ".." << inside.getMaxY();
    }
    EXPECT_EQ(names, 2) << "both skills named";
}

void FillCheckWalk::numbersNamedByWords(const std::string& screen, BaseDialog* dialog)
{
    const fillcheck::Reading reading = fillcheck::read(dialog);
    int numbers = 0;
    for (const fillcheck::Item& number : reading.items) {
        if (number.type != fillcheck::Item::Number || !number.button.empty())
            continue;
        ++numbers;
        // As close as the fill check's reach for a name beside a number.
        const float reach = std::max(number.box.size.height * 1.5f, 24.0f);
        const bool named = std::any_of(reading.items.begin(), reading.items.end(), [&](const fillcheck::Item& word) {
            const float gap = std::max(word.box.getMinX() - number.box.getMaxX(), number.box.getMinX() - word.box.getMaxX());
            return word.type == fillcheck::Item::Word && word.box.getMidY() > number.box.getMinY()
                && word.box.getMidY() < number.box.getMaxY() && gap < reach;
        });
        EXPECT_TRUE(named) << screen << ": the number " << number.path << " (" << number.text
                           << ") has no word on its line";
    }
    EXPECT_GT(numbers, 0) << screen << " shows its levels";
}

TEST_F(FillCheckWalk, EveryScreenAPlayerReachesReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    newPlayersScreens();

    // Past stage 9, with characters of their own, on the map built again.
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);
    if (ServerPlayerEntity* entity = server().getPlayerDatabase().player.get())
        entity->coin = 100000;
    ASSERT_TRUE(server().debugClearStages(9, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    lookAtScene("map past stage 9");
    laterScreens();
    aStageAndWhatFollows(10, "", [this] { itemNamesUnderTheirButtons(); });
    skillPanelWhereTheSkillCannotFire();
    passedScoreNotice();
    hardStage();
    collectionWithEverythingShown();
    coinPurchase();
    gardenTree();
    powerUpFromTheGiftBox();
    scoreUpFromTheGiftBox();
    gardenStorage();

    // What the walk found against what is known.
    const std::set<std::string> known = knownFaults();
    std::string gone, all;
    const std::string fresh = freshFaults(&all);
    // A listed fault of a screen another walk reads is not this walk's to strike.
    for (const std::string& k : known)
        if (!found.count(k) && std::find(looked.begin(), looked.end(), k.substr(0, k.find(" | "))) != looked.end())
            gone += "\n" + k;
    std::string screens;
    for (const std::string& s : looked)
        screens += "\n  " + s;
    std::string missed;
    for (const std::string& s : unreached)
        missed += "\n  " + s;
    std::cout << "[ fill     ] " << looked.size() << " screens read, " << found.size() << " faults, " << known.size()
              << " known" << "\n[ fill     ] screens:" << screens << "\n[ fill     ] not reached:" << missed << "\n";
    if (const char* dump = std::getenv("ZQ2_FILL_FAULTS_OUT"); dump != nullptr && *dump != '\0')
        std::ofstream(dump) << all.substr(all.empty() ? 0 : 1) << "\n";
    EXPECT_TRUE(fresh.empty()) << "faults not in " << ZQ2_KNOWN_FILL_FAULTS << ":" << fresh;
    // A mend landed beside this check strikes its line; until then the line only says so.
    if (!gone.empty())
        std::cout << "[ fill     ] listed in " << ZQ2_KNOWN_FILL_FAULTS << " but no longer found; strike them:" << gone
                  << "\n";
}

// A new player's first clear and the first tutorial after it: the result, the name entry and the
// first picture, each read as drawn. A walk of its own, so the long walk's boards stay as they are.
TEST_F(FillCheckWalk, TheFirstClearAndItsNameEntryReadAsTheGameFillsThem)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    aStageAndWhatFollows(1, "first stage: ");
    for (const char* entry : { "first stage: after the stage: anm_dlg_nickname/dlg_friend_nickname",
             "first stage: after the stage: anm_dlg_prof_icon/dlg_prof_icon_1" })
        EXPECT_NE(std::find(looked.begin(), looked.end(), entry), looked.end()) << entry << " not read";
    EXPECT_TRUE(mapStands()) << "the map after the first tutorial";
    // A new player holds no title: the title strip's one cell says that choosing it means none.
    const auto picker = readings.find("first stage: after the stage: anm_dlg_prof_icon/dlg_prof_icon_1");
    ASSERT_NE(picker, readings.end());
    EXPECT_TRUE(std::any_of(picker->second.items.begin(), picker->second.items.end(), [](const fillcheck::Item& item) {
        return item.type == fillcheck::Item::Word && item.path.find("/anc_list_item_2/") != std::string::npos;
    })) << "the title strip's cell shows no word";
    // Named, the own profile's name line holds two lines (signed out, and the nickname): they stand
    // clear of the dialog's title above them.
    bool named = false;
    HttpInfo::getInstance()->reqSetUserName([&named](HttpData*) { named = true; }, "Hanako");
    ASSERT_TRUE(runUntil([&named] { return named; }));
    visit("options, named", "button_all_foot_option",
        [this] { visit("profile, named", "button_all_opt_profile_1"); });
    const std::string fresh = freshFaults();
    EXPECT_TRUE(fresh.empty()) << "faults not in " << ZQ2_KNOWN_FILL_FAULTS << ":" << fresh;
}

// The mission lists' reward slots, the area's (drawn whole) and the beginner's (drawn at 0.7), hold
// any amount the game writes of one to five digits inside their frame line, at a size that reads
// at the default window.
TEST_F(FillCheckWalk, AGiftSlotHoldsAmountsOfOneToFiveDigitsInsideItsFrame)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    // The beginner's missions show past stage 9.
    ASSERT_TRUE(server().debugClearStages(9, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    for (const auto& [screen, opener] : { std::pair<const char*, const char*> { "area missions", "button_mission_dummy" },
             { "beginner missions", "button_mission_daily" } }) {
        BaseDialog* under = top();
        ASSERT_TRUE(tapPart(opener, 10)) << screen;
        BaseDialog* dialog = waitNewDialog(under);
        ASSERT_NE(dialog, nullptr) << screen;
        std::vector<anim::Player*> players, slots;
        walk::findNodes<anim::Player>(dialog, players);
        for (anim::Player* p : players)
            if (p->getPart("base") != nullptr && p->getPart("ui_gifticon_dummy") != nullptr && p->getPart("num_gift_1") != nullptr
                && walk::isShown(p))
                slots.push_back(p);
        ASSERT_FALSE(slots.empty()) << screen << " shows no reward slot";
        for (const int amount : { 7, 300, 1000, 10000, 99999 }) {
            for (anim::Player* slot : slots)
                CommonUtil::setGiftIconWithAmount(slot, 1, amount, 0);
            frames.steps(2);
            const fillcheck::Reading reading = fillcheck::read(dialog);
            for (const std::string& f : fillcheck::faultsOfGiftSlots(reading, screen))
                ADD_FAILURE() << f;
            for (const fillcheck::Item& item : reading.items) {
                if (item.type == fillcheck::Item::Number && item.path.find("num_gift_1") != std::string::npos) {
                    EXPECT_GE(item.box.size.height, 18.0f) << screen << ": " << item.text << " drawn "
                                                           << item.box.size.height / 2 << " px tall";
                }
            }
        }
        EXPECT_TRUE(closeDownTo(under)) << screen << " closed by touch";
    }
}

// The mission lists once their missions are met, each row with its Receive, and again once the
// player received them all, each row with its Clear badge and tick: the states the rows stand in
// longest, read as drawn. The day's missions, whose rewards need no Receive, with one and then
// every mission met.
TEST_F(FillCheckWalk, MissionListsReadOnceMetAndOnceReceived)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!arrivePastStage9())
        return;
    PlayerMissionLogic& missions = server().getPlayerMissionLogic();
    const auto& tables = server().getMasterData().getTables();
    std::vector<MissionEntry> area;
    for (const auto& [id, row] : tables.areaMissionMasts)
        area.push_back(MissionEntry::fromArea(*row));
    for (const MissionEntry& entry : area)
        missions.addAreaMissionProgress(entry, entry.count);
    // All beginner missions but the last: a received one leaves the list, which closes once all are.
    std::int32_t last = 0;
    for (const auto& [id, row] : tables.beginnerMissionMasts)
        last = std::max(last, id);
    for (const auto& [id, row] : tables.beginnerMissionMasts)
        if (id != last)
            missions.addBeginnerMissionProgress(id, row->count, row->count);
    reenterMap();
    if (HasFatalFailure())
        return;
    for (const auto& [screen, opener] : { std::pair<std::string, const char*> { "area missions", "button_mission_dummy" },
             { "beginner missions", "button_mission_daily" } }) {
        visit(screen + " met", opener, [&, screen = screen] {
            BaseDialog* list = top();
            EXPECT_NE(findPart("button_all_get_1"), nullptr) << screen << " shows no Receive once met";
            if (!tapPart("button_all_get_all", 10)) {
                unreached.push_back(screen + " received (no Receive all)");
                return;
            }
            // A list may ask first; what was received shows on top of the list, and the list under
            // it shows its badges once that closes.
            BaseDialog* next = waitNewDialog(list, 900);
            if (next != nullptr && dynamic_cast<GiftAskGetAllDialog*>(next) != nullptr) {
                if (!tapPart("button_common_ok_1", 10)) {
                    unreached.push_back(screen + " received (no OK to the question)");
                    return;
                }
                next = waitNewDialog({ list, next }, 900);
            }
            list->retain();
            if (next != nullptr)
                closeDownTo(list);
            frames.steps(40);
            if (top() == list)
                look(screen + " received", list);
            else
                unreached.push_back(screen + " received (the list did not stay once its rewards were shown)");
            list->release();
        });
    }
    // The day's missions show their button past stage 11, the daily missions' guide done (the
    // debug clear counts it seen), once the requests have counted them. They have no Receive: a met
    // mission's rewards come with the map's notice. Read with one met, then with all met, the
    // looks their rows keep for the rest of the day.
    ASSERT_TRUE(server().debugClearStages(11, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    bool counted = false;
    HttpInfo::getInstance()->reqGetPlayerEventInfo([&counted](HttpData*) { counted = true; });
    ASSERT_TRUE(runUntil([&counted] { return counted; }));
    currentMap()->refreshEventButtons(true);
    frames.steps(60);
    anim::CustomSprite* daily = nullptr;
    for (EventButtonInfo* entry : currentMap()->eventButtons)
        if (entry->kind == EventButtonInfo::KIND_POWER_DAILY && entry->player != nullptr)
            daily = entry->player->getPart("button_mission_daily");
    MissionInfo* info = MissionInfo::getInstance();
    std::vector<MissionProgress> today;
    for (const auto& [id, row] : info->getPowerDailyProgress())
        today.push_back(row);
    if (daily == nullptr || today.empty()) {
        unreached.push_back("daily missions (no button, or no missions today)");
    } else {
        for (const auto& [screen, met] : { std::pair<std::string, std::size_t> { "daily missions met", 1 },
                 { "daily missions all met", today.size() } }) {
            for (std::size_t i = 0; i < met; ++i) {
                MissionProgress row = today[i];
                row.currentCount = powerdaily::targetOf(*info, row.missionId);
                info->setPowerDailyProgress(row);
            }
            BaseDialog* under = top();
            const engine::Vec2 at = screenPointOf(daily);
            tapAt(at.x, at.y);
            BaseDialog* list = waitNewDialog(under);
            if (list == nullptr) {
                unreached.push_back(screen + " (the button opened no list)");
                break;
            }
            frames.steps(30);
            look(screen, list);
            // Each reward's icon reads beside its amount: 16 px at the default window at least.
            constexpr float kLeastIconSide = 32.0f;
            for (const fillcheck::Item& icon : readings[screen].items) {
                const std::string iconName = "/ui_gifticon_dummy";
                if (icon.type != fillcheck::Item::Picture || icon.path.find("layout_set_gift") == std::string::npos
                    || icon.path.size() < iconName.size()
                    || icon.path.compare(icon.path.size() - iconName.size(), iconName.size(), iconName) != 0)
                    continue;
                const std::string slot = icon.path.substr(0, icon.path.size() - iconName.size());
                for (const fillcheck::Item& plate : readings[screen].items)
                    if (plate.type == fillcheck::Item::Picture && plate.path == slot + "/base"
                        && plate.box.containsPoint(engine::Vec2(icon.box.getMidX(), icon.box.getMidY())))
                        EXPECT_GE(std::min(icon.box.size.width, icon.box.size.height), kLeastIconSide)
                            << screen << " | " << icon.path << " | icon " << icon.box.size.width << "x"
                            << icon.box.size.height << " on a plate " << plate.box.size.height << " tall";
            }
            // The day's rewards summed, today's and the next day's, with every mission met.
            if (met == today.size()) {
                BaseDialog* totals = tapPart("button_all_reward_detail_1") ? waitNewDialog(list) : nullptr;
                if (totals == nullptr) {
                    unreached.push_back("daily missions: rewards (its button opened nothing)");
                } else {
                    frames.steps(60);
                    look("daily missions: rewards", totals);
                    EXPECT_TRUE(closeDownTo(list)) << "the rewards closed by touch";
                }
            }
            EXPECT_TRUE(closeDownTo(under)) << "the " << screen << " closed by touch; on top: "
                                        << (top() != nullptr ? screenOf(top()) : std::string("nothing"));
        }
    }
    EXPECT_TRUE(unreached.empty()) << unreached.front();
    expectOnlyKnownFaults();
}

// The gift box's notices of what was received: one gift of rubies on its own, then all the rest
// at once, coins and rubies of several gifts among them, each kind's count beside its own icon.
TEST_F(FillCheckWalk, TheGiftBoxsNoticesOfWhatWasReceivedRead)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!arrivePastStage9())
        return;
    constexpr int kCoin = 501, kRuby = 502, kSpecialGift = 10;
    server().getPlayerLogic().sendGift(kRuby, 120, kSpecialGift);
    server().getPlayerLogic().sendGift(kCoin, 2500, kSpecialGift);
    server().getPlayerLogic().sendGift(kRuby, 8, kSpecialGift);
    reenterMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapPart("button_all_foot_gift_1", 10)) << "the gift box's button";
    BaseDialog* opened = waitNewDialog(nullptr);
    auto* box = dynamic_cast<GiftListDialog*>(opened);
    ASSERT_NE(box, nullptr) << "the gift box opened, not " << (opened != nullptr ? screenOf(opened) : "nothing");
    const std::vector<GiftboxData>& gifts = box->getGifts();
    const auto ruby = std::find_if(gifts.begin(), gifts.end(), [](const GiftboxData& g) { return g.commodityId == kRuby; });
    ASSERT_NE(ruby, gifts.end()) << "a gift of rubies in the box";
    ASSERT_TRUE(tapRowPart(box->tableView, ruby - gifts.begin(), "button_all_get_1")) << "its Receive";
    EXPECT_TRUE(lookAtTheHeadersEffect("gift box: rubies received, as the header counts them"))
        << "the received rubies' effect on the header";
    BaseDialog* got = waitNewDialog(box);
    ASSERT_NE(dynamic_cast<GiftGetDialog*>(got), nullptr) << "the rubies' notice";
    look("gift box: rubies received", got);
    ASSERT_TRUE(closeDownTo(box)) << "the rubies' notice closed by touch";
    frames.steps(30);

    ASSERT_TRUE(tapPart("button_all_get_all", 10)) << "Receive all";
    ASSERT_NE(activeOnTop<GiftAskGetAllDialog>(900), nullptr) << "the question before receiving all";
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    auto* all = activeOnTop<GiftGetAllDialog>(900);
    ASSERT_NE(all, nullptr) << "the notice of all received";
    frames.steps(40);
    look("gift box: all received", all);
    // Dragged by its first row to its end, the list shows the rest of what was received.
    if (all->tableView != nullptr && all->getCellPlayer(0) != nullptr) {
        const engine::Vec2 at = screenPointOf(all->getCellPlayer(0)->getPart("base"));
        dragAt(at.x, at.y, 0, -600, 20);
        frames.steps(60);
        look("gift box: all received, at the list's end", all);
    }
    std::set<int> kinds;
    for (const RewardValue& row : all->getRows())
        kinds.insert(row.commodityId);
    EXPECT_TRUE(kinds.count(kCoin) && kinds.count(kRuby)) << "coins and rubies among what was received";
    EXPECT_TRUE(closeDownTo(nullptr)) << "the notice and the gift box closed by touch";
    expectOnlyKnownFaults();
}

// The fest's and the craft's lists of rewards sent to the gift box, over the map as their
// missions open them, with several kinds of reward: each count beside its own icon.
TEST_F(FillCheckWalk, TheEventsListsOfRewardsSentToTheGiftBoxRead)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    const std::vector<RewardValue> rewards = { { 501, 0, 2500 }, { 502, 0, 8 }, { 101, 0, 3 }, { 6000, 0, 2 } };
    const std::vector<std::pair<std::string, std::function<BaseDialog*()>>> lists = {
        { "fest: sent to gifts", [&rewards] { return GardenRewardGetListDialog::create(rewards); } },
        { "craft: sent to gifts", [&rewards] { return CraftRewardGetListToGiftboxDialog::create(rewards); } },
    };
    for (const auto& [screen, make] : lists) {
        BaseDialog* dialog = make();
        ASSERT_NE(dialog, nullptr) << screen;
        currentMap()->openDialogOnTop(dialog, nullptr);
        BaseDialog* shown = waitNewDialog(nullptr);
        ASSERT_EQ(shown, dialog) << screen << " opens";
        frames.steps(30);
        look(screen, dialog);
        EXPECT_TRUE(closeDownTo(nullptr)) << screen << " closed by touch";
    }
    expectOnlyKnownFaults();
}

// A stage dialog where the player holds some of each item before a stage: the held counts stand
// where the prices would, and each reads at the default window.
TEST_F(FillCheckWalk, AStageDialogWithItemsHeldReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    for (std::int32_t item : { 301, 302, 303, 304 })
        server().getPlayerLogic().addItem(item, 3);
    // A team of three seated over the items: each held count stands clear of them.
    ASSERT_TRUE(server().debugGrantAllQuro());
    ServerPlayerDatabase& records = server().getPlayerDatabase();
    ASSERT_GE(records.playerQuroList.size(), 3u);
    for (std::size_t i = 0; i < records.playerQuroList.size(); ++i)
        records.playerQuroList[i]->myQuroIndex = i < 3 ? static_cast<int>(i) : -1;
    reenterMap();
    if (HasFatalFailure())
        return;
    // The counts are drawn as counters, dark digits whose cells stand taller than they do: the
    // rows of the badge that hold their ink are measured.
    const auto inkRows = [](const testsupport::Frame& frame, const engine::Rect& box) {
        int rows = 0;
        for (int y = std::max(0, static_cast<int>(box.getMinY())); y < std::min(frame.height(), static_cast<int>(box.getMaxY())); ++y)
            for (int x = std::max(0, static_cast<int>(box.getMinX())); x < std::min(frame.width(), static_cast<int>(box.getMaxX())); ++x)
                if (const testsupport::Rgba c = frame.at(x, y); c.r + c.g + c.b < 250) {
                    ++rows;
                    break;
                }
        return rows;
    };
    std::vector<int> heights;
    visit("stage dialog with items held", "button_stage_1", [this, &heights, &inkRows] {
        shot("stage dialog with items held, counts");
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        const auto reading = readings.find("stage dialog with items held");
        if (reading == readings.end())
            return;
        for (const fillcheck::Item& item : reading->second.items)
            if (item.type == fillcheck::Item::Number && item.path.find("/badge_item_2_badge_item_") != std::string::npos)
            {
                heights.push_back(inkRows(frame, item.box));
            }
        // A seated character's shadow stands a gap above the held count's badge below it.
        for (const fillcheck::Item& shadow : reading->second.items) {
            if (shadow.type != fillcheck::Item::Picture || shadow.path.rfind("dlg_prepare_normal/ch_dummy_", 0) != 0
                || shadow.path.find("/ch_shadow") == std::string::npos)
                continue;
            for (const fillcheck::Item& badge : reading->second.items)
                if (badge.type == fillcheck::Item::Picture && badge.path.find("/badge_item_2_badge_item_") != std::string::npos
                    && badge.path.size() > 5 && badge.path.compare(badge.path.size() - 5, 5, "/base") == 0 && badge.box.getMaxX() > shadow.box.getMinX()
                    && badge.box.getMinX() < shadow.box.getMaxX() && badge.box.getMaxY() <= shadow.box.getMidY())
                    EXPECT_GE(shadow.box.getMinY() - badge.box.getMaxY(), 6.0f)
                        << shadow.path << " touches " << badge.path;
        }
        // Score Up chosen: its face wears the chosen frame and pips beside the seated team.
        if (tapPart("button_item_item_a-1_1", 10)) {
            frames.steps(30);
            look("stage dialog with an item chosen", top());
        }
    });
    EXPECT_EQ(readings.count("stage dialog with an item chosen"), 1u) << "Score Up chosen in the dialog";
    ASSERT_EQ(heights.size(), 4u) << "each item's held count is drawn";
    for (size_t i = 0; i < heights.size(); ++i)
        EXPECT_GE(heights[i], featureroad::kLeastLetterHeight) << "the held count of item " << i + 1;
    expectOnlyKnownFaults();
}

// The buy question of an item in play, where the player holds none of it: the item, how many one
// purchase gives, and its price in rubies, each read as drawn.
TEST_F(FillCheckWalk, TheItemBuyQuestionInPlayReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!arrivePastStage9())
        return;
    bool asked = false;
    aStageAndWhatFollows(10, "item question: ", [this, &asked] {
        if (!tapPart("button_puzzle_item_puzzle_i_1", 40))
            return;
        MainWnd* wnd = walk::findNode<MainWnd>(director->getRunningScene());
        if (wnd == nullptr || wnd->getItemUseDialog() == nullptr)
            return;
        for (QuroCell* cell : wnd->getBoard()->getCellList()) {
            QuroBase* piece = cell->getQuro();
            const auto point = piece != nullptr && piece->getGimmickId() == 1 ? walk::buttonPoint(piece->getButton()) : std::nullopt;
            if (point) {
                walk::Finger().tap(*point);
                break;
            }
        }
        PuzzleItemAskDialog* question = nullptr;
        runUntil([&question] { return (question = walk::onScreen<PuzzleItemAskDialog>()) != nullptr && question->isActive(); });
        if (question == nullptr || !question->isActive())
            return;
        asked = true;
        frames.steps(40);
        look("item question", question);
        // How many one purchase gives and what it costs, each drawn beside what names it.
        std::set<std::string> numbers;
        for (const fillcheck::Item& item : readings["item question"].items)
            if (item.type == fillcheck::Item::Number)
                numbers.insert(item.path.substr(item.path.find('/') + 1, item.path.find('/', item.path.find('/') + 1) - item.path.find('/') - 1) + "=" + item.text);
        const CommodityMast* bought = question->getItem();
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(numbers.count("num_set_right_num_1digit_1=" + std::to_string(bought->number)), 1u) << "the count one purchase gives";
        EXPECT_EQ(numbers.count("num_set_ruby_num_set_2=" + std::to_string(bought->price)), 1u) << "the price";
        tapPart("button_common_cancel_2", 30);
        tapPart("button_close_3_close_3_1", 30);
    });
    EXPECT_TRUE(asked) << "the item's button and a piece ask to buy it";
    expectOnlyKnownFaults();
}

// The ticker over the map (a mission reached, a sale ending) reads at the default window in the
// size the game gives its words, over the strip it stands on.
TEST_F(FillCheckWalk, TheTickerOverTheMapReadsAtTheDefaultWindow)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    MapWndNormal* map = currentMap();
    ASSERT_NE(map, nullptr);
    // One of the longest texts the ticker carries, in the game's language.
    std::string text = uirole::textSource().getText("LS_TEXT_ANNOUNCE_SALE_CLOVER1h");
    ASSERT_NE(text.find("%d"), std::string::npos) << text;
    text.replace(text.find("%d"), 2, "2");
    ClientState::getInstance()->getNoticeInfo()->pushAnnounce(1, text);
    ASSERT_TRUE(runUntil([map] { return map->getPlayingAnnounceCount() > 0 && map->getPlayingAnnounce(0)->getFrameNo() >= 30; }))
        << "no banner played on the map";
    look("map: the ticker", map->getPlayingAnnounce(0));
    EXPECT_NE(std::find_if(readings["map: the ticker"].items.begin(), readings["map: the ticker"].items.end(),
                  [&text](const fillcheck::Item& item) { return item.text == text; }),
        readings["map: the ticker"].items.end())
        << "the ticker's text is drawn whole: " << text;
    expectOnlyKnownFaults();
}

// Past stage 7 the map's event column shows the button to the list of event maps, with its word;
// before the second map is reached it says the event maps are locked (a touch tells until when),
// after it how many of the sample's one event map are cleared, and a touch
// opens the list of event maps.
TEST_F(FillCheckWalk, TheEventMapListButtonReadsAndOpensWhatItSays)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!arrivePastStage9())
        return;
    const std::string button = "button_event_revival";
    ASSERT_NE(findPart(button), nullptr) << "no button to the event maps in the column";
    // The button's drawn word, and its written line.
    const auto readButton = [this, &button]() {
        std::vector<std::string> word, written;
        for (const fillcheck::Item& item : fillcheck::read(director->getRunningScene()).items) {
            if (item.path.find("/" + button + "/") == std::string::npos)
                continue;
            if (item.drawn)
                word.push_back(item.text);
            else if (item.type == fillcheck::Item::Word || item.type == fillcheck::Item::Number)
                written.push_back(item.text);
        }
        return std::pair(word, written);
    };
    // The line before the second map and after it, in the run's language (ja 11, zh_TW 1, en).
    const int language = uirole::textSource().getLanguage();
    // After it, the events whose prizes were all received, as the list under it counts them.
    const std::pair<std::string, std::string> line = language == 11 ? std::pair("未開放", "報酬0/1")
        : language == 1                                               ? std::pair("未開放", "獎勵0/1")
                                                                      : std::pair("Locked", "Prize 0/1");
    const auto [word, before] = readButton();
    EXPECT_EQ(word, std::vector<std::string>({ "ui_arcade_out__" + button })) << "the button's word";
    EXPECT_EQ(before, std::vector<std::string>({ line.first })) << "what a player on the first map can do";
    lookAtScene("map with the event maps' button");

    const auto opened = [this, &button](const std::string& screen) -> BaseDialog* {
        if (!tapPart(button, 10))
            return nullptr;
        BaseDialog* dialog = waitNewDialog(nullptr);
        if (dialog != nullptr)
            look(screen, dialog);
        return dialog;
    };
    EXPECT_NE(dynamic_cast<EventUnreachedDialog*>(opened("events not yet reached")), nullptr)
        << "before the second map";
    EXPECT_TRUE(closeDownTo(nullptr));

    ASSERT_TRUE(server().debugClearStages(13, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(readButton().second, std::vector<std::string>({ line.second }))
        << "no event with all its prizes received, on the button";
    shot("map with the event maps' count");
    {
        // The count reads as a line on the face, kept off the face's sides (letters filling it to
        // both edges read as cut off), in the Event button's words for the prizes.
        anim::CustomSprite* part = findPart(button);
        anim::Player* face = part != nullptr ? part->getChildPlayer() : nullptr;
        ASSERT_NE(face, nullptr);
        const engine::Rect faceBox = walk::drawnBox(face->getPart("normal"));
        std::vector<engine::Label*> labels;
        walk::findNodes<engine::Label>(face->getPart("ui_systemfont_comp_stat"), labels);
        ASSERT_EQ(labels.size(), 1u) << "the count's label";
        const engine::Rect countBox = walk::drawnBox(labels.front());
        // The face's rim and a margin: 12 design units, six pixels of the default window.
        EXPECT_GE(countBox.getMinX() - faceBox.getMinX(), 12.0f)
            << "the count at the face's left edge: " << countBox.getMinX() << ".." << countBox.getMaxX() << " on "
            << faceBox.getMinX() << ".." << faceBox.getMaxX();
        EXPECT_GE(faceBox.getMaxX() - countBox.getMaxX(), 12.0f) << "the count at the face's right edge";
    }
    EXPECT_NE(dynamic_cast<ArcadeEventListDialog*>(opened("event maps")), nullptr) << "once the second map is reached";
    // The count under the title is drawn dark enough to read on the list's pale body.
    anim::CustomSprite* countPart = findPart("ui_systemfont_date");
    const engine::Label* countLabel = nullptr;
    if (countPart != nullptr)
        for (engine::Node* child : countPart->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                countLabel = label;
    ASSERT_NE(countLabel, nullptr) << "the list's count";
    const engine::Color4B ink = countLabel->getTextColor();
    EXPECT_LT(ink.r + ink.g + ink.b, 3 * 160) << "the count drawn pale on the pale body";
    // The sample's one event with a map of its own heads its row with its name, as its map button
    // names it.
    const std::string event = "ev001";
    const std::string art = std::string(ZQ2_CONTENT_DIR) + "/art/event_news";
    anim::CustomSprite* head = findPart("ui_ev000_revival_head");
    auto* picture = head != nullptr ? dynamic_cast<engine::Sprite*>(head->getChildByName("head")) : nullptr;
    EXPECT_NE(picture, nullptr) << "the event's row shows no header picture of its own";
    if (picture != nullptr) {
        EXPECT_TRUE(walk::isShown(picture));
        const std::string headFrame = "ui_" + event + "_revival_head.png";
        EXPECT_EQ(picture->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(headFrame));
        const std::string name = featureroad::wordsOfSheetFrame("event/" + event + ".plist", art,
                                                                "ui_" + event + "_button_mission_n.png");
        EXPECT_FALSE(name.empty()) << "the event's map button names it";
        EXPECT_EQ(featureroad::wordsOfSheetFrame("event/ev_revival_head.plist", art, headFrame), name)
            << "the row's header reads as the event's name";
    }
    EXPECT_TRUE(closeDownTo(nullptr));
    const std::string fresh = freshFaults();
    EXPECT_TRUE(fresh.empty()) << "faults not in " << ZQ2_KNOWN_FILL_FAULTS << ":" << fresh;
}

// Past the second map the map's event button opens the event map: its header, its column, the
// event's missions button with its rate, the companion's gauge and the road with the stages
// released so far, read as drawn, words set off their ground.
TEST_F(FillCheckWalk, TheEventMapReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(server().debugClearStages(13, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapPart("button_event_event_dummy_1", 10)) << "the event's button on the map";
    ASSERT_TRUE(runUntilInRealTime([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500))
        << "the event map";
    closeDownTo(nullptr);
    frames.steps(60);
    const std::string screen = "event map";
    lookAtScene(screen);
    // The road's stage buttons stand in sight between the menu's bars, not beneath them.
    anim::CustomSprite* footer = findPart("ui_footer_cover");
    anim::CustomSprite* header = findPart("ui_header_cover");
    ASSERT_TRUE(footer != nullptr && header != nullptr) << "the menu's bars";
    const float low = walk::drawnBox(footer).getMaxY();
    const float high = walk::drawnBox(header).getMinY();
    // A button is in sight when all of its face is: the reading keeps of a button only what the
    // bars leave seen, and a stage button's face stands 112 units tall.
    constexpr float kStageFace = 112.0f;
    int stages = 0;
    for (const fillcheck::Item& item : readings[screen].items)
        if (item.type == fillcheck::Item::Button && item.button.find("button_stage_") != std::string::npos
            && item.box.getMinY() >= low && item.box.getMaxY() <= high && item.box.size.height >= kStageFace - 2)
            ++stages;
    EXPECT_GT(stages, 0) << "no stage button of the event in sight";
    // The companion's gauge points at the event's next stage, its first, not at the normal map's.
    std::vector<std::string> gaugeStage;
    for (const fillcheck::Item& item : readings[screen].items)
        if (item.type == fillcheck::Item::Number && item.path.find("menu_otomo_mission_gauge/num_set_l_num_prepare_stage_1")
                != std::string::npos)
            gaugeStage.push_back(item.text);
    EXPECT_EQ(gaugeStage, std::vector<std::string>({ "1" })) << "the stage on the companion's gauge";
    const std::string fresh = freshFaults();
    EXPECT_TRUE(fresh.empty()) << "faults not in " << ZQ2_KNOWN_FILL_FAULTS << ":" << fresh;
}

// The friends of a ranking, more than its list shows at once: names, pictures, titles and a team
// each; the own player ranks among them.
constexpr int kRankedFriends = 9;

std::unique_ptr<FriendData> rankedFriend(int n)
{
    auto record = std::make_unique<FriendData>();
    record->setPlayerId("RF" + std::to_string(n));
    record->setUserName("Player " + std::to_string(n));
    record->setFriendStatus(3);
    record->setPictureId(1 + n % 3);
    record->setMyQuroIdList({ 1 + n % 3, 1 + (n + 1) % 3 });
    return record;
}

// The event's ranking of friends, over the map by its name (no screen of this edition opens it),
// with the friends and their records of the sample event as the friend list's answer would leave
// them; read at the list's top, where its scroll bar stands beside the rows, and at its end.
TEST_F(FillCheckWalk, TheEventRankingReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    const std::string event = "ev001";
    GameData::getInstance()->setEventId(event);
    // A player this far has named themselves.
    server().getPlayerDatabase().player->userName = "Sora";
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    BaseDialog* dialog = createFeatureDialog("EventRankingDialog");
    ASSERT_NE(dynamic_cast<EventRankingDialog*>(dialog), nullptr);
    currentMap()->openDialogOnTop(dialog, nullptr);
    ASSERT_NE(waitNewDialog(nullptr), nullptr) << "the event ranking opens";
    // The client spaces its requests by a real second: the wait counts in many frames.
    ASSERT_TRUE(runUntil(
        [&answers] {
            const auto& asked = answers.asked();
            return std::find(asked.begin(), asked.end(), "/friend/friendList") != asked.end();
        },
        5000))
        << "the friend list is asked for";
    frames.steps(10);
    FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends->getMyPlayerData();
    ASSERT_NE(mine, nullptr) << "the own player in the friend list's answer";
    friends->setEventFriend({ event, mine->getPlayerId(), 4, 1, 6, 14, 5 });
    // The first friend's counts fill the counters' four and three places.
    std::set<std::string> counts = { "14", "5", "1280", "640" }, ranks = { "4" };
    for (int n = 1; n <= kRankedFriends; ++n) {
        friends->friends()["RF" + std::to_string(n)] = rankedFriend(n);
        // Some wear a title under their name.
        if (n % 2 == 1)
            friends->friends()["RF" + std::to_string(n)]->setTitleId(1);
        const int flags = n == 1 ? 1280 : 30 - 2 * n, great = n == 1 ? 640 : 10 - n;
        friends->setEventFriend({ event, "RF" + std::to_string(n), n < 4 ? n : n + 1, 1, 10 - n, flags, great });
        counts.insert({ std::to_string(flags), std::to_string(great) });
        ranks.insert(std::to_string(n < 4 ? n : n + 1));
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
    frames.steps(30);
    auto* ranking = dynamic_cast<EventRankingDialog*>(top());
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->rows().size(), static_cast<std::size_t>(kRankedFriends + 1)) << "every ranked player";
    rankingFromTopToEnd("event ranking", ranking);
    // Each row draws its record's place and flag counts, every digit of them.
    const int read = expectRankingNumbersAmong("event ranking", "num_set_right_num_4digit_", counts)
        + expectRankingNumbersAmong("event ranking", "num_set_center_num_rank_1", ranks);
    EXPECT_GT(read, 0) << "the rows' places and counts";
    expectOnlyKnownFaults();
}

// The friend ranking as it would stand were it shown: this edition's refuses to open.
class ShownFriendRanking : public RankingDialog {
public:
    static ShownFriendRanking* create() { return makeDialog<ShownFriendRanking>(); }
    bool init() override { return build(); }
};

// The friend ranking over the map, the own player among friends whose great and rainbow flags
// show or not, each last seen a while ago: read at the list's top and at its end.
TEST_F(FillCheckWalk, TheFriendRankingReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    server().getPlayerDatabase().player->userName = "Sora";
    FriendInfo* friends = FriendInfo::getInstance();
    const std::int64_t now = uirole::serverClock().getServerTime();
    auto mine = std::make_unique<FriendData>();
    mine->setPlayerId(player().getPlayerId());
    mine->setUserName("Sora");
    mine->setFriendStatus(3);
    mine->setRank(4);
    mine->setStageFlagCount(27);
    mine->setStageGreatFlagCount(3);
    friends->friends()[player().getPlayerId()] = std::move(mine);
    // The first friend's counts fill the counters' four places; some friends have no great or
    // rainbow flag, whose counts the row leaves out.
    std::set<std::string> counts = { "27", "3", "1280", "640", "320" }, ranks = { "4" };
    for (int n = 1; n <= kRankedFriends; ++n) {
        std::unique_ptr<FriendData> record = rankedFriend(n);
        const int rank = n < 4 ? n : n + 1, flags = n == 1 ? 1280 : 30 - 2 * n;
        const int great = n == 1 ? 640 : n % 3 == 0 ? 0 : 10 - n, rainbow = n == 1 ? 320 : n % 2 == 0 ? 0 : n;
        record->setRank(rank);
        record->setStageFlagCount(flags);
        record->setStageGreatFlagCount(great);
        record->setStageRainbowFlagCount(rainbow);
        record->setLastActiveDate(now - static_cast<std::int64_t>(n) * 2 * 86400000);
        // Some wear a title under their name.
        if (n % 2 == 1)
            record->setTitleId(1);
        friends->friends()["RF" + std::to_string(n)] = std::move(record);
        for (int count : { flags, great, rainbow })
            if (count > 0)
                counts.insert(std::to_string(count));
        ranks.insert(std::to_string(rank));
    }
    auto* ranking = ShownFriendRanking::create();
    ASSERT_NE(ranking, nullptr);
    currentMap()->openDialogOnTop(ranking, nullptr);
    ASSERT_EQ(waitNewDialog(nullptr), ranking) << "the friend ranking opens";
    ASSERT_EQ(ranking->rows().size(), static_cast<std::size_t>(kRankedFriends + 1)) << "every ranked player";
    rankingFromTopToEnd("friends by rank", ranking);
    // Each row draws its record's place and flag counts, every digit of them.
    const int read = expectRankingNumbersAmong("friends by rank", "num_set_right_num_4digit_", counts)
        + expectRankingNumbersAmong("friends by rank", "num_set_center_num_rank_1", ranks);
    EXPECT_GT(read, 0) << "the rows' places and counts";
    expectOnlyKnownFaults();
}

// The dojo's season ranking over the map, its rows as the dojo's answer would leave them: the own
// player among others, places from the badges to four digits, belts of every colour, and an
// account since deleted. Read at the list's top and at its end.
TEST_F(FillCheckWalk, TheDojoRankingReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    server().getPlayerDatabase().player->userName = "Sora";
    std::vector<DojoInfo::RankingEntry> rows;
    std::set<std::string> places;
    const auto ranked = [&](const std::string& id, const std::string& name, int rank, int level, bool deleted) {
        auto profile = std::make_shared<FriendData>();
        profile->setPlayerId(id);
        profile->setUserName(name);
        profile->setPictureId(1 + rank % 3);
        profile->setTitleId(1);
        profile->setMyQuroIdList({ 1 + rank % 3, 1 + (rank + 1) % 3 });
        profile->setDeleteAccountFlag(deleted ? 1 : 0);
        rows.push_back({ profile, rank, level });
        if (rank > 3)
            places.insert(std::to_string(std::min(rank, 999)));
    };
    ranked(player().getPlayerId(), "Sora", 4, 45, false);
    for (int n = 1; n <= kRankedFriends; ++n)
        ranked("RF" + std::to_string(n), "Player " + std::to_string(n), n < 4 ? n : n * 120, 99 - 11 * n, n == 6);
    DojoInfo::getInstance()->setRankingList(rows);
    auto* ranking = DojoRankingDialog::create();
    ASSERT_NE(ranking, nullptr);
    currentMap()->openDialogOnTop(ranking, nullptr);
    ASSERT_EQ(waitNewDialog(nullptr), ranking) << "the dojo ranking opens";
    ASSERT_EQ(DojoRankingDialog::listedRows().size(), rows.size()) << "every ranked player";
    rankingFromTopToEnd("dojo ranking", ranking);
    const int read = expectRankingNumbersAmong("dojo ranking", "num_rank", places);
    EXPECT_GT(read, 0) << "the rows' places past the badges";
    expectOnlyKnownFaults();
}

// The craft event's ranking of the player's team over the map, the team and its counts as the
// craft answer would leave them: members with titles, amounts up to six digits, the own player
// among them. Read at the list's top and at its end.
TEST_F(FillCheckWalk, TheTeamRankingReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    server().getPlayerDatabase().player->userName = "Sora";
    CraftInfo* craft = CraftInfo::getInstance();
    const std::int64_t now = uirole::serverClock().getServerTime();
    craft->heldCraftEventOverride = CraftInfo::HeldCraftEvent { "cr_walk", now + 7 * 86400000LL, 0 };
    craft->teamId = 7;
    std::set<std::string> amounts, ranks;
    const auto member = [&](const std::string& id, const std::string& name, int rank, int amount) {
        auto record = std::make_unique<CraftTeamPlayerData>();
        record->setPlayerId(id);
        record->setUserName(name);
        record->setPictureId(1 + rank % 3);
        record->setTitleId(1);
        record->setMyQuroIdList({ 1 + rank % 3, 1 + (rank + 1) % 3 });
        craft->craftTeamPlayerMap[id] = std::move(record);
        craft->getOrAddCraftData(1).addCraftRankingData(id, rank, amount);
        amounts.insert(std::to_string(amount));
        ranks.insert(std::to_string(rank));
    };
    for (int n = 1; n <= kRankedFriends; ++n) {
        // The own row third: the list opens with it in sight at the list's top.
        member("RF" + std::to_string(n), "Player " + std::to_string(n), n < 3 ? n : n + 1, n == 1 ? 987654 : 50000 / n);
        if (n == 2)
            member(player().getPlayerId(), "Sora", 3, 24000);
    }
    auto* ranking = CraftCntRankingDialog::create(1);
    ASSERT_NE(ranking, nullptr);
    currentMap()->openDialogOnTop(ranking, nullptr);
    ASSERT_EQ(waitNewDialog(nullptr), ranking) << "the team ranking opens";
    rankingFromTopToEnd("team ranking", ranking);
    const int read = expectRankingNumbersAmong("team ranking", "num_set_right_num_6digit_1", amounts);
    EXPECT_GT(read, 0) << "the rows' amounts";
    expectOnlyKnownFaults();
}

// The friends standing at one stage of the map, as the map's friend icon opens them: each row
// with the friend's flag counts (great and rainbow flags shown or not) and a clover to send.
TEST_F(FillCheckWalk, TheFriendsAtAStageReadAsTheGameFillsThem)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    FriendInfo* friends = FriendInfo::getInstance();
    std::set<std::string> counts;
    for (int n = 1; n <= kRankedFriends; ++n) {
        std::unique_ptr<FriendData> record = rankedFriend(n);
        const int flags = n == 1 ? 1280 : 30 - 2 * n;
        const int great = n == 1 ? 640 : n % 3 == 0 ? 0 : 10 - n, rainbow = n == 1 ? 320 : n % 2 == 0 ? 0 : n;
        record->setStageId(3);
        record->setStageFlagCount(flags);
        record->setStageGreatFlagCount(great);
        record->setStageRainbowFlagCount(rainbow);
        if (n % 2 == 1)
            record->setTitleId(1);
        friends->friends()["RF" + std::to_string(n)] = std::move(record);
        for (int count : { flags, great, rainbow })
            if (count > 0)
                counts.insert(std::to_string(count));
    }
    engine::ValueMap args;
    args["stageId"] = engine::Value(3);
    BaseDialog* dialog = createFeatureDialog("FriendStageDialog", args);
    ASSERT_NE(dialog, nullptr);
    currentMap()->openDialogOnTop(dialog, nullptr);
    ASSERT_EQ(waitNewDialog(nullptr), dialog) << "the stage's friends open";
    rankingFromTopToEnd("friends at a stage", dialog);
    const int read = expectRankingNumbersAmong("friends at a stage", "num_set_right_num_4digit_", counts);
    EXPECT_GT(read, 0) << "the rows' flag counts";
    expectOnlyKnownFaults();
}

// The board, then the board game's lap ranking opened by the board's own button, with the board's
// state and the ranking answered as the event's server would (this server holds no board game):
// friends and the own player by their laps, read at the list's top and at its end.
TEST_F(FillCheckWalk, TheBoardGameRankingReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_TRUE(arriveWithBoardGameHeld());
    const std::string own = player().getPlayerId();
    // The friend list the answer brings holds the own player, named as a player this far has.
    auto friendRow = [](const std::string& id, const std::string& name) {
        return R"({"playerId":")" + id + R"(","userName":")" + name
            + R"(","pictureId":1,"titleId":0,"totalLoginDays":1,"stageId":1,"onBridgeFlag":0,"stageFlagCount":0,)"
              R"("stageGreatFlagCount":0,"stageRainbowFlagCount":0,"rank":1,"friendDate":0,"lastActiveDate":0})";
    };
    // Places follow the laps, as the server ranks them: the own player fourth.
    std::string ranks = R"({"playerId":")" + own + R"(","sugorokuLap":10,"rank":4})";
    std::string friendList = friendRow(own, "Sora");
    for (int n = 1; n <= kRankedFriends; ++n) {
        const std::string id = "RF" + std::to_string(n);
        friendList += "," + friendRow(id, "Player " + std::to_string(n));
        ranks += R"(,{"playerId":")" + id + R"(","sugorokuLap":)" + std::to_string(n < 4 ? 14 - n : 13 - n) + R"(,"rank":)"
            + std::to_string(n < 4 ? n : n + 1) + "}";
    }
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    answers.script("/eventSugoroku/getSugorokuInfo", boardtest::openAnswer(3, 6));
    answers.script("/eventSugoroku/getSugorokuLapRanking",
        R"({"sugorokuPointRankingList":[)" + ranks + R"(],"friendList":[)" + friendList + "]}");
    ASSERT_NE(enterBoardGame(), nullptr) << "the board takes touches";
    lookAtScene("board game");
    // The sample event has no picture of its own: the layout's blank stand-in for it stays unseen.
    for (const fillcheck::Item& e : readings["board game"].items)
        EXPECT_EQ(e.path.find("ui_dummy_sugoroku"), std::string::npos) << "a blank stand-in drawn at " << e.path;
    ASSERT_TRUE(tapPart("button_all_foot_eventrank_1", 10)) << "the board's lap ranking button";
    auto* ranking = activeOnTop<SugorokuRankingDialog>(900);
    ASSERT_NE(ranking, nullptr) << "the lap ranking opens";
    ASSERT_TRUE(runUntil([ranking] { return !ranking->getRows().empty(); }, 900)) << "the ranking's answer";
    frames.steps(30);
    EXPECT_EQ(ranking->getRows().size(), static_cast<std::size_t>(kRankedFriends + 1)) << "every ranked player";
    rankingFromTopToEnd("board game ranking", ranking);
    expectOnlyKnownFaults();
}

// Rows of the window's picture drawn (nearly) all black, each run of them "rows A to B", top row
// 0: where nothing is drawn the picture stays black. Rows of the picture's own rectangle only
// (view pixels, top left origin), so a letterbox's bars beside it are not counted.
std::vector<std::string> blackBands(const testsupport::Frame& frame, const engine::Rect& picture)
{
    std::vector<std::string> bands;
    const int left = static_cast<int>(std::ceil(picture.getMinX()));
    const int right = static_cast<int>(std::floor(picture.getMaxX()));
    const int top = static_cast<int>(std::ceil(picture.getMinY()));
    const int bottom = static_cast<int>(std::floor(picture.getMaxY()));
    int start = -1;
    auto close = [&](int y) {
        // A hairline between two pictures is no band.
        if (start >= 0 && y - start >= 6)
            bands.push_back("rows " + std::to_string(start) + " to " + std::to_string(y - 1));
        start = -1;
    };
    for (int y = top; y < bottom; ++y) {
        int black = 0;
        int seen = 0;
        for (int x = left; x < right; x += 5, ++seen) {
            const testsupport::Rgba c = frame.at(x, frame.height() - 1 - y);
            black += c.r < 12 && c.g < 12 && c.b < 12 ? 1 : 0;
        }
        if (seen > 0 && black * 10 >= seen * 9) {
            if (start < 0)
                start = y;
        } else {
            close(y);
        }
    }
    close(bottom);
    return bands;
}

// The board from its foot, where it comes up on the start, to its head and back, by a finger's
// drags: at each stop the squares pass beneath the fixed buttons and counters cleanly (nothing of
// the board drawn over or under them), and the window is drawn edge to edge, also after the
// window is resized.
TEST_F(FillCheckWalk, TheBoardScrollsBeneathItsFixedPartsFromEndToEnd)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_TRUE(arriveWithBoardGameHeld());
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    answers.script("/eventSugoroku/getSugorokuInfo", boardtest::openAnswer(3, 6));
    SugorokuIndoorMapWnd* board = enterBoardGame();
    ASSERT_NE(board, nullptr) << "the board takes touches";
    engine::extension::ScrollView* scroll = board->getBoardScrollView();
    ASSERT_NE(scroll, nullptr);
    const float head = scroll->getViewSize().height - scroll->getContentSize().height;
    ASSERT_LT(head, -100.0f) << "a board taller than its view";
    const auto offset = [scroll] { return scroll->getContentOffset().y; };
    const engine::Rect window(0, 0, 750, 1334);
    const auto lookAtBoard = [&](const std::string& screen) {
        lookAtScene(screen);
        for (const std::string& band : blackBands(frame(), window))
            ADD_FAILURE() << screen << ": nothing drawn across the window, " << band;
    };

    EXPECT_NEAR(offset(), 0.0f, 0.5f) << "on the start the board comes up at its foot";
    lookAtBoard("board game at the board's foot");
    // The finger goes down between the left column of squares and the treasure's button, which
    // would take the touch as a tap.
    int stops = 0;
    while (offset() > head + 0.5f && stops < 12) {
        dragAt(245, 560, 0, 110, 40);
        frames.steps(60);
        ++stops;
        lookAtBoard(offset() <= head + 0.5f ? std::string("board game at the board's head")
                                            : "board game scrolled " + std::to_string(stops));
    }
    EXPECT_NEAR(offset(), head, 0.5f) << "the drags reach the board's head";
    EXPECT_GE(stops, 4) << "points between the ends are read too";

    dragAt(245, 300, 0, -900, 12);
    frames.steps(60);
    EXPECT_NEAR(offset(), 0.0f, 0.5f) << "one long drag back to the foot";
    lookAtBoard("board game back at the board's foot");

    // A wider window shows the same picture letterboxed between black bars.
    engine::GLView* view = director->getOpenGLView();
    const engine::Size before = view->getFrameSize();
    view->resizeFrame(before.width, before.height * 0.75f);
    frames.steps(2);
    const float scale = before.height * 0.75f / 1334.0f;
    const engine::Rect picture((before.width - 750 * scale) / 2, before.height * 0.25f, 750 * scale, 1334 * scale);
    shot("board game in a wider window");
    for (const std::string& band : blackBands(frame(), picture))
        ADD_FAILURE() << "in a wider window: nothing drawn across the picture, " << band;
    view->resizeFrame(before.width, before.height);
    frames.steps(2);
    expectOnlyKnownFaults();
}

// The sample event gathers points (its point kind beside its map) and boosts the points its
// characters 1 to 3 gather, as an event's master data holds them; put in the server's master
// document of the client's language before the client asks for it.
bool holdBoostedPoints(InsideServer& server, const std::string& eventId, std::string& error)
{
    if (const auto* session = ClientState::sessionHost())
        (void)server.reloadMasterData(session->getLangId());
    rapidjson::Document document;
    document.CopyFrom(*server.getMasterData().getMasterDocument(), document.GetAllocator());
    if (!document.IsObject() || !document.HasMember("masterData") || !document["masterData"].IsObject()
        || !document["masterData"].HasMember("MastEventDetail")) {
        error = "the server holds no master document with event details";
        return false;
    }
    rapidjson::Document extra;
    extra.Parse((R"({"detail":{"eventId":")" + eventId
        + R"(","eventSubId":2,"subName":"","type":4,"termCondition":""},"boosts":[)"
          R"({"eventId":")" + eventId + R"(","quroId":1,"boostRate":150,"dispOrder":1,"nextBoostFlg":0,"boostAgainFlg":0},)"
          R"({"eventId":")" + eventId + R"(","quroId":2,"boostRate":200,"dispOrder":2,"nextBoostFlg":0,"boostAgainFlg":0},)"
          R"({"eventId":")" + eventId + R"(","quroId":3,"boostRate":120,"dispOrder":3,"nextBoostFlg":0,"boostAgainFlg":0}]})")
                    .c_str());
    auto& allocator = document.GetAllocator();
    rapidjson::Value& master = document["masterData"];
    master["MastEventDetail"].PushBack(rapidjson::Value(extra["detail"], allocator), allocator);
    master.RemoveMember("MastEventAreaBoostQuro");
    master.AddMember("MastEventAreaBoostQuro", rapidjson::Value(extra["boosts"], allocator), allocator);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    if (!server.loadMasterDataFromString(text.GetString())) {
        error = "the server refused the master document";
        return false;
    }
    return true;
}

// An event stage whose points and characters the event boosts, played from its button on the
// event's map: its dialog with the team's character's boost and the stage's point boost, and after
// the play the result with the points gathered, each read as drawn. This server sends no stage's point
// boost (its event list carries none): the event's entry gets it as an answer would bring it.
TEST_F(FillCheckWalk, ABoostedEventStageReadsFromItsDialogToItsResult)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string event = "ev001";
    constexpr int kStage = 5101;
    launch();
    std::string error;
    ASSERT_TRUE(holdBoostedPoints(server(), event, error)) << error;
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    frames.steps(60);
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);
    // The boosted characters make the team, in their order, as far as it has seats.
    for (const auto& owned : server().getPlayerDatabase().playerQuroList)
        owned->myQuroIndex = owned->quroId <= 3 ? owned->quroId - 1 : -1;
    ASSERT_TRUE(server().debugClearStages(13, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapPart("button_event_event_dummy_1", 10)) << "the event's button on the map";
    ASSERT_TRUE(runUntilInRealTime([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500))
        << "the event map";
    closeDownTo(nullptr);
    frames.steps(60);
    EventInfo* events = EventInfo::getInstance();
    const EventData* points = events->getEventDataByType(event, 4);
    ASSERT_NE(points, nullptr) << "the event's point kind in the event list";
    EventData::Details details = points->getDetails();
    details.extInfos = { { kStage, 2 } };
    events->addEventData(event, points->getEventSubId(), 4, points->getStartDate(), points->getEndDate(),
        points->getPoint(), details);
    ASSERT_TRUE(tapPart("button_stage_1", 10)) << "the event stage's button";
    BaseDialog* dialog = waitNewDialog(nullptr);
    ASSERT_NE(dialog, nullptr) << "the event stage's dialog";
    const std::string screen = "boosted event stage: stage dialog";
    look(screen, dialog);
    // The boosts the dialog shows: the deck character's and the stage's points'.
    std::set<std::string> badges;
    for (const fillcheck::Item& item : readings[screen].items)
        for (const char* part : { "badge_score_1_150", "badge_event_boost/" })
            if (item.path.find(part) != std::string::npos)
                badges.insert(part);
    EXPECT_EQ(badges.size(), 2u) << "the dialog shows every boost";
    // The point boost stands clear of the close button, which it covered at the frame's corner.
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY()
            || b.getMaxY() <= a.getMinY();
    };
    int closes = 0;
    for (const fillcheck::Item& close : readings[screen].items) {
        if (close.type != fillcheck::Item::Button || close.path.find("close") == std::string::npos)
            continue;
        ++closes;
        for (const fillcheck::Item& badge : readings[screen].items) {
            if (badge.path.rfind("badge_event_boost/", 0) == 0) {
                EXPECT_TRUE(apart(badge.box, close.box)) << badge.path << " over " << close.path;
            }
        }
    }
    EXPECT_GT(closes, 0) << "the dialog's close button";
    const std::string play = shownPlayButton();
    ASSERT_TRUE(!play.empty() && tapPart(play, 10)) << "the dialog's play button";
    ASSERT_TRUE(runUntilInRealTime([this] { return boardWaits(); }, 3000)) << "the play takes touches";
    // The event's board turns by a button under its flag, not by itself as the first map's do.
    frames.steps(30);
    lookAtScene("boosted event stage: play");
    for (int turn = 0; turn < 120 && boardWaits(); ++turn)
        if (!clearLargestGroup())
            break;
    auto* result = activeOnTop<ResultDialog>(3000, true);
    ASSERT_NE(result, nullptr) << "the stage's result";
    EXPECT_EQ(result->getAnimationName(), "anm_dlg_result_event") << "the result of a stage that gathers points";
    ASSERT_TRUE(resultComesToRest(result)) << "the result's character comes to rest";
    frames.steps(60);
    look("boosted event stage: result", result);
    expectOnlyKnownFaults();
}

// A stage's dialog lists the friends who played it, each with a clover to send: the rows as the
// stage's ranking answer and the friend list would leave them (this server keeps no friends),
// read as drawn.
TEST_F(FillCheckWalk, AStageDialogListsTheFriendsWhoPlayedIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!arrivePastStage9())
        return;
    server().getPlayerDatabase().player->userName = "Sora";
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    ASSERT_TRUE(tapPart("button_stage_10", 10)) << "the stage's button on the map";
    BaseDialog* dialog = waitNewDialog(nullptr);
    ASSERT_NE(dialog, nullptr) << "the stage's dialog";
    ASSERT_TRUE(runUntil(
        [&answers] {
            const auto& asked = answers.asked();
            return std::find(asked.begin(), asked.end(), "/ranking/stageScoreRanking") != asked.end();
        },
        5000))
        << "the stage's ranking is asked for";
    frames.steps(10);
    FriendInfo* friends = FriendInfo::getInstance();
    StageInfo* stage = StageInfo::getInstance();
    stage->clearRankingList();
    // Scores of eight digits and, at the list's end, of seven: each must be drawn whole.
    std::set<std::string> scores, ranks;
    const auto grouped = [](int value) {
        std::string digits = std::to_string(value);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
        return digits;
    };
    for (int n = 1; n <= kRankedFriends; ++n) {
        friends->friends()["RF" + std::to_string(n)] = rankedFriend(n);
        const int score = 30000000 - 3000000 * n + 123456;
        stage->addScoreRankData("RF" + std::to_string(n), score, n < 4 ? n : n + 1);
        scores.insert(grouped(score));
        ranks.insert(std::to_string(n < 4 ? n : n + 1));
        if (n == 3) {
            stage->addScoreRankData(player().getPlayerId(), 19876543, 4);
            scores.insert(grouped(19876543));
            ranks.insert("4");
        }
    }
    // The friend list carries the player too, under the nickname the server holds.
    if (friends->getMyPlayerData() == nullptr) {
        auto self = std::make_unique<FriendData>();
        self->setPlayerId(player().getPlayerId());
        friends->friends()[player().getPlayerId()] = std::move(self);
    }
    friends->getMyPlayerData()->setUserName("Sora");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
    frames.steps(30);
    ASSERT_EQ(top(), dialog) << "the stage's dialog stays";
    const std::string screen = "stage dialog with friends";
    look(screen, dialog);
    int clovers = 0;
    for (const fillcheck::Item& item : readings[screen].items)
        if (item.type == fillcheck::Item::Button && item.button.find("button_all_clover_send_1") != std::string::npos)
            ++clovers;
    EXPECT_GT(clovers, 0) << "a friend's row with its clover button in sight";
    // The rows in sight draw their records' scores and places, every digit of them.
    int scoresRead = 0;
    for (const fillcheck::Item& item : readings[screen].items) {
        if (item.type != fillcheck::Item::Number)
            continue;
        if (item.path.find("num_set_right_num_ranking_scor_1") != std::string::npos) {
            ++scoresRead;
            EXPECT_EQ(scores.count(item.text), 1u) << item.path << " draws " << item.text;
        } else if (item.path.find("num_set_center_num_rank_1") != std::string::npos) {
            EXPECT_EQ(ranks.count(item.text), 1u) << item.path << " draws " << item.text;
        }
    }
    EXPECT_GE(scoresRead, 2) << "the scores of the rows in sight";
    EXPECT_TRUE(closeDownTo(nullptr)) << "the stage's dialog closed by touch";
    expectOnlyKnownFaults();
}


// The book's cards stand side by side with no line between them: each card's tags ("In team" at
// its left, "New" at its right) keep off its sides, so that one card's "New" and the next card's
// "In team" stand further apart than any card's own two, and each tag reads as its own card's
// (not "New | In team | New" in one run over two cards), clear of every other part.
TEST_F(FillCheckWalk, EachBookCardsTagsReadAsThatCardsOwn)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);
    // The second card's character in the team: the first card's "New" beside the second's "In team".
    for (const auto& owned : server().getPlayerDatabase().playerQuroList)
        owned->myQuroIndex = owned->quroId == 2 ? 0 : -1;
    ASSERT_TRUE(server().debugClearStages(7, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    const std::string screen = "collection: the book's tags";
    ASSERT_NE(openWindow<QuroListWnd>(screen, "button_all_foot_quro_1"), nullptr) << unreached.back();
    // Each tag's plate as drawn, with its card (its path up to the card's place).
    struct Tag {
        std::string card, path;
        engine::Rect box;
    };
    std::vector<Tag> tags;
    const std::string place = "set_quro_set_quro_";
    for (const fillcheck::Item& item : readings[screen].items)
        for (const std::string tag : { "/ui_badge_attendant/plate", "/ui_badge_new_2/plate" })
            if (item.path.size() > tag.size() && item.path.compare(item.path.size() - tag.size(), tag.size(), tag) == 0
                && item.path.find(place) != std::string::npos)
                tags.push_back({ item.path.substr(0, item.path.find('/', item.path.find(place))), item.path, item.box });
    const auto sameRow = [](const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY())
            > std::min(a.size.height, b.size.height) / 2;
    };
    const auto across = [](const engine::Rect& a, const engine::Rect& b) {
        return std::max(b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX());
    };
    float own = 0; // the most room between one card's two tags
    int cardsWithBoth = 0;
    for (std::size_t i = 0; i < tags.size(); ++i)
        for (std::size_t j = i + 1; j < tags.size(); ++j)
            if (tags[i].card == tags[j].card && sameRow(tags[i].box, tags[j].box)) {
                own = std::max(own, across(tags[i].box, tags[j].box));
                ++cardsWithBoth;
            }
    ASSERT_GT(cardsWithBoth, 0) << "a card in the team and new: both its tags";
    int neighbours = 0;
    for (std::size_t i = 0; i < tags.size(); ++i)
        for (std::size_t j = i + 1; j < tags.size(); ++j) {
            if (tags[i].card == tags[j].card || !sameRow(tags[i].box, tags[j].box))
                continue;
            ++neighbours;
            const float room = across(tags[i].box, tags[j].box);
            // Design units: 12 are 6 pixels of the default window.
            EXPECT_GE(room, std::max(12.0f, 3 * own))
                << tags[i].path << " and " << tags[j].path << " run together over two cards (" << room
                << " apart, a card's own two " << own << ")";
        }
    EXPECT_GT(neighbours, 0) << "two cards side by side, each with a tag";
    for (const std::string& f : found)
        if (f.rfind(screen, 0) == 0)
            EXPECT_TRUE(f.find("ui_badge_attendant") == std::string::npos && f.find("ui_badge_new_2") == std::string::npos)
                << f;
}

} // namespace fillwalk
