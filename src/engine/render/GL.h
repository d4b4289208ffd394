#pragma once
// The GL ES 3.0 API, included in one place.
#include <GLES3/gl3.h>
