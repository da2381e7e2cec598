#include "support/testprostredi.h"

#include "tst_cekani.h"
#include "tst_engine.h"
#include "tst_indexy.h"
#include "tst_nahrazeni.h"
#include "tst_otevreni.h"
#include "tst_prikazy.h"
#include "tst_schema.h"
#include "tst_sdileni.h"
#include "tst_sifrovani.h"
#include "tst_svazky.h"
#include "tst_transakce.h"
#include "tst_zahlavi.h"
#include "tst_zamky.h"
#include "tst_znacka.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestSchema()); spust(TestEngine()); spust(TestZamky()); spust(TestNahrazeni());
                 spust(TestPrikazy()); spust(TestTransakce()); spust(TestSifrovani());
                 spust(TestIndexy()); spust(TestOtevreni()); spust(TestCekani()); spust(TestZnacka());
                 spust(TestSdileni()); spust(TestSvazky()); spust(TestZahlavi());)
