#include "support/testprostredi.h"

#include "tst_konverze.h"
#include "tst_prikazy.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestKonverze()); spust(TestPrikazyKonverze());)
