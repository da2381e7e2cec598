/*
 * Ignores SIGXFSZ for the whole process, so an oversized write fails instead of ending it.
 */
#include "frame/proces.h"

#include <csignal>

void nastavProces() { std::signal(SIGXFSZ, SIG_IGN); }
