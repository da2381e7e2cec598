#include "support/testprostredi.h"

#include "tst_prava.h"
#include "tst_skupiny.h"
#include "tst_uzivatele.h"
#include "tst_volby.h"
#include "tst_zaseknuty.h"
#include "tst_zmenahesla.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestPrava()); spust(TestUzivatele()); spust(TestSkupiny()); spust(TestZmenaHesla());
                 spust(TestVolby()); spust(TestZaseknutySvazek());)
