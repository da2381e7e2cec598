#include "support/testprostredi.h"

#include "tst_okno.h"
#include "tst_ulozeni.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestUlozeni()); spust(TestOkno());)
