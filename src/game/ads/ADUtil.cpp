#include "game/ads/ADUtil.h"

namespace {

std::vector<AdRequest>& RequestLog() {
    static std::vector<AdRequest> log;
    return log;
}

}  // namespace

void ADUtil::PlayIV(std::function<void()> ivCallback, const std::string& des, const std::string& sys,
                    const std::string& uiName, std::function<void()> failCallback, bool forA) {
    RequestLog().push_back({"IV", des, sys, uiName});
    if (ivCallback) ivCallback();
}

const std::vector<AdRequest>& ADUtil::Requests() { return RequestLog(); }

void ADUtil::ResetForTests() { RequestLog().clear(); }
