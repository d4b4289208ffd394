#pragma once
// The main screen's booster buttons need a refresh.

struct RefreshUIMENUITEM {};
