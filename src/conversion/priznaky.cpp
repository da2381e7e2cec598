#include "conversion/priznaky.h"

#include "db/database.h"

namespace konverze {

int AktualizujPriznaky(kdb::Database& db, qint64 id)
{
    return db.execute(
        QStringLiteral(
            "UPDATE kalvem SET "
            "pozadavek = CASE WHEN pozadavek_id IS NOT NULL AND pozadavek_id <> 0 THEN 'ano' ELSE 'ne' END, "
            "dilci_ukoly = CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly d WHERE d.id_riziko = kalvem.id_riziko) "
            "THEN 'ano' ELSE 'ne' END, "
            "oopp_poskytnute = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = kalvem.id_riziko "
            "AND o.oop_poskytnuto = 'a') THEN 'ano' ELSE 'ne' END, "
            "oopp_chybejici = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = kalvem.id_riziko "
            "AND o.oop_poskytnuto = 'n') THEN 'ano' ELSE 'ne' END "
            "WHERE id_riziko = ?"),
        id);
}

} // namespace konverze
