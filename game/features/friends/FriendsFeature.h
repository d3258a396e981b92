// The friends feature's one entry: its dialogs by name and the role calls it answers.
#pragma once

namespace feature {
class FeatureHost;
}

// Dialogs: "FriendDialog" ("tab"), "FriendStageDialog" ("stageId", or the map's "eventId" text), "FriendAskDialog"
// ("mapId", or the map's "eventId" text; 0 or none asks for clovers), the send-done notices by class name, and the
// player notices
// ("playerId" of a player the friend state holds).
void registerFriendsFeature(feature::FeatureHost& host);
