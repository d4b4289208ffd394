#pragma once
// The token count changed.

struct UpdateGameCardEvent {};
