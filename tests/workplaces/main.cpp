#include "support/testprostredi.h"

#include "tst_cesta.h"
#include "tst_okno.h"
#include "tst_strom.h"
#include "tst_ulozeni.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestStrom()); spust(TestCesta()); spust(TestUlozeni()); spust(TestOknoSystemu());
                 spust(TestOknoPracovniku());)
