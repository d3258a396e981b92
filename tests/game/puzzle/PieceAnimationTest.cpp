// The board objects' animated operations: the chains of continuations must complete though
// every animation is missing.
#include "SteppedBoard.h"

#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"

#include <memory>

namespace {

// Adds nothing to its base. Time passes in frames(n), where a frame is a sixtieth of a second, so
// callbacks can be pinned down to a frame or two.
class PieceAnimationTest : public SteppedBoardTest { };

} // namespace

TEST_F(PieceAnimationTest, MissingAnimationsEndAfterThirtyFramesAndPopUpResetsItsDelay)
{
    Quro* piece = quroAt(at(2, 2));
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->getBodyPlayer(), nullptr);
    int done = 0;
    // The 3 passed here does not lengthen the wait: the callback comes after frame 29 and by frame
    // 31, while three frames of delay before the thirty would end later.
    piece->popUp([&] { ++done; }, 3);
    EXPECT_EQ(piece->getCurrentAnimeType(), 2);
    EXPECT_TRUE(piece->isActing());
    frames(29);
    EXPECT_EQ(done, 0);
    // Two frames rather than one, because the first frame of an action only starts its clock; the
    // steps of 31 in later tests allow for the same extra frame.
    frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(piece->isActing());
    // The completion ran after the rest pose.
    EXPECT_EQ(piece->getCurrentAnimeType(), 0);
    // Runs well past the end to show that the callback is not repeated.
    frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(PieceAnimationTest, KindOneHundredOnePlaysNothingAndAMissingNameStillSetsPartCells)
{
    AnimatedPiece* plate = AnimatedPiece::create(101);
    ASSERT_NE(plate, nullptr);
    // Drops what creation recorded, so that the check below sees just this call.
    plate->names.clear();
    plate->playQuroAnime(11, 1, 0, -1);
    EXPECT_TRUE(plate->names.empty());
    EXPECT_EQ(plate->getCurrentAnimeType(), 0);

    AnimatedPiece* piece = AnimatedPiece::create(301);
    piece->partCells.clear();
    piece->playQuroAnime(16, 1, 0, -1);
    // The type moves to 16 and the part cells are set even though no animation is found; kind 101
    // above ignores the request and stays at 0.
    EXPECT_EQ(piece->getCurrentAnimeType(), 16);
    EXPECT_EQ(piece->partCells, std::vector<int>({ 16 }));
}

TEST_F(PieceAnimationTest, DepthFollowsBodyShadowAndKind)
{
    // bodyY 100 throughout; columns: kind, shadow, base, piece z, shadow z (-1 without shadow).
    struct Case {
        GimmickId kind;
        bool shadow;
        int base;
        int pieceZ;
        int shadowZ;
    };
    // Kind 1 gets base minus body y: 10000 - 100 = 9900. Kind 301 stays at 9890 for both bases,
    // while its shadow follows the base: 15000 - 100 + 10 = 14910. Kind 151 lies 11 above the
    // plain depth, at 9911.
    const Case cases[]
        = { { 301, true, 15000, 9890, 14910 }, { 301, true, 10000, 9890, 9910 }, { 151, false, 10000, 9911, -1 },
              { 3301, false, 10000, 9890, -1 }, { 1, false, 10000, 9900, -1 }, { 1, false, 30000, 29900, -1 } };
    for (const Case& c : cases) {
        AnimatedPiece* piece = AnimatedPiece::create(c.kind, c.shadow);
        piece->addToBoard(matrix);
        // Placed before the depth is asked for, because the body's y enters the result.
        piece->placeBody(engine::Vec2(0.0f, 100.0f));
        piece->changeLocalZOrder(c.base);
        EXPECT_EQ(piece->getLocalZOrder(), c.pieceZ) << c.kind << " " << c.base;
        if (c.shadowZ >= 0) {
            ASSERT_NE(piece->getShadowPlayer(), nullptr);
            EXPECT_EQ(piece->getShadowPlayer()->getLocalZOrder(), c.shadowZ);
            EXPECT_EQ(piece->getShadowPlayer()->getParent(), matrix);
        }
        anim::Player* shadow = piece->getShadowPlayer();
        // Removal drops the board's reference to the shadow; holding one here keeps the object
        // valid for the parent check.
        if (shadow)
            shadow->retain();
        piece->removeFromBoard();
        if (shadow) {
            EXPECT_EQ(shadow->getParent(), nullptr) << "the shadow leaves the board with its piece";
            shadow->release();
        }
    }
}

