#include "support/testprostredi.h"

#include "tst_vytvoreni.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestVytvoreni());)
