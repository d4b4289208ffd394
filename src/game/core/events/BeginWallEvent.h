#pragma once
// The wall went up.

struct BeginWallEvent {};
