/*
 * Runs each export test class in turn through the shared test main, so one executable covers the
 * formatted, plain, window, equipment, file, workbook and integrity tests.
 */
#include "support/testprostredi.h"

#include "tst_celistvost.h"
#include "tst_formatovany.h"
#include "tst_neformatovany.h"
#include "tst_okna.h"
#include "tst_oknooopp.h"
#include "tst_oopp.h"
#include "tst_sesit.h"
#include "tst_soubory.h"

#include <QApplication>
#include <QTest>

KALVEM_TEST_MAIN(spust(TestFormatovany()); spust(TestNeformatovany()); spust(TestOknaExportu()); spust(TestOopp()); spust(TestOknoOopp()); spust(TestSouboryExportu()); spust(TestSesit()); spust(TestCelistvost());)
