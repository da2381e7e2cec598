/*
 * Entry point that runs the architecture test's slots.
 */
#include "support/testprostredi.h"

#include "tst_architektura.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestArchitektura());)
