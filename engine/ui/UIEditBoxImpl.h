/*
 * Separates the widget from the platform's text field. The box forwards properties, node changes
 * and keyboard requests through this interface, while the base class holds the pointers needed to
 * report events back. The box owns the implementation and deletes it through the virtual
 * destructor; the pointers back to the box and delegate own nothing.
 */
#pragma once
// engine::ui::EditBoxImpl: what an edit box asks of its implementation. EditBoxImplCommon holds
// the platform-independent part; createSystemEditBox makes this platform's.
#include "engine/ui/UIEditBox.h"

namespace engine::ui {

class EditBoxImpl {
public:
    virtual ~EditBoxImpl() = default;

    [[nodiscard]] virtual bool initWithSize(const Size& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const Color4B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const Color4B& color) = 0;
    virtual void setInputMode(EditBox::InputMode inputMode) = 0;
    virtual void setInputFlag(EditBox::InputFlag inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(EditBox::KeyboardReturnType returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* text) = 0;
    // May return null, which the callers treat as empty text.
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    // The distance is signed: the box passes the overlap when the keyboard appears and its
    // negative when it goes.
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const Vec2& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const Size& size) = 0;
    virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
    virtual void enableLabelOutline() = 0;
    // The box calls this from a 0.1 second timer that it starts in onEnter.
    virtual void updatePosition(float dt) = 0;
    virtual void draw(Renderer* renderer, const Mat4& transform, bool transformChanged) = 0;
    virtual void onEnter() = 0;

    virtual void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    virtual EditBoxDelegate* getDelegate() const { return _delegate; }
    virtual EditBox* getEditBox() const { return _editBox; }

protected:
    // Every implementation is tied to one box for life and must not outlive it.
    explicit EditBoxImpl(EditBox* editBox)
        : _editBox(editBox)
    {
    }

    EditBoxDelegate* _delegate = nullptr;
    EditBox* _editBox = nullptr;
};

// This platform's implementation for an edit box.
EditBoxImpl* createSystemEditBox(EditBox* editBox);

} // namespace engine::ui
