#include "support/testprostredi.h"

#include "tst_okna.h"
#include "tst_stupnice.h"
#include "tst_vypocet.h"
#include "tst_vzorec.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestVzorec()); spust(TestVypocet()); spust(TestStupnice()); spust(TestOkna());)
