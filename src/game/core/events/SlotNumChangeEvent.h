#pragma once
// The number of waiting slot spins changed.

struct SlotNumChangeEvent {};
