// QuroInfo: the client's holder of the character, skill, level-up cost, skill-growth and
// letter tables. The character screens' state comes with their features.
#pragma once

#include "game/api/masters/QuroInfoMasters.h"

class QuroInfo : public QuroInfoMasters {
public:
    QuroInfo() = default;
    ~QuroInfo() override = default;

    static QuroInfo* getInstance();

    // A character row that names its original (originalQuroId) takes the original's production
    // name and profile where its own are empty. Rows are visited by ascending quroId and read
    // the original as it stands at that moment. Run right after the character table is loaded.
    void fillInheritedTexts();
};
