#pragma once

// For the saves of windows that a menu right opens: the right may have been withdrawn
// while the window was open. Shows a message and returns false when it is gone, or when
// the rights cannot be read (the failed-write message with the engine's code).
bool overPravoProUlozeni(int pozice);
