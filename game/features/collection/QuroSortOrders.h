// The orders of the character list and of the background list, and the book's swipe rule.
//
// Each order reads the release test (the server clock) and, for some, the character's score.
// Both are taken once per entry before sorting: a release time passing, or a score changing,
// in the middle of a sort would otherwise break the strict weak order the sort relies on.
#pragma once

#include <cstdint>
#include <vector>

class QuroMast;

namespace collection {

// Character orders: 0 display order, 1 score high to low, 2 score low to high, 3 group; each
// puts released characters first and breaks ties by display order.
constexpr int kQuroSortCount = 4;
// Background orders: 0 the character-less room first, then released characters by display
// order; 1 most recently obtained first.
constexpr int kBackgroundSortCount = 2;

struct QuroSortKey {
    const QuroMast* quro = nullptr;
    bool released = false;
    int32_t score = 0;
};

// The keys of a list, read once each.
std::vector<QuroSortKey> makeQuroSortKeys(const std::vector<const QuroMast*>& list);
// Whether a comes strictly before b in the order; false for an order outside 0-3.
bool quroComesBefore(int sortId, const QuroSortKey& a, const QuroSortKey& b);
// Sorts in place (unstable); an order outside 0-3 leaves the list as built.
void sortQuroList(std::vector<const QuroMast*>& list, int sortId);

struct BackgroundSortKey {
    int32_t quroId = 0;
    int64_t getDate = 0;
    bool released = false;
    // The character's display order; a room whose character has no record comes after the
    // others of its kind.
    int64_t dispOrder = 0;
};
BackgroundSortKey makeBackgroundSortKey(int32_t quroId, int64_t getDate);
bool backgroundComesBefore(int sortId, const BackgroundSortKey& a, const BackgroundSortKey& b);
void sortBackgroundList(std::vector<BackgroundSortKey>& list, int sortId);

// Which way a moving touch turns the book: 1 the next page, -1 the previous one, 0 none. A drag
// of more than 100 points to the left turns forward unless on the last page, to the right back
// unless on the first.
int decideBookSwipe(float startX, float currentX, int currentPage, int pageCount);

} // namespace collection
