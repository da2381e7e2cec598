/*
 * Runs the three core test classes through KALVEM_TEST_MAIN.
 */
#include "support/testprostredi.h"

#include "tst_nastaveni.h"
#include "tst_prevody.h"
#include "tst_skriptkomunikace.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestPrevody()); spust(TestSkriptKomunikace()); spust(TestNastaveni());)
