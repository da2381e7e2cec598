#pragma once

// What the process needs settled once, at the program's start, before any window or file.
//
// A file that grows past the largest size the system allows this process (`ulimit -f`)
// would end the program at once with the signal SIGXFSZ: no message, the open windows lost,
// the temporaries of the command left behind. Ignored, such a write fails (EFBIG) as any
// other failed write does, and the command that made it says so and cleans up.
void nastavProces();
