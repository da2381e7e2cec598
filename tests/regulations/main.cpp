#include "support/testprostredi.h"

#include "tst_okna.h"
#include "tst_pozadavky.h"
#include "tst_predpisy.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestPredpisy()); spust(TestPozadavky()); spust(TestOknaPredpisu());)
