// Small pieces of the main screen's feedback: the ring a tap leaves where the finger touched.
#include "Pictures.h"

namespace assetgen {

Canvas TouchRing(int size) {
    Canvas c(size, size);
    const float s = float(size), cx = s / 2, cy = s / 2;
    // A soft glow inside a bright ring, both fading out at their edges.
    c.Fill(Circle(cx, cy, s * 0.36f), Radial(cx, cy, s * 0.36f, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.0f}));
    c.Fill(Ring(cx, cy, s * 0.38f, s * 0.05f), Color{1, 1, 1, 0.95f});
    c.Fill(Ring(cx, cy, s * 0.38f, s * 0.09f), Color{1, 0.95f, 0.7f, 0.35f});
    return c;
}

}  // namespace assetgen
