// IME delegate registration, attachment and text dispatch.
#include "engine/core/CCIMEDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
const std::string& sharedEmptyString()
{
    // Callers get a reference, so the empty string has to outlive the call.
    static const std::string empty;
    return empty;
}
} // namespace

IMEDelegate::IMEDelegate()
{
    // Only the pointer is stored and no virtual method is called, which matters because the
    // derived part is not built yet.
    IMEDispatcher::sharedDispatcher()->addDelegate(this);
}

IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

const std::string& IMEDelegate::getContentText()
{
    return sharedEmptyString();
}

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    // Made once, safely against concurrent first calls, and kept to process exit.
    static IMEDispatcher* instance = new IMEDispatcher();
    return instance;
}

bool IMEDispatcher::isListed(IMEDelegate* delegate) const
{
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    if (!delegate || isListed(delegate))
        return;
    // Newest first, which is also the order of keyboard notices. The test above keeps a delegate
    // from being listed, and so notified, twice.
    _delegates.push_front(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (!delegate || !isListed(delegate))
        return;
    // Dropping the attachment stops later text from reaching a destroyed delegate. Neither
    // canDetachWithIME nor didDetachWithIME is called, since the derived object is already gone
    // when the destructor gets here.
    if (_attached == delegate)
        _attached = nullptr;
    _delegates.remove(delegate);
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || !isListed(delegate))
        return false;
    if (_attached) {
        if (_attached == delegate)
            return true;
        // Both sides are asked before anything changes, so a refusal by either leaves the current
        // delegate attached.
        if (!_attached->canDetachWithIME() || !delegate->canAttachWithIME())
            return false;
        IMEDelegate* old = _attached;
        // Cleared before the callback, so the old delegate already sees itself as detached inside
        // didDetachWithIME.
        _attached = nullptr;
        old->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    // Set before the callback, so didAttachWithIME finds the new delegate in place.
    _attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || _attached != delegate)
        return false;
    // The base class answers false, so a delegate that does not override canDetachWithIME keeps
    // the attachment until it is destroyed.
    if (!delegate->canDetachWithIME())
        return false;
    _attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, std::size_t len)
{
    if (!text || len == 0)
        return;
    if (_attached)
        _attached->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_attached)
        _attached->deleteBackward();
}

void IMEDispatcher::dispatchControlKey(EventKeyboard::KeyCode keyCode)
{
    if (_attached)
        _attached->controlKey(keyCode);
}

const std::string& IMEDispatcher::getContentText()
{
    // The reference comes from the attached delegate, or is the shared empty string when there is
    // none.
    return _attached ? _attached->getContentText() : sharedEmptyString();
}

// NOTE: a delegate may leave the list from inside its notification, so the walk holds a copy.
void IMEDispatcher::notifyAll(void (IMEDelegate::*method)(IMEKeyboardNotificationInfo&), IMEKeyboardNotificationInfo& info)
{
    const std::list<IMEDelegate*> delegates = _delegates;
    for (IMEDelegate* d : delegates) {
        // An earlier callback may have destroyed d, so the live list is checked by pointer value
        // before d is used. A delegate added during the walk is not in the copy and misses this
        // notice.
        if (d && isListed(d))
            (d->*method)(info);
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    // The member pointer names a virtual method, so the call in notifyAll still reaches each
    // delegate's override. They all get the same info object, and a change made by one is seen by
    // the next.
    notifyAll(&IMEDelegate::keyboardWillShow, info);
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidShow, info);
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardWillHide, info);
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidHide, info);
}

} // namespace engine
