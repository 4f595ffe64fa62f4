/*
 * Keeps the contents of one box in properties that go through SetProperty, and its answer path in
 * three fields set from outside. MessageBoxManager sets ClosingCallback and owner in Start, and
 * VerifyConfirm at an Open with args; until ClosingCallback is set, a click reports nothing to the
 * owner.
 */
#pragma once
// MessageBoxViewModel: the bindable texts and the Yes/No commands of one message box. Yes runs only
// while VerifyConfirm (when set) allows it; both report through ClosingCallback.
#include "databinding/BindableObject.h"
#include "ui/shell/MessageBoxResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::DataBinding {
class RelayCommand;
}

class MessageBoxViewModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(MessageBoxViewModel)

    MessageBoxViewModel();
    // The commands capture this, so a copied model would share commands that still act on the
    // first one.
    MessageBoxViewModel(const MessageBoxViewModel&) = delete;
    MessageBoxViewModel& operator=(const MessageBoxViewModel&) = delete;

    // The owner travels as a void pointer, so this class need not know its type; the receiver
    // casts it back.
    std::function<void(const std::shared_ptr<void>& owner, MessageBoxResult result)> ClosingCallback;
    std::function<bool()> VerifyConfirm;
    // Weak because the owning item holds this model through a shared pointer; lock gives null once
    // that item is gone.
    std::weak_ptr<void> owner;

// For NoText and noText this makes NoText() and SetNoText(), and #Name passes "NoText" to
// SetProperty. That string has to equal the name under which ZANDREL_REFLECT lists the property.
#define ZANDREL_MSGBOX_TEXT(Name, field)                                                                               \
    const std::string& Name() const                                                                                    \
    {                                                                                                                  \
        return field;                                                                                                  \
    }                                                                                                                  \
    void Set##Name(const std::string& v)                                                                               \
    {                                                                                                                  \
        SetProperty(field, v, #Name);                                                                                  \
    }
    ZANDREL_MSGBOX_TEXT(NoText, noText)
    ZANDREL_MSGBOX_TEXT(YesText, yesText)
    ZANDREL_MSGBOX_TEXT(TitleText, titleText)
    ZANDREL_MSGBOX_TEXT(MessageText, messageText)
    ZANDREL_MSGBOX_TEXT(IconName, iconName)
    ZANDREL_MSGBOX_TEXT(FrameBgName, frameBgName)
    ZANDREL_MSGBOX_TEXT(IconBgName, iconBgName)
    ZANDREL_MSGBOX_TEXT(IconObjectName, iconObjectName)
    ZANDREL_MSGBOX_TEXT(IconObjectDesc, iconObjectDesc)
    ZANDREL_MSGBOX_TEXT(Level, level)
    ZANDREL_MSGBOX_TEXT(Count, count)
#undef ZANDREL_MSGBOX_TEXT

    int32_t ClickYesButton() const
    {
        return clickYesButton;
    }
    void SetClickYesButton(int32_t v)
    {
        SetProperty(clickYesButton, v, "ClickYesButton");
    }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& NoCommand() const
    {
        return noCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& YesCommand() const
    {
        return yesCommand;
    }

    void ClickYes();
    void ClickNo();
    bool VerifyIsCanClick() const
    {
        // Asked anew at each call, so the answer may change while the box is open; an unset
        // VerifyConfirm allows the click.
        return !VerifyConfirm || VerifyConfirm();
    }
    void PlayConfirmAudio() {}
    void PlayExitAudio() {}

private:
    std::string noText, yesText, titleText, messageText, iconName, frameBgName, iconBgName, iconObjectName,
        iconObjectDesc, level, count;
    // 0 at rest; ClickYes raises it for a moment.
    int32_t clickYesButton = 0;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> noCommand;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> yesCommand;
};
