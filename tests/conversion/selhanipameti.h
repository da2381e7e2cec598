#pragma once

// Memory that runs out on purpose: replaces the global operator new of this test program so
// that one chosen allocation of the calling thread throws std::bad_alloc, as a real shortage
// would, anywhere in the code under test.
namespace selhanipameti {

// From now on, the n-th allocation (n >= 1) of this thread throws std::bad_alloc; once.
void poAlokacich(long n);
// Disarms a failure that has not happened yet; tells whether it happened.
bool vypni();

} // namespace selhanipameti
