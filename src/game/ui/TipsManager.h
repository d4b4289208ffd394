#pragma once
// The toast line: a short text shown over everything for some seconds.
#include "game/core/Singleton.h"

#include <string>

class TipsManager : public Singleton<TipsManager> {
public:
    void Init();
    void ShowTips(const std::string& tip, float durationTime);

    // What shows now (empty when nothing), for the dump and tests.
    const std::string& CurrentTip() const { return tip_; }
    float CurrentDuration() const { return duration_; }

private:
    std::string tip_;
    float duration_ = 0;
};
