#pragma once

// How long a test waits for what the event loop brings (QTRY_*_WITH_TIMEOUT). What takes
// milliseconds alone can take seconds on a busy machine, so Qt's 5 s would fail a run that
// is only slow; a condition that never comes still fails, naming itself, well within
// CTest's timeout.
constexpr int TRPELIVOST_MS = 120000;