TEST_F(PieceAnimationTest, MovesCompleteOnTheirCellAndWaitForAReservedWaypoint)
{
    Quro* piece = quroAt(at(3, 3));
    // Puts the body on its cell, so the move has no distance to cover and calls back before any
    // frame runs.
    piece->resetPosition();
    int done = 0;
    piece->move(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 1) << "a piece already on its cell completes at once";

    // A fill-in starts ten cells beyond the cell along the fall link and arrives in 0.4 s steps.
    piece->fillIn(
        nullptr, [&] { ++done; }, 5);
    // Ten cells along the right index: 3 + 10 = 13.
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(3, 13));
    frames(5);
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(3, 13)) << "waits its delay first";
    frames(40);
    // The counter is shared with the move above, so 2 means one completion for each call.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(3, 3));
    EXPECT_EQ(at(3, 3)->getIncomingPiece(), nullptr);
}

TEST_F(PieceAnimationTest, ShootOutEndsAtTheFirstFrameReachingItsEndAndLeavesTheBoardOnBossDelete)
{
    // Declared before the shot, as the sound is played inside the call and checked before a frame
    // has passed.
    RecordingSounds sounds;
    Quro* piece = quroAt(at(2, 2));
    piece->resetPosition();
    int done = 0;
    piece->shootOut([&] { ++done; });
    EXPECT_TRUE(piece->isFlying());
    ASSERT_EQ(sounds.channelled.size(), 1u);
    EXPECT_EQ(sounds.channelled[0].seId, 21);
    EXPECT_FALSE(sounds.channelled[0].replace);
    frames(40); // 0.6667 s
    EXPECT_EQ(done, 0);
    // The shrinking is still under way at frame 40; one frame later the scale and rotation are
    // back at their resting values.
    EXPECT_LT(piece->getBodyPlayer()->getScaleX(), 0.72f);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(piece->isFlying());
    EXPECT_FLOAT_EQ(piece->getBodyPlayer()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(piece->getBodyPlayer()->getRotation(), 0.0f);

    // A crushed piece leaves its cell, its reservation and the board.
    Quro* crushed = quroAt(at(4, 4));
    crushed->reserveCell(at(5, 5));
    // The piece leaves the board during this test, so a reference is held until its parent has
    // been read.
    crushed->retain();
    crushed->playBossDelete();
    // Slot and reservation are given up inside the call, so other pieces may claim both cells
    // while the crushed piece is still in flight.
    EXPECT_EQ(at(4, 4)->getQuro(), nullptr);
    EXPECT_EQ(at(5, 5)->getIncomingPiece(), nullptr);
    frames(41);
    EXPECT_EQ(crushed->getParent(), nullptr);
    crushed->release();
}

TEST_F(PieceAnimationTest, DeleteSoundsByKindAndPlace)
{
    struct Case {
        GimmickId kind;
        int delay;
        int interval;
        int se;
        bool replace;
        bool plain;
    };
    // For kind 1 the place is delay / interval. Places 0 to 7 count up from 11, so 21 / 3 = 7
    // gives 18; places 8 to 10 give 79 to 81, so 30 / 3 = 10 gives 81. Place 11 (33 / 3) and the
    // negative place both give 82 with replace set. An interval of 0 gives 11, as for the first
    // place.
    const Case cases[] = { { 1, 0, 3, 11, false, false }, { 1, 21, 3, 18, false, false },
        { 1, 24, 3, 79, false, false }, { 1, 30, 3, 81, false, false }, { 1, 33, 3, 82, true, false },
        { 1, 30, 0, 11, false, false }, { 1, -3, 3, 82, true, false }, { 1101, 0, 3, 138, true, false },
        { 2301, 0, 3, 138, true, false }, { 10001, 0, 3, 67, true, false }, { 10003, 0, 3, 66, true, false },
        { 30008, 0, 3, 68, true, false }, { 30006, 0, 3, 19, false, true }, { 99999, 0, 3, 86, false, true },
        { 301, 0, 3, 0, false, false }, { 30004, 0, 3, 0, false, false } };
    for (const Case& c : cases) {
        const QuroBase::DeleteSound s = QuroBase::getDeleteSound(c.kind, c.delay, c.interval);
        EXPECT_EQ(s.seId, c.se) << c.kind << " " << c.delay << " " << c.interval;
        EXPECT_EQ(s.replace, c.replace) << c.kind;
        EXPECT_EQ(s.plain, c.plain) << c.kind;
    }

    // The sound is counted on the board, so it plays though the piece is gone by then.
    RecordingSounds sounds;
    Quro* piece = quroAt(at(2, 2));
    piece->playDeleteSE(6, 3);
    piece->removeFromBoard();
    frames(5);
    EXPECT_TRUE(sounds.channelled.empty());
    // Eight frames in all cover the delay of 6; the sound is then place 6 / 3 = 2, which is 11 + 2
    // = 13.
    frames(3);
    ASSERT_EQ(sounds.channelled.size(), 1u);
    EXPECT_EQ(sounds.channelled[0].seId, 13);
    EXPECT_EQ(sounds.channelled[0].channel, 13);
}

TEST_F(PieceAnimationTest, DeletionCompletesOnceLeavesTheBoardAndReleasesItsReservation)
{
    Quro* piece = quroAt(at(2, 2));
    piece->reserveCell(at(3, 3));
    // Deletion takes the piece off the board, so the checks after it need a reference of their
    // own.
    piece->retain();
    int done = 0;
    piece->deleteFromCell([&] { ++done; }, 3, false, 3);
    EXPECT_EQ(at(2, 2)->getQuro(), piece) << "the slot empties at the end, not before";
    // Enough for the delay of 3 and the thirty frames of a missing animation, with a few to spare.
    frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(at(2, 2)->getQuro(), nullptr);
    EXPECT_EQ(at(3, 3)->getIncomingPiece(), nullptr);
    // The raised depth is still readable after removal because nothing lowers it again at the end
    // of a deletion.
    EXPECT_EQ(piece->getLocalZOrder(), piece->getLocalZOrderFor(15000)) << "raised while deleting";
    piece->release();
}

TEST_F(PieceAnimationTest, ChangesKeepTheRaisedDepthOnlyTowardsBigSuperKinds)
{
    struct Case {
        GimmickId to;
        bool restPose;
    };
    // 30005 is the case that ends without the rest pose and keeps base 15000; 30004 and 10001 go
    // back to type 0 and base 10000.
    for (const Case c : { Case { 30005, false }, Case { 30004, true }, Case { 10001, true } }) {
        Quro* piece = quroAt(at(2, 2));
        piece->resetPosition();
        frames(1); // the first frame settles the depth on the body's place
        int done = 0;
        piece->changeQuro([&] { ++done; }, c.to);
        EXPECT_EQ(piece->getLocalZOrder(), piece->getLocalZOrderFor(15000));
        // Each half stands in for a missing animation of thirty frames, so the change start and
        // the change end are stepped separately.
        frames(31);
        EXPECT_EQ(piece->getCurrentAnimeType(), 19) << "the change end follows the change start";
        frames(31);
        EXPECT_EQ(done, 1) << c.to;
        EXPECT_EQ(piece->getGimmickId(), c.to);
        EXPECT_EQ(piece->getCurrentAnimeType() == 0, c.restPose) << c.to;
        const int base = c.restPose ? 10000 : 15000;
        // Compared through the piece's own depth formula, since the depth also depends on the
        // kind, which has just changed, and on the body's place.
        EXPECT_EQ(piece->getLocalZOrder(), piece->getLocalZOrderFor(base)) << c.to;
        // Empties the cell before the next round asks for a piece there.
        piece->removeFromBoard();
    }
}

TEST_F(PieceAnimationTest, TurnAroundRunsBothHalvesAndFollowsTheDirection)
{
    Quro* piece = quroAt(at(2, 2));
    // Must be set before the turn: the facing is already changed when turnAround returns, before
    // any frame runs.
    direction.direction = 1;
    int done = 0;
    piece->turnAround([&] { ++done; });
    EXPECT_FALSE(piece->isFacingRight());
    EXPECT_EQ(piece->getCurrentAnimeType(), 12);
    // Thirty frames for a half plus a few spare, yet too few to finish the second half as well.
    frames(35);
    EXPECT_EQ(piece->getCurrentAnimeType(), 13);
    EXPECT_FALSE(piece->isActing()) << "the second half runs with the acting flag off";
    frames(35);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(piece->isActing());
}

TEST_F(PieceAnimationTest, SkillCallbacksFireOnceAndAPendingOneIsReplaced)
{
    Quro* piece = quroAt(at(2, 2));
    int first = 0;
    int second = 0;
    piece->playActiveSkillAnime(
        7, 0, [&] { ++first; }, 0, 0);
    EXPECT_EQ(first, 1) << "a type without a choreography completes at once";
    EXPECT_FALSE(piece->isActing());

    piece->playActiveSkillAnime(
        501, 0, [&] { ++first; }, 0, 0);
    // Started while the first is still pending: the new callback takes the old one's place, so
    // code that waits for the first would wait for good.
    piece->playActiveSkillAnime(
        501, 0, [&] { ++second; }, 0, 0);
    EXPECT_TRUE(piece->isActing());
    frames(31);
    EXPECT_EQ(first, 1) << "the replaced callback never runs";
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(piece->isActing());
}

TEST_F(PieceAnimationTest, ReleaseFromADoughnutSoundsOnlyOnATurnedBoard)
{
    for (int turn : { 0, 1 }) {
        // A new recorder for each round, so the count of the turned board does not include sounds
        // of the round before.
        RecordingSounds sounds;
        direction.direction = turn;
        Quro* piece = quroAt(at(2, 2));
        int done = 0;
        piece->playReleaseDounut([&] { ++done; }, 2);
        frames(1);
        EXPECT_EQ(piece->getCurrentAnimeType(), 0) << "waits its delay";
        frames(2); // an action's first frame only starts its clock
        EXPECT_EQ(piece->getCurrentAnimeType(), 61);
        EXPECT_EQ(sounds.channelled.size(), turn == 0 ? 0u : 1u);
        frames(31);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(piece->isActing());
        piece->removeFromBoard();
    }
}

TEST_F(PieceAnimationTest, SodaPassMovesTheSlotToThePartnerAndRunsTheHandlerOnce)
{
    RecordingSounds sounds;
    QuroCell* soda = at(2, 2);
    QuroCell* partner = at(5, 5);
    // The link is set on the entrance alone; the pass below needs no link back from the partner.
    soda->setSodaPartner(partner);
    Quro* piece = quroAt(soda);
    int done = 0;
    piece->playSodaInOut(soda, [&] { ++done; });
    // The slot changes hands inside the call, before any animation has run. The body is checked at
    // the partner's place later, after the first half, so for a time the board and the picture may
    // disagree.
    EXPECT_EQ(soda->getQuro(), nullptr);
    EXPECT_EQ(partner->getQuro(), piece);
    EXPECT_EQ(piece->getCell(), partner);
    frames(31);
    EXPECT_EQ(piece->getCurrentAnimeType(), 60);
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(5, 5));
    frames(31);
    EXPECT_EQ(done, 1);
    // Runs on past the end to catch a second call of the handler.
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sounds.channelled.size(), 2u);
}

