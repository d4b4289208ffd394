#pragma once
// One deferred show request of a popup: the panel class (its name), the show callback and the payload.
#include <any>
#include <functional>
#include <string>

struct DelayUI {
    DelayUI(std::string type, std::function<void()> showCallBack, std::any msg)
        : type(std::move(type)), showCallBack(std::move(showCallBack)), msg(std::move(msg)) {}

    std::string type;
    std::function<void()> showCallBack;
    std::any msg;
};
