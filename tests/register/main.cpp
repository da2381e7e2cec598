#include "support/testprostredi.h"

#include "tst_filtr.h"
#include "tst_okno.h"
#include "tst_prehled.h"
#include "tst_sloupce.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestSloupce()); spust(TestFiltr()); spust(TestPrehled()); spust(TestOkno());)
