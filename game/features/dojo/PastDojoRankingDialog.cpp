/*
 * Feeds the shared ranking list dialog with the previous season's rows, profiles and title through
 * its overridable hooks. The dialog and its data source both reach the rows through one
 * function-local static list, so the source needs no link back to the dialog. The dialog's
 * destructor empties that list.
 */
#include "game/features/dojo/PastDojoRankingDialog.h"

#include "game/api/DojoInfo.h"
#include "game/ui/CommonUtil.h"

#include <string>

namespace {

// How the profile dialog finds a ranked player's profile of the previous season.
constexpr int kPreviousSeasonProfile = 4;

std::vector<DojoRankingData*>& previousRows()
{
    static std::vector<DojoRankingData*> rows;
    return rows;
}

FriendData* previousProfile(const std::string& playerId)
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    return dojo != nullptr ? dojo->findPreRankingProfile(playerId) : nullptr;
}

class PastDojoRankingDataSource final : public DojoRankingRowSource {
public:
    PastDojoRankingDataSource()
        : DojoRankingRowSource(previousRows(), &previousProfile)
    {
    }
};

} // namespace

const std::vector<DojoRankingData*>& PastDojoRankingDialog::listedRows()
{
    return previousRows();
}

PastDojoRankingDialog::~PastDojoRankingDialog()
{
    // The list is static and outlives the dialog, so its pointers are dropped here. Clearing
    // deletes none of the row objects.
    previousRows().clear();
}

std::vector<DojoRankingData*>& PastDojoRankingDialog::rows() const
{
    return previousRows();
}

const DojoRankingListDialog::HeldRows* PastDojoRankingDialog::heldRows() const
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    // Hands out the address of the list DojoInfo holds, not a copy.
    return dojo != nullptr ? &dojo->getPreRankingList() : nullptr;
}

FriendData* PastDojoRankingDialog::profileOf(const std::string& playerId) const
{
    return previousProfile(playerId);
}

int PastDojoRankingDialog::profileKind() const
{
    return kPreviousSeasonProfile;
}

std::string PastDojoRankingDialog::seasonText() const
{
    // One below the held event's season number: with season 5 held the text is "4".
    return std::to_string(CommonUtil::getEventSeasonNumber(DojoInfo::getHeldDojoEventId()) - 1);
}

_ListDataSource* PastDojoRankingDialog::makeSource() const
{
    return new PastDojoRankingDataSource();
}
