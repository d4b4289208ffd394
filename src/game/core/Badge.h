#pragma once
// An element of the player record's Badges list.
struct Badge {
    int BadgeId = 0;
    int BadgeNum = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("BadgeId", self.BadgeId);
        field("BadgeNum", self.BadgeNum);
    }
};
