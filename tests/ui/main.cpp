#include "support/testprostredi.h"

#include "tst_datum.h"
#include "tst_detskeokno.h"
#include "tst_klavesydialogu.h"
#include "tst_mrizka.h"
#include "tst_otevrenisouboru.h"
#include "tst_pole.h"
#include "tst_qtprompts.h"
#include "tst_seznam.h"
#include "tst_uvolneniklavesy.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestDetskeOkno()); spust(TestDatum()); spust(TestSeznam()); spust(TestPole()); spust(TestMrizka()); spust(TestOtevreniSouboru()); spust(TestQtPrompts()); spust(TestKlavesyDialogu()); spust(TestUvolneniKlavesy());)