TEST_F(PieceAnimationTest, RouteWarpsThroughItsSodaThenMovesOnToItsCell)
{
    RecordingSounds sounds;
    QuroCell* target = at(2, 2);
    QuroCell* soda = at(2, 4);
    QuroCell* partner = at(2, 3);
    soda->setSodaPartner(partner);
    // The route lives in the shared registry under the target cell and has to be there before move
    // reads it.
    getMovingPieceRegistry().setRoute(target, { soda });
    Quro* piece = quroAt(target);
    // With the body already on the soda there is no way to travel first, so the warp starts within
    // the move call and type 59 can be checked at once.
    piece->placeBody(getPositionFromIndex(soda->getIndex()));
    int done = 0;
    piece->move(nullptr, [&] { ++done; });
    EXPECT_EQ(piece->getCurrentAnimeType(), 59);
    // The reservation travels with the piece: the soda while warping in, the partner after the
    // jump, and neither once it has arrived.
    EXPECT_EQ(soda->getIncomingPiece(), piece);
    frames(31);
    EXPECT_EQ(piece->getCurrentAnimeType(), 60);
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(partner->getIndex()));
    EXPECT_EQ(partner->getIncomingPiece(), piece) << "the warp reserves the partner";
    EXPECT_EQ(soda->getIncomingPiece(), nullptr);
    frames(31);
    EXPECT_FALSE(getMovingPieceRegistry().hasRoute(target)) << "the passed soda leaves the route";
    // Time for the last step, from the partner at (2, 3) to the target at (2, 2).
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(piece->getBodyPosition(), getPositionFromIndex(target->getIndex()));
    EXPECT_EQ(partner->getIncomingPiece(), nullptr);
    ASSERT_EQ(sounds.channelled.size(), 1u) << "warp in; the warp out plays no sound of its own";
    EXPECT_EQ(sounds.channelled[0].seId, 105);
    EXPECT_TRUE(sounds.channelled[0].replace);
}

