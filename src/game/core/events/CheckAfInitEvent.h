#pragma once
// The configuration check ended, or an advert was counted.

struct CheckAfInitEvent {};
