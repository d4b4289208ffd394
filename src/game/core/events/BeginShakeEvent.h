#pragma once
// A shake started.

struct BeginShakeEvent {};
