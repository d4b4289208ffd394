/*
 * Holds one winner's values and passes each to a caller-supplied visitor together with its name.
 */
#pragma once
// An element of the player record's WinnerInfos list.
#include <string>

struct WinnerInfo {
    std::string Type;
    std::string Userid;
    int HeadIndex = 0;
    int Rewardnum = 0;
    int UserRankId = 0;

    // Self deduces const or non-const, so the same list can serve visitors that read and visitors
    // that fill.
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("Type", self.Type);
        field("Userid", self.Userid);
        field("HeadIndex", self.HeadIndex);
        field("Rewardnum", self.Rewardnum);
        field("UserRankId", self.UserRankId);
    }
};
