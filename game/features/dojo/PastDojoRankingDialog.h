// The previous season's dojo ranking (see DojoRankingDialog.h). Main thread only.
#pragma once

#include "game/features/dojo/DojoRankingDialog.h"

// Instances come from create(), as the constructor is protected. The overrides below are the hooks
// in which this list differs from its base.
class PastDojoRankingDialog : public DojoRankingListDialog {
public:
    static PastDojoRankingDialog* create() { return makeDialog<PastDojoRankingDialog>(); }
    std::string getAnimationName() const override { return "dlg_dojo_ranking_past"; }
    // The rows as listed.
    static const std::vector<DojoRankingData*>& listedRows();

protected:
    PastDojoRankingDialog() = default;
    ~PastDojoRankingDialog() override;

    // Can be const and still return a writable list because the rows are static, outside the
    // object; all instances share them.
    std::vector<DojoRankingData*>& rows() const override;
    const HeldRows* heldRows() const override;
    FriendData* profileOf(const std::string& playerId) const override;
    int profileKind() const override;
    std::string seasonText() const override;
    _ListDataSource* makeSource() const override;
};
