// Text input: IMEDelegate objects register themselves with the one IMEDispatcher, which hands
// typed text to the single attached delegate and keyboard show/hide notices to every delegate.
// Thread note: main thread only (creating the dispatcher is safe from any thread).
#pragma once

#include "engine/core/CCEventDevice.h"
#include "engine/math/CCGeometry.h"

#include <cstddef>
#include <list>
#include <string>

namespace engine {

struct IMEKeyboardNotificationInfo {
    Rect begin; // the keyboard's frame before the change
    Rect end; // and after it
    float duration = 0.0f; // seconds
};

class IMEDelegate {
public:
    virtual ~IMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;

    IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 text and its length in bytes.
    virtual void insertText(const char* text, std::size_t len) {}
    virtual void deleteBackward() {}
    virtual void controlKey(EventKeyboard::KeyCode keyCode) {}
    virtual const std::string& getContentText();
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) {}
};

class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* text, std::size_t len);
    void dispatchDeleteBackward();
    void dispatchControlKey(EventKeyboard::KeyCode keyCode);
    const std::string& getContentText();

    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

    // The delegate currently attached, or null.
    IMEDelegate* getAttachedDelegate() const { return _attached; }

private:
    friend class IMEDelegate;

    IMEDispatcher() = default;
    void addDelegate(IMEDelegate* delegate);
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    bool isListed(IMEDelegate* delegate) const;
    void notifyAll(void (IMEDelegate::*method)(IMEKeyboardNotificationInfo&), IMEKeyboardNotificationInfo& info);

    std::list<IMEDelegate*> _delegates;
    IMEDelegate* _attached = nullptr;
};

} // namespace engine
