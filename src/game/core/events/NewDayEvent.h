#pragma once
// The day refresh of the player record ran.

struct NewDayEvent {};
