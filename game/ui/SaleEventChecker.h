// GachaSaleEventChecker: a mix-in of the selling dialogs. It remembers the sale running when the
// dialog was built; when a sale of its target has started since, an action or a close becomes
// the "shop updated" message and a close with 10, so the opener builds the dialog anew.
// EventNewlyInitiatedChecker checks on every close. Main thread only.
#pragma once

#include "game/ui/EResultCode.h"

#include <functional>

class BaseWnd;

class GachaSaleEventChecker {
public:
    virtual ~GachaSaleEventChecker() = default;
    // The sale target kind of what the dialog sells.
    virtual int getSaleTarget() const = 0;

    long long storeCurrentSaleEvent();
    long long getStoredSaleEvent() const { return storedSaleEvent; }

    void checkAndDoProc(BaseWnd* wnd, const std::function<void()>& proc, bool skipCheck);
    void doProcWithEventCheck(BaseWnd* wnd, bool hadSale, bool hasSale, const std::function<void()>& proc);
    void wndCloseWithEventCheck(BaseWnd* wnd, bool hadSale, bool hasSale);

    static void showUpdateMessageDialog(const std::function<void()>& next);
    static void showRequiredCoinUpdateMessageDialog(const std::function<void()>& next);
    static void showSuspendRubyMessageDialog(const std::function<void()>& next);
    static void showSuspendPackMessageDialog(const std::function<void()>& next);

    static bool isGachaSaleOpen();
    static bool isQurogamiGachaSale();
    static bool isTapiokaGachaSale();
    static bool isQuroquroKujiSale();
    static bool isParamGachaSale(int paramId);
    static bool isOfferWallEventHeld();
    // Names the gacha screens know these by.
    static bool isGachaUnlocked() { return isGachaSaleOpen(); }
    static bool isTapiocaSaleOn() { return isTapiokaGachaSale(); }

    // The sale running when the dialog was built; 0 when none.
    long long storedSaleEvent = 0;
};

class EventNewlyInitiatedChecker : public GachaSaleEventChecker {
public:
    void wndCloseWithEventCheck(BaseWnd* wnd);
    using GachaSaleEventChecker::wndCloseWithEventCheck;
};
