#pragma once
// ToastItemModel: one toast of the list form: its text, an icon name, and the display time left.
#include "databinding/BindableObject.h"

#include <string>

class ToastItemModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ToastItemModel)

    ToastItemModel(std::string text, float duration) : itemText(std::move(text)), timer(duration) {}

    const std::string& ItemText() const { return itemText; }
    void SetItemText(const std::string& v) { SetProperty(itemText, v, "ItemText"); }
    const std::string& ItemIcon() const { return itemIcon; }
    void SetItemIcon(const std::string& v) { SetProperty(itemIcon, v, "ItemIcon"); }

private:
    std::string itemText;
    std::string itemIcon;

public:
    float timer = 0.0f; // seconds of real time left
};
