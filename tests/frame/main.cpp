#include "support/testprostredi.h"

#include "tst_databaze.h"
#include "tst_fokus.h"
#include "tst_integrace.h"
#include "tst_mdikalvem.h"
#include "tst_odmitnuta.h"
#include "tst_poskozena.h"
#include "tst_presypaci.h"
#include "tst_prihlaseni.h"
#include "tst_registrariziko.h"
#include "tst_velikosti.h"
#include "tst_vytvoreni.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestVytvoreni()); spust(TestPrihlaseni()); spust(TestDatabaze()); spust(TestMDIKalvem()); spust(TestIntegrace()); spust(TestPoskozenaDatabaze()); spust(TestRegistrARiziko()); spust(TestPresypaci()); spust(TestFokus()); spust(TestOdmitnutaDatabaze()); spust(TestVelikosti());)
