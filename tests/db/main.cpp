#include "support/testprostredi.h"

#include "tst_engine.h"
#include "tst_schema.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestSchema()); spust(TestEngine());)
