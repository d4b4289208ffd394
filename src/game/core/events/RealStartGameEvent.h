#pragma once
// Play really starts: the table begins its game run.

struct RealStartGameEvent {};
