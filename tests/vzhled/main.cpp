#include "support/testprostredi.h"

#include "tst_vzhled.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestVzhled());)
