#pragma once
// A scratch card opens (ScratchCardView.ShowScratch of the rules): sent by the collector's queue of
// icon flights when a scratch card's turn comes and by the main screen's scratch button after its
// video. The card ends the queue's turn with CollectOtherEffectMgr::EndEffect when it closes, and
// keeps UIManager::ScratchCardShowing set while it is on screen. Sent as a request: without the
// scratch card game in the build it is logged once and the queue goes on.

struct ShowScratchCardEvent {
    static constexpr const char* kReceiver = "the scratch card game";
    int cheatId = 0;  // not used by the card
};
