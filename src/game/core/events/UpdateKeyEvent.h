#pragma once
// The key count changed.

struct UpdateKeyEvent {};
