#pragma once
// A prize item (anything but a coin) fell into the collector.

struct PrizeCollectedEvent {};
