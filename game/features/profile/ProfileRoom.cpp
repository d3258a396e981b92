/*
 * Puts a player's room into a layout, the frame first, then its picture or its seated characters.
 * Both setters get the frame from roomFrame, so either can be called without the other. Where the
 * layout has no room, or the UI manager is missing, they leave it as it is.
 */
#include "game/features/profile/ProfileRoom.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTextureCache.h"
#include "game/api/QuroInfo.h"
#include "game/puzzle/Quro.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace profile {

namespace {

engine::Texture2D* roomTexture(int32_t roomQuroId)
{
    // Room 12 gives "room/ro_0012.png"; the buffer also holds the longest int with its sign.
    char name[32];
    std::snprintf(name, sizeof name, "room/ro_%04d.png", static_cast<int>(roomQuroId));
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    return cache != nullptr ? cache->addImage(name) : nullptr;
}

} // namespace

anim::Player* roomFrame(anim::Player* holder, int32_t roomQuroId)
{
    UIManager* ui = UIManager::getInstance();
    // The first frame's part stands for the whole set: a layout without it has no room to choose
    // from.
    if (holder == nullptr || ui == nullptr || holder->getPart("otomoset_ro_1") == nullptr)
        return nullptr;
    return ui->setOtomoSetIcons(holder, roomQuroId);
}

void setRoom(anim::Player* holder, int32_t roomQuroId)
{
    anim::Player* frame = roomFrame(holder, roomQuroId);
    if (frame == nullptr)
        return;
    engine::Texture2D* picture = roomTexture(roomQuroId);
    // Room 0 is the fallback itself, so it is not tried a second time.
    if (picture == nullptr && roomQuroId != 0)
        picture = roomTexture(0);
    if (picture == nullptr)
        return;
    frame->replaceCellMapTextureAll("ui_dummy_ro", picture);
    frame->update(0);
}

void setRoomQuros(anim::Player* holder, int32_t roomQuroId, const std::vector<int32_t>& quroIds)
{
    anim::Player* frame = roomFrame(holder, roomQuroId);
    const UIManager* ui = UIManager::getInstance();
    if (frame == nullptr || ui == nullptr)
        return;
    const QuroInfo* quros = QuroInfo::getInstance();
    // Kinds count from 1 and the pose rows from 0; a display type below 1, or no QuroInfo, uses
    // kind 1 and so row 0.
    const int kind = quros != nullptr ? std::max(1, static_cast<int>(quros->getDisplayType(roomQuroId))) : 1;
    int poses[3] = { 0, 0, 0 };
    ui->getRowColors(kind - 1, poses[0], poses[1], poses[2]);
    for (std::size_t i = 0; i < quroIds.size() && i < 3; ++i) {
        const std::string seat = "scale_" + std::to_string(i + 1);
        // A missing seat drops its own character only: without "scale_2" the third id still sits
        // on "scale_3".
        if (frame->getPart(seat) == nullptr)
            continue;
        if (Quro* piece = Quro::create(quroIds[i])) {
            piece->setupAnime(static_cast<Quro::EAnimeType>(poses[i]), false, nullptr);
            frame->addChildToPart(seat, piece, 0);
        }
    }
    frame->update(0);
}

} // namespace profile
