#include "db/kroknahrady.h"

namespace kdb::kroknahrady {

std::function<void(Krok)>& poKroku()
{
    static std::function<void(Krok)> f;
    return f;
}

} // namespace kdb::kroknahrady
