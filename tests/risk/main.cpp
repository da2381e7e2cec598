#include "support/testprostredi.h"

#include "tst_dilci.h"
#include "tst_okno.h"
#include "tst_ukoly.h"
#include "tst_ukolyokno.h"
#include "tst_ulozeni.h"
#include "tst_vybava.h"
#include "tst_zavirani.h"
#include "tst_zalomeni.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestUlozeni()); spust(TestOkno()); spust(TestVybava()); spust(TestUkoly());
                 spust(TestUkolyOkno()); spust(TestDilci()); spust(TestZavirani());
                 spust(TestZalomeni());)