TEST_F(PieceAnimationTest, SpringOutShowsThePieceAfterATenthThenSettles)
{
    RecordingSounds sounds;
    Quro* piece = quroAt(at(3, 3));
    int done = 0;
    piece->springOut(nullptr, [&] { ++done; });
    EXPECT_FALSE(piece->getBodyPlayer()->isVisible());
    EXPECT_TRUE(piece->isActing());
    // A tenth of a second is 6 frames, so the body is still hidden at frame 4 and shown by frame
    // 8.
    frames(4);
    EXPECT_FALSE(piece->getBodyPlayer()->isVisible());
    frames(4);
    EXPECT_TRUE(piece->getBodyPlayer()->isVisible());
    EXPECT_EQ(piece->getCurrentAnimeType(), 60);
    ASSERT_EQ(sounds.channelled.size(), 1u);
    EXPECT_EQ(sounds.channelled[0].seId, 105);
    // No travel follows the animation, so its thirty frames are all that is left before the
    // callback.
    frames(31);
    EXPECT_EQ(done, 1) << "the piece already stands on its cell";
    EXPECT_FALSE(piece->isActing());
}

TEST_F(PieceAnimationTest, AFooterCharacterPlaysItsTeamPlaceAndLiftsItsButtonByIt)
{
    ClientState state;
    // Declared after the state, so it is destroyed first and the registration ends while the state
    // still exists.
    ScopedClientState registered(&state);
    state.adoptPlayerData(std::make_unique<PlayerData>());
    // The team as the player's record holds it: three places, one owned character left out.
    PlayerData* player = state.getPlayerData();
    // The fourth argument is the team place, counted from 0, with -1 for none. The records are
    // entered out of team order, so a lookup by position in the record would give the wrong place.
    player->setPlayerQuro(7, 1, 1, 2, false, 0, 0);
    player->setPlayerQuro(5, 1, 1, 0, false, 0, 0);
    player->setPlayerQuro(9, 1, 1, 1, false, 0, 0);
    player->setPlayerQuro(4, 1, 1, -1, false, 0, 0);
    // Columns: character, its wait and glow animations, how far its button stands above its body.
    struct Case {
        int quroId;
        const char* wait;
        const char* glow;
        float lift;
    };
    // The animation number is the place plus one, and the lift grows by 84 a place: 35, 35 + 84 =
    // 119, 35 + 168 = 203.
    const Case cases[] = {
        { 5, "ch_footer/ch_footer_wait_1", "ch_footer/ch_footer_glow_1", 35.0f },
        { 9, "ch_footer/ch_footer_wait_2", "ch_footer/ch_footer_glow_2", 119.0f },
        { 7, "ch_footer/ch_footer_wait_3", "ch_footer/ch_footer_glow_3", 203.0f },
        // Not in the team, or not owned: the first place's.
        { 4, "ch_footer/ch_footer_wait_1", "ch_footer/ch_footer_glow_1", 35.0f },
        { 3, "ch_footer/ch_footer_wait_1", "ch_footer/ch_footer_glow_1", 35.0f },
    };
    for (const Case& c : cases) {
        Quro* piece = Quro::create(c.quroId);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->getButtonPlayer(), nullptr);
        piece->setupAnime(46, true, nullptr);
        EXPECT_EQ(piece->getCurrentAnimeName(), c.wait) << c.quroId;
        // Measured against the body, so the check does not depend on where the piece stands.
        EXPECT_EQ(piece->getButtonPlayer()->getPosition().y - piece->getBodyPosition().y, c.lift) << c.quroId;
        // Type 47 selects the glow on the same piece, and the lift must come out the same as for
        // the wait.
        piece->setupAnime(47, false, nullptr);
        EXPECT_EQ(piece->getCurrentAnimeName(), c.glow) << c.quroId;
        EXPECT_EQ(piece->getButtonPlayer()->getPosition().y - piece->getBodyPosition().y, c.lift) << c.quroId;
    }
}
