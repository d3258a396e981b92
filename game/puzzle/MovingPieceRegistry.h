// MovingPieceRegistry: during a refill, which sodas each moving piece still has to pass (its
// route, the last entry next) and, per soda entrance, the targets of the pieces passing it in
// flow order, so that the k-th waits k cells past the soda. Main thread only; the board clears
// it when a refill starts and ends.
#pragma once

#include <map>
#include <vector>

class QuroCell;

class MovingPieceRegistry {
public:
    void clear();

    void setRoute(QuroCell* target, const std::vector<QuroCell*>& route);
    bool hasRoute(QuroCell* target) const;
    // Only when hasRoute.
    QuroCell* getNextRouteCell(QuroCell* target) const;
    void popRoute(QuroCell* target);

    void addQueueEntry(QuroCell* soda, QuroCell* target);
    void addQueueEntries(QuroCell* target);
    void removeQueueEntries(QuroCell* target);
    void removeQueueEntryFrom(QuroCell* start, QuroCell* target);
    QuroCell* getWaypoint(QuroCell* soda, QuroCell* target);
    QuroCell* getWaypointForCell(QuroCell* target);

    const std::vector<QuroCell*>* getWaitingList(QuroCell* soda) const;
    // Forgets target everywhere (a piece left the board while waiting).
    void forgetTarget(QuroCell* target);

    // Whether b is reached from a along the flow (a itself counts).
    static bool comesBefore(const QuroCell* a, const QuroCell* b);

private:
    std::map<QuroCell*, std::vector<QuroCell*>> _waitingLists;
    std::map<QuroCell*, std::vector<QuroCell*>> _routes;
};

MovingPieceRegistry& getMovingPieceRegistry();
