/*
 * Turns the two button commands into one answer for the box's owner and lists the properties that
 * views bind to. A command runs ClickYes or ClickNo, and these call ClosingCallback with the owner
 * and the result; closing the box is left to that callback.
 */
#include "ui/shell/MessageBoxViewModel.h"

#include "databinding/RelayCommand.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(MessageBoxViewModel, Corvane::DataBinding::BindableObject)
{
    prop("NoText", &MessageBoxViewModel::NoText, &MessageBoxViewModel::SetNoText);
    prop("YesText", &MessageBoxViewModel::YesText, &MessageBoxViewModel::SetYesText);
    prop("TitleText", &MessageBoxViewModel::TitleText, &MessageBoxViewModel::SetTitleText);
    prop("MessageText", &MessageBoxViewModel::MessageText, &MessageBoxViewModel::SetMessageText);
    prop("IconName", &MessageBoxViewModel::IconName, &MessageBoxViewModel::SetIconName);
    prop("FrameBgName", &MessageBoxViewModel::FrameBgName, &MessageBoxViewModel::SetFrameBgName);
    prop("IconBgName", &MessageBoxViewModel::IconBgName, &MessageBoxViewModel::SetIconBgName);
    prop("IconObjectName", &MessageBoxViewModel::IconObjectName, &MessageBoxViewModel::SetIconObjectName);
    prop("IconObjectDesc", &MessageBoxViewModel::IconObjectDesc, &MessageBoxViewModel::SetIconObjectDesc);
    prop("Level", &MessageBoxViewModel::Level, &MessageBoxViewModel::SetLevel);
    prop("Count", &MessageBoxViewModel::Count, &MessageBoxViewModel::SetCount);
    prop("ClickYesButton", &MessageBoxViewModel::ClickYesButton, &MessageBoxViewModel::SetClickYesButton);
    // The commands have no setter, so a binding can read but not replace them.
    prop("NoCommand", &MessageBoxViewModel::NoCommand);
    prop("YesCommand", &MessageBoxViewModel::YesCommand);
}

MessageBoxViewModel::MessageBoxViewModel()
    : noCommand(std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ClickNo(); })),
      yesCommand(std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ClickYes(); },
                                                                      [this] { return VerifyIsCanClick(); }))
{
}

void MessageBoxViewModel::ClickYes()
{
    // The counter goes from 0 to 1 and straight back to 0, so each click makes a fresh change for
    // bindings, before the box is asked to close.
    SetClickYesButton(ClickYesButton() + 1);
    SetClickYesButton(0);
    // The VerifyConfirm test sits in the command, so a direct call of ClickYes gets here without
    // it.
    if (ClosingCallback) ClosingCallback(owner.lock(), MessageBoxResult::Yes);
}

void MessageBoxViewModel::ClickNo()
{
    if (ClosingCallback) ClosingCallback(owner.lock(), MessageBoxResult::No);
}
