#pragma once

// The message of a write that failed: the engine's result code (0 when it reported none).
void hlasNezdarZapisu(int kodChyby);
