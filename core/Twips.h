#pragma once
// The windows' sizes and the stored window sizes are given in twips, 15 to
// the pixel. Most layouts drop a part pixel; the backstage pages round to
// the nearest one: each keeps its own rounding, so every layout keeps its
// pixels.
namespace Twips {

inline constexpr int PerPixel = 15;

// The whole pixels a length in twips fills: a part pixel is dropped
// (towards zero, for a move to the left or up).
constexpr int Pixels(int twips) {
    return twips / PerPixel;
}
constexpr int Pixels(double twips) {
    return int(twips / PerPixel);
}

// The nearest pixel; half a pixel rounds down.
constexpr int NearestPixels(int twips) {
    return (twips + PerPixel / 2) / PerPixel;
}

constexpr int FromPixels(int pixels) {
    return pixels * PerPixel;
}

} // namespace Twips
