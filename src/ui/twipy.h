#pragma once

// Sizes of windows and columns are kept in twips (1440 to the inch), converted at the
// screen's logical resolution: 15 twips per pixel at 96 dots per inch.
namespace twipy {

// Logical dots per inch of the primary screen; 96 when there is no screen.
double dpi();

int naPixely(int twipy, double dpi);
int zPixelu(int pixely, double dpi);

inline int naPixely(int t) { return naPixely(t, dpi()); }
inline int zPixelu(int p) { return zPixelu(p, dpi()); }

} // namespace twipy
