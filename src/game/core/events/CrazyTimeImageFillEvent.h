#pragma once
// A Virur Oruz coin was generated.

struct CrazyTimeImageFillEvent {};
